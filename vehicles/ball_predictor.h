#pragma once
// Where the ball will be: a ball-only model of the pitch (gravity, the ground, the ceiling and
// the end walls, each bounce losing a quarter of the speed, the ball's speed caps) stepped
// like the physics. The computer driver plans every move on it. Cars are left out: a touch
// changes everything, and the driver looks again every frame.

#include "platform/core/math.h"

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

    explicit BallPredictor(BallPitch pitch = {}) : pitch_(pitch) {}
    const BallPitch& pitch() const { return pitch_; }

    /// The states after each step from the given one, up to the horizon (seconds).
    void predict(BallState from, float horizon, std::vector<BallState>& out) const;
    /// One step of the model.
    BallState step(BallState s) const;
    /// Height of the ball's centre when it lies on the ground.
    float restingY() const { return pitch_.ground + pitch_.radius; }

  private:
    /// Bounces the ball off a box it overlaps (mirrored to the ball's side).
    void bounceOffBox(BallState& s, const BallPitch::Box& box) const;

    BallPitch pitch_;
};

} // namespace game
