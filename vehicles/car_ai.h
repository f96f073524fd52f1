#pragma once
// carAI: the computer driver. Every frame it compares the ball's position with a computer car's
// and sets that car's right/left driver flags; when the ball is close above the car it presses
// the car's jump button, and again a moment later for the double jump. In a one-player match it
// drives the Blue car (attacking most of the time, now and then backing away); in a
// computer-against-computer match it chases with both cars; in a two-player match it does
// nothing.

#include "platform/core/script.h"

namespace game {

class MainScript;
class CarController2D;
class PlayerButtonControls;
enum class Side;

class carAI : public eng::Script {
  public:
    /// A car is near the ball when their x differ by at most this.
    static constexpr float kNearDistance = 2;

    eng::Ref<eng::GameObject> targetBall; // copied from the controller's activeTop every frame
    eng::Ref<MainScript> m;               // found on "MainObj" when not set in the scene
    bool Attacking = true;
    bool Defending = false;
    bool randJumpNow = false; // jump whenever under the ball, however far

    // Timed routines, restarting themselves: the attack/defend draw every 5 s (70 % attack)
    // and the jump-anywhere draw every 10 s (half of the time).
    eng::Routine attackOrDefending();
    eng::Routine randJumper();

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
    void onePlayerDrive(eng::GameObject& blue, CarController2D& car);
    /// The computer-against-computer chase of one car, once it has landed.
    void chaseAndJump(eng::GameObject& carObj, CarController2D& car, Side side);
    /// -1 steer left, +1 right, 0 stop.
    static void steer(CarController2D& car, Side side, int direction);
    int towardBall(const eng::GameObject& car) const;
    bool near(const eng::GameObject& car) const;
    bool under(const eng::GameObject& car) const;
    /// Presses the side's jump button if its cooldown allows.
    void pressJump(Side side);

    bool canAIDoubleJump = true;  // the Blue car may press jump now
    bool canAIDoubleJump2 = true; // the Red car may press jump now
    eng::Ref<PlayerButtonControls> buttons_;
};

} // namespace game
