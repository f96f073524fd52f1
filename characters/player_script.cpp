/*
 * Drives a jointed fighter from the keyboard through motor speeds on its arm joints and torque and
 * force on its body. start finds the limbs by name and sets the arms to rest. update then rights
 * the body, answers the punch key and renews the ground state from two leg flags set from outside.
 * Punch and pull both go through setArms, with opposite signs for forearms and upper arms.
 * PunchArrived raises a flag that stops the righting until its routine clears it.
 */
#include "characters/player_script.h"

#include "characters/fighter_names.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace game {

namespace {

constexpr eng::Vec2 kCentreOfMass{0, -3};
constexpr float kRighting = 70;
constexpr float kRestSpeed = 100;
constexpr float kPunchForearm = 900, kPunchUpperArm = 1000, kPull = 1000;

// fmod keeps the sign of its input, so a negative remainder is lifted by 360: -30 becomes 330.
float wrapped(float degrees) {
    float z = std::fmod(degrees, 360.0f);
    return z < 0 ? z + 360 : z;
}

eng::Vec2 upOf(const eng::GameObject& o) {
    const float a = o.rotation() * std::numbers::pi_v<float> / 180;
    return {-std::sin(a), std::cos(a)};
}

eng::HingeJoint2D* jointOf(eng::GameObject* limb) {
    return limb ? limb->getComponent<eng::HingeJoint2D>() : nullptr;
}

std::string path(std::string_view arm, std::string_view forearm) {
    return std::string(arm) + "/" + std::string(forearm);
}

} // namespace

// Grows with the tilt and turns against it: 30 degrees gives -210, and 330 (30 the other way)
// gives 210. Upright, and from 100 to 260, it is zero.
float PlayerScript::rightingTorque(float angle) {
    const float z = wrapped(angle);
    if (z > 0 && z < 100) return z / 10 * -kRighting;
    if (z > 260 && z < 360) return (360 - z) / 10 * kRighting;
    return 0;
}

void PlayerScript::start() {
    if (auto* rb = gameObject().getComponent<eng::Rigidbody2D>())
        rb->setCenterOfMass(kCentreOfMass);
    eng::GameObject& self = gameObject();
    rightUpperArm = self.findChild(fighter::kRightArm);
    rightDownArm = self.findChild(path(fighter::kRightArm, fighter::kForearm));
    leftUpperArm = self.findChild(fighter::kLeftArm);
    leftDownArm = self.findChild(path(fighter::kLeftArm, fighter::kForearm));
    mouth = self.findChild(fighter::kMouth);
    for (eng::GameObject* limb : {rightUpperArm.get(), rightDownArm.get()})
        if (auto* joint = jointOf(limb)) joint->setUseMotor(true);
    setArms(-kRestSpeed, kRestSpeed);
}

void PlayerScript::update() {
    auto* rb = gameObject().getComponent<eng::Rigidbody2D>();
    if (!sleepOnGraund && rb && !rb->isKinematic()) {
        if (onGraound) {
            rb->addTorque(rightingTorque(rb->rotation()));
            // Limits the spin so that the righting does not build up speed and swing the body
            // over.
            rb->setAngularVelocity(std::clamp(rb->angularVelocity(), -kMaxSpin, kMaxSpin));
        }
    }
    if (input().keyDown(eng::Key::Right)) {
        lor = !lor;
        if (!mouths.empty())
            showMouth(static_cast<size_t>(random().range(0, static_cast<int>(mouths.size()))));
        PunchIt();
        if (onGraound && rb) {
            const eng::Vec2 up = upOf(gameObject());
            // The absolute value keeps the hop upward even for a body tipped head down, while x
            // keeps the lean: at 30 degrees the force is about (-1500, 2598).
            rb->addForce(eng::Vec2{up.x, std::abs(up.y)} * kHop);
        }
    }
    if (input().keyUp(eng::Key::Right)) {
        PullIt();
        showMouth(1);
    }
    // Renewed last, so the tests above used the ground state of the update before.
    onGraound = leftOnGraund || rightOnGraound;
}

void PlayerScript::PunchIt() {
    setArms(kPunchForearm, -kPunchUpperArm);
    punching = true;
}

void PlayerScript::PullIt() {
    setArms(-kPull, kPull);
    punching = false;
}

void PlayerScript::setArms(float forearmSpeed, float upperArmSpeed) {
    // Works on a copy, so normalMotor stays as it is. With sign at -1 a punch sends -900 to the
    // forearms and 1000 to the upper arms.
    JointMotor2D motor = normalMotor;
    motor.motorSpeed = static_cast<float>(sign) * forearmSpeed;
    for (eng::GameObject* limb : {rightDownArm.get(), leftDownArm.get()})
        if (auto* joint = jointOf(limb)) motor.applyTo(*joint);
    motor.motorSpeed = static_cast<float>(sign) * upperArmSpeed;
    for (eng::GameObject* limb : {rightUpperArm.get(), leftUpperArm.get()})
        if (auto* joint = jointOf(limb)) motor.applyTo(*joint);
}

void PlayerScript::showMouth(size_t index) {
    // An index past the list keeps the present picture, as showMouth(1) does with fewer than two
    // mouths.
    if (!mouth || index >= mouths.size()) return;
    if (auto* look = mouth->getComponent<eng::SpriteRenderer>()) look->sprite = mouths[index];
}

void PlayerScript::PunchArrived() {
    sleepOnGraund = true;
    startRoutine("SleepCD", SleepCD());
}

eng::Routine PlayerScript::SleepCD() {
    co_await eng::waitSeconds(random().range(1.0f, 3.0f));
    sleepOnGraund = false;
}

} // namespace game
