#pragma once
// ballStart: the ball's own character. It boosts off cars (with each car's 0.125 s cool-down),
// caps its speed every frame, plays its contact sounds, records the last hitter, keeps
// bouncing by itself while no match runs, and blinks frozen at every kick-off.

#include "platform/script.h"

namespace game {

class MainScript;
class powerUps_;

class ballStart : public eng::Script {
  public:
    bool calisabilirmi = true;
    bool ilkVurus = true;
    bool ilkCarpis = true;
    bool canJump = false; // idle pushes allowed: no match is running
    eng::Ref<MainScript> m;
    eng::Ref<powerUps_> u;
    int xVelLimit = 18;
    int yVelLimit = 18;

    /// Freezes the ball (kinematic) and starts the kick-off blink.
    void startFade();
    void stopFade();

  protected:
    void start() override;
    void update() override;
    void onCollisionEnter(const eng::Collision2D& c) override;

  private:
    eng::Routine ball_NoNeedOnground();
    eng::Routine startFading();
};

} // namespace game
