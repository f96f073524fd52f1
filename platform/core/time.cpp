#include "platform/core/time.h"

#include <algorithm>

namespace eng {

int Time::beginFrame(double realDt) {
    realDt = std::clamp(realDt, 0.0, static_cast<double>(kMaxFrameTime));
    unscaledDeltaTime_ = static_cast<float>(realDt);
    deltaTime_ = static_cast<float>(realDt * timeScale_);
    realtime_ += realDt;
    time_ += deltaTime_;
    accumulator_ += deltaTime_;
    // A tiny tolerance so that three 1/60 s frames give exactly 0.05 s of steps over time.
    constexpr double kEps = 1e-9;
    int steps = static_cast<int>((accumulator_ + kEps) / kFixedStep);
    accumulator_ = std::max(0.0, accumulator_ - steps * static_cast<double>(kFixedStep));
    return steps;
}

void Time::reset() {
    float scale = timeScale_;
    *this = Time{};
    timeScale_ = scale;
}

} // namespace eng
