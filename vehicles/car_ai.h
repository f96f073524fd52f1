#pragma once
// carAI: the computer driver. Every frame it lets a CarPilot decide for each computer car and
// sets that car's right/left driver flags and presses its jump button (a press in the air is
// the double jump). In a one-player match it drives the Blue car (its 5 s draw says whether it
// attacks or holds back, its 10 s draw whether it jumps for shots it could not otherwise keep
// out); in a
// computer-against-computer match it drives both cars alike; in a two-player match it does
// nothing. A car that has not landed on both wheels since its last reset waits. The level is
// the stored one ("cpuLevel_"), read every frame.

#include "platform/core/script.h"
#include "vehicles/car_pilot.h"

#include <array>

namespace game {

class MainScript;
class CarController2D;
class PlayerButtonControls;
enum class Side;

class carAI : public eng::Script {
  public:
    carAI();

    eng::Ref<eng::GameObject> targetBall; // copied from the controller's activeTop every frame
    eng::Ref<MainScript> m;               // found on "MainObj" when not set in the scene
    bool Attacking = true;
    bool Defending = false;
    bool randJumpNow = false; // jump to keep out shots, at any level

    // Timed routines, restarting themselves: the attack/defend draw every 5 s (the level
    // decides the share of attack) and the jump-anywhere draw every 10 s (half of the time).
    eng::Routine attackOrDefending();
    eng::Routine randJumper();

    /// What the pilot of a car sees this frame: both cars, the ball, the draws.
    static PilotView viewFor(const MainScript& m, Side side, double now);

  protected:
    void awake() override;
    void start() override;
    void update() override;

  private:
    // Timed routines: the cooldown between one press of a car's jump and the next.
    eng::Routine ai_DoubleJumpController() { return jumpCooldown(&carAI::canAIDoubleJump); }
    eng::Routine ai_DoubleJumpController2() { return jumpCooldown(&carAI::canAIDoubleJump2); }
    eng::Routine jumpCooldown(bool carAI::*ready);

    void findCollaborators();
    /// One computer car's frame, once it has landed.
    void drive(CarController2D& car, Side side, bool onePlayer);
    /// -1 steer left, +1 right, 0 stop.
    static void steer(CarController2D& car, Side side, int direction);
    /// Presses the side's jump button if its cooldown allows.
    void pressJump(Side side);

    bool canAIDoubleJump = true;  // the Blue car may press jump now
    bool canAIDoubleJump2 = true; // the Red car may press jump now
    eng::Ref<PlayerButtonControls> buttons_;
    std::array<CarPilot, 2> pilots_; // Blue, Red
};

} // namespace game
