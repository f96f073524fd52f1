#pragma once
// notGoalDetect on the area in front of each goal mouth: when the ball leaves the area while
// goals may still be scored, the shot went wide of the goal, and the crowd groans. Only in
// matches that people play (one or two players).

#include "platform/core/script.h"

namespace game {

class MainScript;

class notGoalDetect : public eng::Script {
  public:
    eng::Ref<MainScript> m;

  protected:
    void start() override;
    void onTriggerExit(eng::Collider2D& other) override;
};

} // namespace game
