#pragma once
// ExhaustPuff: one puff of smoke spawned from a car's exhaust template; it swells, fades and
// removes itself.

#include "platform/core/script.h"

namespace game {

class ExhaustPuff : public eng::Script {
  public:
    /// Seconds from spawn to gone.
    float lifetime = 0.6f;
    /// How many times its start size it has grown by the end.
    float growth = 2.5f;
    /// World units per second it drifts, in world axes.
    eng::Vec2 drift{0, 0.6f};

  protected:
    void start() override;
    void update() override;

  private:
    float age_ = 0;
    eng::Vec3 startScale_;
};

} // namespace game
