#pragma once
// PlayerController on a kicker ("BluePlayer1", "BluePlayer2", "RedPlayer1" or "RedPlayer2"): a
// jointed character that keeps itself upright while a foot is on the ground and kicks with a
// hinge motor on its leg and both arms. Space winds the leg and arms back (and jumps off the
// ground); letting go swings them forward. Its feet tell it when they touch the ground
// (GroundCheck).

#include "characters/joint_motor.h"
#include "platform/core/script.h"

#include <vector>

namespace eng {
class HingeJoint2D;
class Rigidbody2D;
} // namespace eng

namespace game {

class PlayerController : public eng::Script {
  public:
    /// Jump force factor.
    float ziplama_factor = 0;
    /// The kicking leg and the two kicking hands.
    eng::Ref<eng::GameObject> tekmebacak, tekmeel1, tekmeel2;
    /// A foot touches the ground.
    bool leftOnGround = false, rightOnGround = false;

    static constexpr float kJumpCooldown = 0.1f;
    static constexpr float kMaxSpin = 7; ///< degrees per second while balancing

    void KickHold() { swing(true); }
    void KickRelease() { swing(false); }
    /// Stops the six bodies and makes them kinematic / dynamic again.
    void freezePlayer() { setFrozen(true); }
    void unfreezePlayer() { setFrozen(false); }
    /// Straightens the limbs and the body and stops them.
    void resetPlayerPhysicsValues();

    /// The self-righting torque for a body angle in degrees: none lying beyond 100 degrees
    /// either way.
    float balanceTorque(float angle) const;
    /// The motor speeds of a swing: the leg's and the arms'.
    struct Speeds {
        float leg, arms;
    };
    Speeds swingSpeeds(bool hold) const;
    bool onGround() const { return leftOnGround || rightOnGround; }

  protected:
    void onEnable() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;

  private:
    void swing(bool hold);
    void jump();
    void setFrozen(bool frozen);
    eng::Routine startfixer();
    eng::Routine PlayerControllerCD();
    eng::Rigidbody2D* bodyOf(std::string_view limb) const;

    float balance_factor = -50;
    float guc_factor = -1100;
    JointMotor2D motor2d, motor2del1, motor2del2;
    std::vector<eng::HingeJoint2D*> hingeJoints;
    bool jumpOnCD = false;
};

} // namespace game
