// CarController2D, part two: the per-frame work after the items that feed the physics step
// (engine level and hum, exhaust plume, air steering push, jump refill, jump button look),
// the car-against-car contact with its crash sounds, the short timed routines and the freeze.

#include "vehicles/car_controller_2d.h"

#include "field/effect_controller.h"
#include "match/main_script.h"
#include "platform/audio/audio.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"
#include "vehicles/exhaust_puff.h"

#include <string_view>

namespace game {

namespace {

/// Engine level rise and fall per second, the same for both sides (it scales the air push);
/// the level runs from 0 to kMaxEngineLevel.
constexpr float kEngineRate = 0.5f;
// At the rate above, a full rise or fall takes one second.
constexpr float kMaxEngineLevel = 0.5f;
/// The air steering push acts only above this height, at engine level times this force.
constexpr float kAirPushCeiling = -3.25f;
// At the full level of 0.5 this comes to 87.5.
constexpr float kAirPushPerEngineLevel = 175;
/// The push that throws two touching cars apart, for one step.
constexpr float kCarPushForce = 18500;

struct JumpButtonLook {
    std::string_view available, spent;
};
constexpr JumpButtonLook kBlueJumpButton{sprites::kBlueJumpButton, sprites::kBlueJumpButtonPressed};
constexpr JumpButtonLook kRedJumpButton{sprites::kRedJumpButton, sprites::kRedJumpButtonPressed};

} // namespace

// ---- Per-frame work -------------------------------------------------------------------------

void CarController2D::updateEngineLevel(Driver d) {
    // A car with no driver keeps its level as it is. For the others either button raises it, and
    // holding both raises it no faster than one.
    if (d == Driver::None) return;
    const float dt = time().deltaTime();
    engineLevel += (rightHeld(d) || leftHeld(d)) ? dt * kEngineRate : -dt * kEngineRate;
    if (engineLevel >= kMaxEngineLevel)
        engineLevel = kMaxEngineLevel;
    else if (engineLevel <= 0)
        engineLevel = 0;
}

void CarController2D::driveEngineSource(eng::AudioSource& source) const {
    // With a standard level of 0.125 the volume runs from 0.125 to 0.175, and the pitch from 0.5
    // at rest to 1 at full level.
    source.setVolume(standardEngineSoundLevel + engineLevel / 10);
    source.setPitch(eng::clamp01(engineLevel) + 0.5f);
}

void CarController2D::updateEngineSound(Driver d) {
    // Each car touches only its own side's source. With neither mode on it is silenced, with two
    // players both cars drive theirs, and with one player only Red does; in the remaining cases
    // the source keeps its last volume and pitch.
    if (!m || d == Driver::None) return;
    eng::AudioSource* own =
        d == Driver::Blue ? m->blueEngineSource.get() : m->redEngineSource.get();
    if (!own) return;
    const bool one = m->_1player, two = m->_2players;
    if (!one && !two)
        own->setVolume(0);
    else if (two && !one)
        driveEngineSource(*own);
    else if (one && !two && d == Driver::Red)
        driveEngineSource(*own);
}

void CarController2D::updateExhaustPlume() {
    // Grows from 0.25 at rest to 0.45 at full level. The scale is written only when it differs, so
    // an idle car leaves its plumes alone.
    const float s = 0.25f + eng::clamp01(engineLevel) / 2.5f;
    const eng::Vec3 scale{s, s, s};
    for (auto& plume : thisCarExhaustEffect)
        if (plume && plume->localScale() != scale) plume->setLocalScale(scale);
}

void CarController2D::airSteeringPush(Driver d) {
    if (d == Driver::None || !airPush_) return;
    const bool right = rightHeld(d), left = leftHeld(d);
    eng::ConstantForce2D& push = *airPush_;
    // The component goes on pushing with the last force it was given, so each case that ends the
    // push has to write zero. Holding both buttons in the air writes nothing and leaves the last
    // push in place.
    if (gameObject().position().y > kAirPushCeiling) {
        if (!anyWheelGrounded()) {
            const float force = engineLevel * kAirPushPerEngineLevel;
            if (right && !left) push.setForce({force, 0});
            if (left && !right) push.setForce({-force, 0});
        }
    } else {
        push.setForce({0, 0});
    }
    // Comes last so that it overrides the branches above: a wheel on the ground or no button held
    // ends the push at any height.
    if (anyWheelGrounded() || (!right && !left)) push.setForce({0, 0});
}

void CarController2D::refillJumps() {
    // Both jumps come back together, and only when jumpControl has armed the refill, the first
    // jump is spent and both wheels touch. Clearing the flag makes each arming good for one
    // refill.
    if (canResetJump && ontekeryerdemi && arkatekeryerdemi && !canJump) {
        canResetJump = false;
        canJump = canJump2 = true;
    }
}

void CarController2D::showJumpButton(Driver d) {
    if (!thisJumpButton || d == Driver::None) return;
    // With one jump spent and the other left, the button keeps the look it had. It changes only
    // when both are available or both are gone.
    if (canJump != canJump2) return;
    const JumpButtonLook& look = d == Driver::Blue ? kBlueJumpButton : kRedJumpButton;
    const std::string_view sprite = canJump ? look.available : look.spent;
    if (auto* button = thisJumpButton->getComponent<eng::Button>()) {
        button->interactable = canJump;
        if (!button->pressedSprite.empty() && button->normalSprite != sprite)
            button->normalSprite = sprite;
    }
    if (auto* picture = thisJumpButton->getComponent<eng::UiSprite>())
        if (picture->sprite != sprite) picture->sprite = sprite;
}

// ---- Contacts of the body -------------------------------------------------------------------

void CarController2D::onCollisionEnter(const eng::Collision2D& c) {
    // A hit on the other car goes through crashInto, with its pause between crashes. Ground and
    // goal parts sound on each new contact, without a pause.
    if (!c.gameObject) return;
    crashInto(c);
    const eng::GameObject& other = *c.gameObject;
    if (other.compareTag(tag::kGround) || other.compareTag(tag::kKaleDirekUst) ||
        other.name() == obj::kKale1 || other.name() == obj::kKale2)
        playCarCrash();
}

void CarController2D::crashInto(const eng::Collision2D& c) {
    const Driver d = driver();
    const int rivalLayer =
        d == Driver::Blue ? layer::kRedCar : (d == Driver::Red ? layer::kBlueCar : -1);
    // A car with no driver has no rival layer (-1) and leaves here. The flag holds off further
    // crashes until fixerCrashSoundNum sets it again 0.1 s later.
    if (rivalLayer < 0 || c.gameObject->layer() != rivalLayer || !isAvailableCrashSound) return;
    isAvailableCrashSound = false;
    playCarCrash();
    playCarCrash();
    // applyForceEachOthers sends Car_1 toward -x and Car_2 toward +x, which parts them only while
    // Car_1 is on the left. The other way round it would drive them into each other, so the push
    // and the particle are left out.
    if (m && m->Car_1 && m->Car_2 && m->Car_1->position().x < m->Car_2->position().x) {
        // A contact without points puts the particle at this car's own position.
        const eng::Vec2 at =
            c.contactCount > 0 ? c.contacts[0].point : gameObject().position().xy();
        applyForceEachOthers({at, 0});
    }
    fixerCrashSound();
}

void CarController2D::playCarCrash() {
    if (auto* effects = findScript<effectController>(obj::kEffectSource)) effects->PlayCarCrash();
}

void CarController2D::applyForceEachOthers(eng::Vec3 point) {
    if (!m) return;
    // Each car is pushed on its own, so one that is missing or has no body does not keep the other
    // from its push.
    for (auto [car, push] :
         {std::pair{m->Car_1.get(), -kCarPushForce}, std::pair{m->Car_2.get(), kCarPushForce}})
        if (car)
            if (auto* rb = car->getComponent<eng::Rigidbody2D>()) rb->addForce({push, 0});
    // Switched off here so that crashParticleControl switches it on afresh at the new place, even
    // if the last crash is still showing.
    if (eng::GameObject* particle = m->carCrashParticle.get()) {
        particle->setPosition(point);
        particle->setActive(false);
    }
    // A routine left from the last crash would otherwise hide the particle before its new 0.25 s
    // are over.
    stopRoutines("crashParticleControl");
    startRoutine("crashParticleControl", crashParticleControl());
}

// ---- Calls and timed routines ---------------------------------------------------------------

eng::Routine CarController2D::jumpControl() {
    // Runs on the button panel's script, so the car may be gone when the wait is over.
    eng::Ref<CarController2D> self(this);
    // Only the first jump is spent here; canJump2 stays as it is, so a second jump can follow in
    // the air.
    canJump = false;
    co_await eng::waitSeconds(1);
    // This only arms the refill, and refillJumps gives the jumps back once both wheels touch.
    // Armed without the wait, it could refill while the wheels are still on the ground at
    // take-off.
    if (self) self->canResetJump = true;
}

void CarController2D::resetJump() {
    canResetJump = false;
    canJump = canJump2 = true;
}

void CarController2D::appliedForce() {
    // Calls during the 0.125 s wait are dropped and do not lengthen it, unlike fixerCrashSound,
    // which starts its wait again.
    if (canApplyForce) startRoutine("applyForceNumerator", applyForceNumerator());
}

eng::Routine CarController2D::applyForceNumerator() {
    canApplyForce = false;
    co_await eng::waitSeconds(0.125);
    canApplyForce = true;
}

eng::Routine CarController2D::crashParticleControl() {
    // Kept in a local reference, so that the same particle is switched off after the wait, and
    // tested again there because it may be gone by then.
    eng::Ref<eng::GameObject> particle = m ? m->carCrashParticle : nullptr;
    if (particle) particle->setActive(true);
    co_await eng::waitSeconds(0.25);
    if (particle) particle->setActive(false);
}

void CarController2D::fixerCrashSound() {
    // The earlier wait is stopped first, or it would set the flag again too soon for the newer
    // crash.
    stopRoutines("fixerCrashSoundNum");
    startRoutine("fixerCrashSoundNum", fixerCrashSoundNum());
}

eng::Routine CarController2D::fixerCrashSoundNum() {
    isAvailableCrashSound = false;
    co_await eng::waitSeconds(0.1);
    isAvailableCrashSound = true;
}

eng::Routine CarController2D::fixerForcebyHit() {
    canForceByHits = false;
    co_await eng::waitSeconds(0.15);
    canForceByHits = true;
}

eng::Routine CarController2D::shooterFlagController() {
    // Only raises the flag, 0.25 s after the start; it does not lower it first as the routines
    // above do with theirs.
    co_await eng::waitSeconds(0.25);
    canForceFromShooters = true;
}

eng::Routine CarController2D::exhaustNum() {
    if (egzos && thiscarExhaust) ExhaustPuff::spawn(*egzos, {thiscarExhaust->position().xy(), 0});
    // The speed is read before the wait, so a change of speed affects the pause only from the next
    // puff on.
    const float vx = body() ? body()->velocity().x : 0;
    const Driver d = driver();
    const bool busy = (d == Driver::Blue && vx >= 3) || (d == Driver::Red && vx <= 3);
    co_await eng::waitSeconds(busy ? 0.2 : 1.0);
    // Each round starts the next under the same name, which keeps the puffs coming without a loop.
    startRoutine("exhaustNum", exhaustNum());
    co_await eng::nextFrame();
}

// ---- Freeze ---------------------------------------------------------------------------------

void CarController2D::setFrozen(bool frozen) {
    eng::GameObject& car = gameObject();
    // The wheels are looked up beneath their pivots, so a missing pivot leaves its wheel out too.
    // Parts that are null or have no body are skipped in both loops.
    eng::GameObject* back = car.findChild(obj::kBackWheelPivot);
    eng::GameObject* front = car.findChild(obj::kFrontWheelPivot);
    eng::GameObject* parts[] = {back, back ? back->findChild(obj::kBackWheel) : nullptr, front,
                                front ? front->findChild(obj::kFrontWheel) : nullptr, &car};
    // All parts are brought to rest before any of them changes mode, since a kinematic body would
    // go on moving at the velocity it had. This happens on unfreezing too, so the car starts again
    // from a standstill.
    for (eng::GameObject* part : parts)
        if (auto* rb = part ? part->getComponent<eng::Rigidbody2D>() : nullptr) {
            rb->setVelocity({0, 0});
            rb->setAngularVelocity(0);
        }
    for (eng::GameObject* part : parts)
        if (auto* rb = part ? part->getComponent<eng::Rigidbody2D>() : nullptr)
            rb->setKinematic(frozen);
}

void CarController2D::freezePlayer() {
    setFrozen(true);
}

void CarController2D::unfreezePlayer() {
    setFrozen(false);
}

} // namespace game
