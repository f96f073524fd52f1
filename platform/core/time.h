#pragma once
// Game time: scaled and unscaled frame time, game and real time, time scale, the fixed physics
// step and the frame count. The engine advances it; scripts read it.

#include <cstdint>

namespace eng {

class Time {
  public:
    static constexpr float kFixedStep = 0.02f;
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;

    /// Scaled frame time; inside a physics step, the fixed step.
    float deltaTime() const { return inFixedStep_ ? kFixedStep : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return kFixedStep; }
    /// Game (scaled) time since the scene started; inside a physics step, the step's time.
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    /// Real (unscaled) time since the scene started.
    double realtime() const { return realtime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    std::uint64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    int targetFrameRate = 60;
    bool keepScreenAwake = false;

  private:
    friend class Engine;
    /// Starts a frame of the given real duration; returns the number of physics steps due.
    int beginFrame(double realDt);
    void beginFixedStep() {
        inFixedStep_ = true;
        fixedTime_ += kFixedStep;
    }
    void endFixedStep() { inFixedStep_ = false; }
    void endFrame() { ++frameCount_; }
    void reset();

    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    double time_ = 0, realtime_ = 0, fixedTime_ = 0, accumulator_ = 0;
    std::uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

} // namespace eng
