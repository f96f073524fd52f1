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
    bounceOffBox(s, p.bar);
    bounceOffBox(s, p.cap);
    return s;
}

void BallPredictor::bounceOffBox(BallState& s, const BallPitch::Box& box) const {
    const float side = s.position.x < 0 ? 1.0f : -1.0f; // the boxes are given for x < 0
    const eng::Vec2 p{s.position.x * side, s.position.y};
    const eng::Vec2 nearest{std::clamp(p.x, box.left, box.right),
                            std::clamp(p.y, box.bottom, box.top)};
    const eng::Vec2 away = p - nearest;
    const float d = away.length();
    if (d >= pitch_.radius || d == 0) return;
    const eng::Vec2 n = away / d;
    eng::Vec2 v{s.velocity.x * side, s.velocity.y};
    const float into = eng::dot(v, n);
    if (into >= 0) return;
    v -= n * ((1 + pitch_.bounce) * into);
    const eng::Vec2 out = nearest + n * pitch_.radius;
    s.position = {out.x * side, out.y};
    s.velocity = {v.x * side, v.y};
}

void BallPredictor::predict(BallState from, float horizon, std::vector<BallState>& out) const {
    out.clear();
    const int steps = static_cast<int>(std::ceil(horizon / kStep));
    for (int i = 0; i < steps; ++i) out.push_back(from = step(from));
}

} // namespace game
