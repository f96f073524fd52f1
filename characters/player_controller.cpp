/*
 * Moves a fighter through physics alone: swing() turns a hold or a release into motor speeds for
 * the leg and arms, and a hold also tries to jump. Both the jump and the balancing in
 * fixedUpdate() need ground contact, so a fighter in the air gets neither. Freezing works by
 * making the bodies kinematic, and jump() and fixedUpdate() leave a kinematic body alone. Limbs
 * are looked up by name each time, and one that is not found is passed over.
 */
#include "player_controller.h"

#include "characters/fighter_names.h"
#include "field/effect_controller.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody.h"
#include "scene/contract.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

namespace {

constexpr eng::Vec2 kCentreOfMass{0.3f, -1};
constexpr float kLegTorque = 400, kArmTorque = 70;
constexpr float kArmFactor = 1.4f;

/// An angle in degrees brought into [0, 360).
float wrapped(float degrees) {
    // fmod keeps the sign of its input, so -30 stays -30 here and becomes 330 on the next line.
    float z = std::fmod(degrees, 360.0f);
    return z < 0 ? z + 360 : z;
}

/// The object's own up direction in the world.
eng::Vec2 upOf(const eng::GameObject& o) {
    // Angles run counterclockwise from upright: 0 gives (0, 1) and 90 gives (-1, 0).
    const float a = o.rotation() * std::numbers::pi_v<float> / 180;
    return {-std::sin(a), std::cos(a)};
}

bool isRed(std::string_view name) {
    return name == fighter::kRedPlayer1 || name == fighter::kRedPlayer2;
}

} // namespace

void PlayerController::onEnable() {
    if (auto* rb = gameObject().getComponent<eng::Rigidbody2D>())
        rb->setCenterOfMass(kCentreOfMass);
}

void PlayerController::start() {
    // Set before the opening kick starts, because applyTo() copies the torque to the joint
    // together with the speed.
    motor2d.maxMotorTorque = kLegTorque;
    motor2del1.maxMotorTorque = kArmTorque;
    motor2del2.maxMotorTorque = kArmTorque;
    startRoutine("startfixer", startfixer());
}

eng::Routine PlayerController::startfixer() {
    KickHold();
    co_await eng::waitSeconds(0.05);
    KickRelease();
}

// The torque grows with the tilt and changes sign with its direction: 30 degrees gives 3 *
// balance_factor, and -30, wrapped to 330, gives -3 * balance_factor. Exactly upright, or from 100
// to 260 degrees, there is none, so a fighter lying well over gets no help from here.
float PlayerController::balanceTorque(float angle) const {
    const float z = wrapped(angle);
    if (z > 0 && z < 100) return balance_factor * z / 10;
    if (z > 260 && z < 360) return -balance_factor * (360 - z) / 10;
    return 0;
}

void PlayerController::fixedUpdate() {
    auto* rb = gameObject().getComponent<eng::Rigidbody2D>();
    if (!rb || rb->isKinematic() || !onGround()) return;
    rb->addTorque(balanceTorque(rb->rotation()));
    // Reached only on the ground, so spin in the air is not limited.
    rb->setAngularVelocity(std::clamp(rb->angularVelocity(), -kMaxSpin, kMaxSpin));
}

void PlayerController::update() {
    if (input().keyDown(eng::Key::Space)) KickHold();
    if (input().keyUp(eng::Key::Space)) KickRelease();
}

PlayerController::Speeds PlayerController::swingSpeeds(bool hold) const {
    // Red faces the other way, so its swings turn the other way round.
    const float sign = (isRed(gameObject().name()) ? -1.0f : 1.0f) * (hold ? 1.0f : -1.0f);
    // The arms turn against the leg and 1.4 times as fast. With guc_factor at 100, a Blue hold
    // gives the leg 100 and the arms -140; a Blue release and a Red hold both give -100 and 140.
    return {sign * guc_factor, -sign * guc_factor * kArmFactor};
}

