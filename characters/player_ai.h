#pragma once
// Player_AI on "PluginDeposu": the kick driver of both sides' characters (the Red side only in
// computer-against-computer play).

#include "characters/kick_driver.h"

namespace game {

class Player_AI : public KickDriver {
  public:
    Player_AI() : KickDriver(true, Side::Red) {}
};

} // namespace game
