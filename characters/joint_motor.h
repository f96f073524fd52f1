#pragma once
// A hinge motor's settings as a value that scripts keep and hand to joints.

#include "platform/physics/joints.h"

namespace game {

struct JointMotor2D {
    float motorSpeed = 0;
    float maxMotorTorque = 10000;

    /// Gives the joint this motor's speed and torque (whether it runs is the joint's own flag).
    void applyTo(eng::HingeJoint2D& joint) const {
        joint.setMotorSpeed(motorSpeed);
        joint.setMaxMotorTorque(maxMotorTorque);
    }
};

} // namespace game
