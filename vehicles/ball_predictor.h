#pragma once
// Where the ball will be: a ball-only model of the pitch (gravity, the ground, the ceiling and
// the end walls, each bounce losing a quarter of the speed, the ball's speed caps) stepped
// like the physics. The computer driver plans every move on it. Cars are left out: a touch
// changes everything, and the driver looks again every frame.

#include "platform/core/math.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game {

struct BallState {
    eng::Vec2 position, velocity;
};

struct BallPitch {
    float radius = 1.25f;
    float gravity = 9.81f * 1.2f;
    float bounce = 0.75f;
    float ground = -4.8f, ceiling = 15, wall = 31.5f;
    float speedCap = 18; // along each axis, as the ball caps itself
    /// The goals' roofs (which climb toward the wall: taken at their middle height) with their
    /// front caps, as boxes on the Blue side (Red mirrors x).
    struct Box {
        float left, right, bottom, top;
    };
    Box bar{-31.5f, -27.4f, 1.35f, 2.45f};
    Box cap{-28.0f, -27.4f, 0.75f, 1.85f};
};

class BallPredictor {
  public:
    static constexpr float kStep = 0.02f;

    explicit BallPredictor(BallPitch pitch = {})
        : pitch_(pitch), low_(pitch.ground + pitch.radius), high_(pitch.ceiling - pitch.radius),
          side_(pitch.wall - pitch.radius),
          clearOfBoxes_(std::max(pitch.bar.right, pitch.cap.right) + pitch.radius + kBoxRoom) {}
    const BallPitch& pitch() const { return pitch_; }

    /// The states after each step from the given one, up to the horizon (seconds).
    void predict(BallState from, float horizon, std::vector<BallState>& out) const;
    /// One step of the model, of kStep seconds or longer (a longer one is coarser).
    BallState step(BallState s, float dt = kStep) const;
    /// Height of the ball's centre when it lies on the ground.
    float restingY() const { return pitch_.ground + pitch_.radius; }

  private:
    /// Room left around the goals' boxes when telling that the ball is surely clear of them,
    /// so that rounding never skips a touch.
    static constexpr float kBoxRoom = 0.01f;
    /// Bounces the ball off a box it overlaps (mirrored to the ball's side).
    void bounceOffBox(BallState& s, const BallPitch::Box& box) const;

    BallPitch pitch_;
    // Worked out once from the pitch, as each step would: where the ball's centre meets the
    // ground, the ceiling and an end wall, and how far in from the walls it is clear of the
    // goals' boxes.
    float low_, high_, side_, clearOfBoxes_;
};

// Inline: the computer driver steps it hundreds of times a frame.
[[gnu::always_inline]] inline BallState BallPredictor::step(BallState s, float dt) const {
    const BallPitch& p = pitch_;
    s.velocity.y -= p.gravity * dt;
    s.velocity.x = std::clamp(s.velocity.x, -p.speedCap, p.speedCap);
    s.velocity.y = std::min(s.velocity.y, p.speedCap);
    s.position += s.velocity * dt;
    const float low = low_, high = high_, side = side_;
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
    // The boxes are by the end walls (x mirrored to the ball's side): away from them, as the
    // ball mostly is, neither can be touched (bounceOffBox would find the same).
    if (-std::fabs(s.position.x) > clearOfBoxes_) return s;
    bounceOffBox(s, p.bar);
    bounceOffBox(s, p.cap);
    return s;
}

} // namespace game
