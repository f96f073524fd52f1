#pragma once
// areaEffector: the goal damper inside each goal mouth ("areaEffectorLeft" in "BluePota",
// "areaEffectorRight" in "RedPota"; the side comes from the object's name). The ball's first
// entry after a kick-off only arms it; every later entry slows the ball in play to 1/3.6 of its
// speed and rests the damper for 1 s. Each kick-off clears the first-entry flags.

#include "platform/core/script.h"

namespace game {

class MainScript;

class areaEffector : public eng::Script {
  public:
    static constexpr float kSlowDown = 3.6f; // the ball's speed is divided by this
    static constexpr double kRestSeconds = 1;

    bool rightFirstHit_inNewRound = false;
    bool leftFirstHit_inNewRound = false;

  protected:
    void awake() override;
    void start() override;
    void onTriggerEnter(eng::Collider2D& other) override;

  private:
    // Timed routines: the side's damper rests for a second after slowing the ball.
    eng::Routine rightHit() { return rest(&areaEffector::rightEffect); }
    eng::Routine leftHit() { return rest(&areaEffector::leftEffect); }
    eng::Routine rest(bool areaEffector::*effect);
    void slowBall();

    bool rightEffect = true; // the right damper may act
    bool leftEffect = true;
    eng::Ref<MainScript> m;
};

} // namespace game
