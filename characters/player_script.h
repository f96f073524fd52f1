#pragma once
// PlayerScript on a puncher: a jointed character with a heavy keel that rights itself while a
// leg is on the ground, and punches with both arms on Right Arrow (hopping forward off the
// ground), pulling them back when the key comes up. A punch it takes (PunchArrived) knocks
// the self-righting out for a moment. Its legs tell it when they touch the ground
// (LegGraundCheck).

#include "characters/joint_motor.h"
#include "platform/core/script.h"

#include <string>
#include <vector>

namespace game {

class PlayerScript : public eng::Script {
  public:
    /// Not used.
    bool rigthPunch = false, leftPunch = false;
    /// Facing: multiplies every arm motor speed.
    int sign = 1;
    /// Mouth pictures; the second is the resting one.
    std::vector<std::string> mouths;

    static constexpr float kMaxSpin = 20; ///< degrees per second while righting itself
    static constexpr float kHop = 3000;

    bool LeftOnGraund() const { return leftOnGraund; }
    void setLeftOnGraund(bool on) { leftOnGraund = on; }
    bool RightOnGraound() const { return rightOnGraound; }
    void setRightOnGraound(bool on) { rightOnGraound = on; }
    bool onGround() const { return onGraound; }
    bool sleeping() const { return sleepOnGraund; }
    bool isPunching() const { return punching; }

    /// Self-righting stops for 1 to 3 s.
    void PunchArrived();
    void PunchIt();
    void PullIt();
    /// The self-righting torque for a body angle in degrees: none lying beyond 100 degrees
    /// either way.
    static float rightingTorque(float angle);

  protected:
    void start() override;
    void update() override;

  private:
    void setArms(float forearmSpeed, float upperArmSpeed);
    void showMouth(size_t index);
    eng::Routine SleepCD();

    eng::Ref<eng::GameObject> rightUpperArm, rightDownArm, leftUpperArm, leftDownArm, mouth;
    JointMotor2D normalMotor{0, 100};
    bool lor = false;
    bool punching = false;
    bool leftOnGraund = false, rightOnGraound = false;
    bool onGraound = false;
    bool sleepOnGraund = false;
};

} // namespace game