void PlayerController::swing(bool hold) {
    if (hold) jump();
    const Speeds s = swingSpeeds(hold);
    motor2d.motorSpeed = s.leg;
    motor2del1.motorSpeed = s.arms;
    motor2del2.motorSpeed = s.arms;

    // The character's own joints, the ones on its body object.
    hingeJoints.clear();
    gameObject().getComponentsInChildren(hingeJoints);
    // The search also brings in joints that sit on the limbs. The leg's motor is reached through
    // tekmebacak below instead.
    std::erase_if(hingeJoints,
                  [this](eng::HingeJoint2D* j) { return &j->gameObject() != &gameObject(); });
    const std::string_view name = gameObject().name();
    // Only the first player of each side has its arms driven; the leg is driven whatever the name.
    if (name == fighter::kRedPlayer1 || name == fighter::kBluePlayer1)
        for (eng::HingeJoint2D* joint : hingeJoints) {
            // The joints carry no name of their own, so the body at the other end tells which arm
            // it is. A joint without a connected body is skipped.
            const eng::Rigidbody2D* other = joint->connectedBody();
            if (!other) continue;
            if (other->gameObject().name() == fighter::kLeftArm) motor2del1.applyTo(*joint);
            if (other->gameObject().name() == fighter::kRightArm) motor2del2.applyTo(*joint);
        }
    if (tekmebacak)
        if (auto* leg = tekmebacak->getComponent<eng::HingeJoint2D>()) motor2d.applyTo(*leg);
}

void PlayerController::jump() {
    auto* rb = gameObject().getComponent<eng::Rigidbody2D>();
    // A refused jump starts no cooldown, so the next hold on the ground can jump at once.
    if (jumpOnCD || !onGround() || !rb || rb->isKinematic()) return;
    const eng::Vec2 up = upOf(gameObject());
    // The push follows the fighter's lean, slightly stronger sideways, and abs keeps it from
    // pointing down when the fighter is upside down. Tilted by 30 degrees, up is about (-0.5,
    // 0.87) and the push (-0.55, 0.87) times ziplama_factor.
    rb->addForce(eng::Vec2{up.x * 1.1f, std::abs(up.y)} * ziplama_factor);
    jumpOnCD = true;
    if (auto* effects = findScript<effectController>(obj::kEffectSource)) effects->PlayJump();
    startRoutine("PlayerControllerCD", PlayerControllerCD());
}

eng::Routine PlayerController::PlayerControllerCD() {
    co_await eng::waitSeconds(kJumpCooldown);
    // Nothing else here clears the flag, so stopping this routine early would leave the fighter
    // unable to jump.
    jumpOnCD = false;
}

// An empty name means the fighter's own body. The result is null when the limb or its rigidbody is
// missing, so callers must check it.
eng::Rigidbody2D* PlayerController::bodyOf(std::string_view limb) const {
    eng::GameObject* o = limb.empty() ? &gameObject() : gameObject().findChild(limb);
    return o ? o->getComponent<eng::Rigidbody2D>() : nullptr;
}

void PlayerController::setFrozen(bool frozen) {
    // Runs when thawing too, so that these bodies start again from rest. The right leg is not
    // among them; its velocity is cleared only on freezing, in the loop below.
    for (std::string_view limb : {fighter::kLeftLeg, fighter::kLeftArm, fighter::kRightArm,
                                  fighter::kHead, std::string_view{}})
        if (auto* rb = bodyOf(limb)) {
            rb->setVelocity({});
            rb->setAngularVelocity(0);
        }
    for (std::string_view limb : {fighter::kLeftLeg, fighter::kRightLeg, fighter::kLeftArm,
                                  fighter::kRightArm, fighter::kHead, std::string_view{}})
        if (auto* rb = bodyOf(limb)) {
            rb->setKinematic(frozen);
            // A kinematic body keeps the velocity it had; a frozen one must hang still.
            if (frozen) rb->setVelocity({}), rb->setAngularVelocity(0);
        }
}

// Straightens the pose and stops the motion where the fighter is: its position and the kinematic
// flags stay as they were, and the right leg is not touched.
void PlayerController::resetPlayerPhysicsValues() {
    for (std::string_view limb :
         {fighter::kLeftLeg, fighter::kLeftArm, fighter::kRightArm, fighter::kHead}) {
        eng::GameObject* o = gameObject().findChild(limb);
        if (!o) continue;
        o->setLocalRotation(0);
        if (auto* rb = o->getComponent<eng::Rigidbody2D>()) {
            rb->setVelocity({});
            rb->setAngularVelocity(0);
        }
    }
    if (auto* rb = bodyOf({})) {
        rb->setVelocity({});
        rb->setAngularVelocity(0);
    }
    // Limb rotations were set relative to their parent, so turning the root upright brings the
    // straightened limbs with it.
    gameObject().setRotation(0);
}

} // namespace game
