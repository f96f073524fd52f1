#pragma once
// Player_AI2 on "PluginDeposu": the Blue half of the kick driver.

#include "characters/kick_driver.h"

namespace game {

class Player_AI2 : public KickDriver {
  public:
    Player_AI2() : KickDriver(false, Side::Blue) {}
};

} // namespace game
