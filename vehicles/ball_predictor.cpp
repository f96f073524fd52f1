#include "vehicles/ball_predictor.h"

#include <algorithm>
#include <cmath>

namespace game {

BallState BallPredictor::step(BallState s) const {
    const BallPitch& p = pitch_;
    s.velocity.y -= p.gravity * kStep;
    s.velocity.x = std::clamp(s.velocity.x, -p.speedCap, p.speedCap);
    s.velocity.y = std::min(s.velocity.y, p.speedCap);
    s.position += s.velocity * kStep;
    const float low = p.ground + p.radius, high = p.ceiling - p.radius;
    const float side = p.wall - p.radius;
    if (s.position.y < low && s.velocity.y < 0) {
        s.position.y = low + (low - s.position.y) * p.bounce;
        s.velocity.y = -s.velocity.y * p.bounce;
    }
    if (s.position.y > high && s.velocity.y > 0) {
        s.position.y = high;
        s.velocity.y = -s.velocity.y * p.bounce;
    }
    if (std::fabs(s.position.x) > side && s.position.x * s.velocity.x > 0) {
        s.position.x = std::copysign(side, s.position.x);
        s.velocity.x = -s.velocity.x * p.bounce;
    }
    return s;
}

void BallPredictor::predict(BallState from, float horizon, std::vector<BallState>& out) const {
    out.clear();
    const int steps = static_cast<int>(std::ceil(horizon / kStep));
    for (int i = 0; i < steps; ++i) out.push_back(from = step(from));
}

} // namespace game
