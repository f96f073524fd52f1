#pragma once
// A car on flat ground as the computer pilot's tests drive it, without physics: the pilot's
// drive picks it up at 30 units per second squared, brakes it at 22 and tops it out at 13, about
// as the real car does on the pitch.

#include "platform/core/math.h"

#include <algorithm>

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

} // namespace cartest
