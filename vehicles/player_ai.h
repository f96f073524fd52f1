#pragma once
// Player_AI on "PluginDeposu": the kick driver of the jointed characters. The car game carries
// no characters, so only the gate that the goal script closes for a moment after a goal is
// here yet.

#include "platform/core/script.h"

namespace game {

class Player_AI : public eng::Script {
  public:
    /// Allows the Blue kick press; cleared for 1.55 s after a goal.
    bool canJumpNow_ExternalFactor = true;
};

} // namespace game
