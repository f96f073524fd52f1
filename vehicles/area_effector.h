#pragma once
// areaEffector: the goal damper inside each goal mouth ("areaEffectorLeft" in "BluePota",
// "areaEffectorRight" in "RedPota"). For now it only holds the first-entry flags that every
// kick-off clears; slowing the ball comes with the dampers' own behaviour.

#include "platform/script.h"

namespace game {

class areaEffector : public eng::Script {
  public:
    bool rightFirstHit_inNewRound = false;
    bool leftFirstHit_inNewRound = false;
};

} // namespace game
