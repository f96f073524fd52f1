#pragma once
// powerUps_: the power-up manager on the ball. It remembers which side touched the ball last
// (lastHit: "red", "blue" or ""); the match flow asks it to clear, stop and start the
// spawning of pick-ups. Pick-ups themselves are not in the game yet, so those operations only
// keep the spawner's on/off state.

#include "platform/core/script.h"

#include <string>

namespace game {

class powerUps_ : public eng::Script {
  public:
    std::string lastHit;
    bool spawning = false;

    void fullReset() {}
    void deleteCurrentPowerUps() {}
    void startpowerUpSpawn() { spawning = true; }
    void stoppowerUpSpawn() { spawning = false; }
};

} // namespace game
