#pragma once
// The exhibition runner's drivers for the person's (Red) car of a one-player match. Both press
// Red's on-screen button handlers, as a finger would.
//
// ExhibitionChaser: a scripted average person: toward the
// ball, jumping when the ball is near and above (and again a moment later for the double jump)
// or to hop over a low ball that got past it, and leaning toward level when it tips in the
// air. Everything it does follows what it saw a reaction time ago.

#include "platform/core/script.h"
#include "vehicles/car_pilot.h"

#include <deque>

namespace game {

class MainScript;
class PlayerButtonControls;
class CarController2D;

/// Presses and lets go of Red's drive buttons so that exactly `direction` is held (-1 left,
/// +1 right, 0 neither). A kick-off lets go of the car's buttons: what is still meant to be
/// held is pressed again.
void holdRedButtons(PlayerButtonControls& buttons, const CarController2D& car, int direction);

class ExhibitionChaser : public eng::Script {
  public:
    static constexpr double kReactionSeconds = 0.25;
    static constexpr float kNearDistance = 2;          // |ball x - car x| to jump at
    static constexpr float kDeadBand = 0.3f;           // no steering this close below the ball
    static constexpr double kSecondPressSeconds = 0.3; // between the two presses of a jump
    static constexpr float kLevelTilt = 35;            // degrees of tilt in the air it corrects
    static constexpr float kHopDistance = 4;           // from a low ball on the wrong side, it hops
    static constexpr float kLowBall = 1.5f;            // above the car's centre
    static constexpr float kJumpReach = 7; // a ball higher above the car is not jumped at

  protected:
    void awake() override;
    void update() override;

  private:
    struct Intent {
        double at = 0;
        int direction = 0; // -1 left, +1 right
        bool jump = false;
    };
    Intent decide(double now) const;

    eng::Ref<MainScript> m;
    eng::Ref<PlayerButtonControls> buttons_;
    std::deque<Intent> seen_;
    double lastPress_ = -1e9;
};

/// ExhibitionRedPilot: the computer's own driving, at a level, for the person's car: the
/// computer against itself through the one-player controls.
class ExhibitionRedPilot : public eng::Script {
  public:
    static constexpr double kJumpCooldown = 0.2; // between two presses of the jump button

    ExhibitionRedPilot();
    void setLevel(CpuLevel level) { pilot_.setLevel(level); }

  protected:
    void awake() override;
    void update() override;

  private:
    eng::Ref<MainScript> m;
    eng::Ref<PlayerButtonControls> buttons_;
    CarPilot pilot_;
    double lastPress_ = -1e9;
};

} // namespace game
