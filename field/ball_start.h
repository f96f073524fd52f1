#pragma once
// ballStart: the ball's own character. It boosts off cars (with each car's 0.125 s cool-down),
// caps its speed every frame, plays its contact sounds, records the last hitter, keeps
// bouncing by itself while no match runs, and blinks frozen at every kick-off. Only a ball
// named "Top" is speed-capped and boosted.

#include "platform/core/script.h"

namespace eng {
class Rigidbody2D;
}

namespace game {

class MainScript;
class powerUps_;
class CarController2D;

class ballStart : public eng::Script {
  public:
    static constexpr float kSpinLimit = 500;     // degrees per second, both ways
    static constexpr double kIdlePushEvery = 5;  // seconds between idle pushes
    static constexpr float kIdlePushForce = 100; // along the ball's vertical motion
    static constexpr double kBlinkStep = 0.2;    // seconds between blink changes
    static constexpr int kBlinks = 3;
    static constexpr float kBoostGrounded = 2, kBoostAirborne = 1.65f, kBoostWheel = 2;
    static constexpr float kBoostUp = 1.65f;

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
    void capSpeed(eng::Rigidbody2D& body) const;
    void playContactSounds(const eng::Collision2D& c);
    void boostOff(const eng::Collision2D& c);
    /// Speeds the ball up after a car's hit, unless that car's cool-down is running.
    void boost(CarController2D& car, float xFactor);
    void showSprites(bool shown);
    eng::Rigidbody2D* body() const;
};

} // namespace game
