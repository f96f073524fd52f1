#include "vehicles/ball_predictor.h"

#include <algorithm>
#include <cmath>

namespace game {

void BallPredictor::bounceOffBox(BallState& s, const BallPitch::Box& box) const {
    const float side = s.position.x < 0 ? 1.0f : -1.0f; // the boxes are given for x < 0
    const eng::Vec2 p{s.position.x * side, s.position.y};
    // Most steps are nowhere near the box: skip the distance (with a little room, so that
    // rounding never skips a touch).
    const float reach = pitch_.radius + kBoxRoom;
    if (p.x < box.left - reach || p.x > box.right + reach || p.y < box.bottom - reach ||
        p.y > box.top + reach)
        return;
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
    const int steps = static_cast<int>(std::ceil(horizon / kStep));
    out.resize(static_cast<size_t>(std::max(steps, 0)));
    for (BallState& s : out) s = from = step(from);
}

} // namespace game
