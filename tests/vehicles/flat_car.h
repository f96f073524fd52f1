#pragma once
// A car on flat ground as the computer pilot's tests drive it, without physics: the pilot's
// drive picks it up at 30 units per second squared, brakes it at 22 and tops it out at 13, about
// as the real car does on the pitch.

#include "platform/core/math.h"
#include "platform/core/random.h"
#include "vehicles/car_pilot.h"
#include "vehicles/goal_keeper.h"

#include <algorithm>
#include <cmath>

namespace cartest {

struct FlatCar {
    eng::Vec2 position, velocity;

    /// One frame of `dt` seconds with the drive held (+1, -1 or 0).
    void step(int drive, float dt) {
        const bool braking = drive != 0 && velocity.x * static_cast<float>(drive) < 0;
        velocity.x += static_cast<float>(drive) * (braking ? 22.0f : 30.0f) * dt;
        velocity.x = std::clamp(velocity.x, -13.0f, 13.0f);
        position.x += velocity.x * dt;
    }
};

/// The pilot drives `car` at 60 frames a second while the view's ball rolls on untouched, until
/// the ball crosses a goal line or `frame` (called after each frame) returns false.
template <class Frame>
void driveUntilGoalLine(game::CarPilot& pilot, game::PilotView& v, FlatCar& car, Frame frame) {
    constexpr double kFrame = 1.0 / 60;
    eng::Random random(5);
    for (int i = 0; std::fabs(v.ball.position.x) < game::GoalKeeper::kGoalLine; ++i) {
        v.now = i * kFrame;
        v.me.position = car.position;
        v.me.velocity = car.velocity;
        const float dt = static_cast<float>(kFrame);
        car.step(pilot.decide(v, random).drive, dt);
        v.ball.position += v.ball.velocity * dt;
        if (!frame()) return;
    }
}

} // namespace cartest
