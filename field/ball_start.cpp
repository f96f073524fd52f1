/*
 * Gives the ball its reactions to contacts, its speed limits, its idle pushes and its kick-off
 * blink. onCollisionEnter records the last side to touch it, plays the sounds and then passes the
 * contact to boostOff, which picks a factor for boost. A boost may exceed the limits until the
 * next update, where capSpeed trims it. Two routines run beside this: one pushes the ball while
 * canJump holds, the other blinks it after startFade has frozen it and then releases it.
 */
#include "field/ball_start.h"

#include "field/effect_controller_ball.h"
#include "field/fps_display.h"
#include "match/main_script.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render.h"
#include "powerups/power_ups.h"
#include "scene/contract.h"
#include "vehicles/car_controller_2d.h"

#include <algorithm>

namespace game {

namespace {

/// The other side of a contact as the game names it: the object of its body when it has
/// one (a car's parts belong to the car), else the collider's own object.
const eng::GameObject& hitObject(const eng::Collision2D& c) {
    return c.rigidbody ? c.rigidbody->gameObject() : *c.gameObject;
}

// Both names are tried, so a named part matches even when it belongs to a larger body with another
// name.
bool hitNamed(const eng::Collision2D& c, std::string_view name) {
    return c.gameObject->name() == name || hitObject(c).name() == name;
}

} // namespace

eng::Rigidbody2D* ballStart::body() const {
    return gameObject().getComponent<eng::Rigidbody2D>();
}

void ballStart::start() {
    canJump = false;
    startRoutine("ball_NoNeedOnground", ball_NoNeedOnground());
    m = findScript<MainScript>(obj::kMainObj);
    u = gameObject().getComponent<powerUps_>();
}

void ballStart::update() {
    auto* rb = body();
    if (rb && gameObject().name() == obj::kTop) capSpeed(*rb);
    // Refreshed every frame for the idle routine, which reads it only when its wait ends. With no
    // MainScript the ball counts as idle.
    canJump = !m || !(m->_1player || m->_2players || m->_cpuvscpumode);
}

// Sideways speed is limited both ways but vertical speed only upward, so a fall keeps its speed:
// with limits of 18, (25, -30) becomes (18, -30).
void ballStart::capSpeed(eng::Rigidbody2D& rb) const {
    eng::Vec2 v = rb.velocity();
    const float xMax = static_cast<float>(xVelLimit), yMax = static_cast<float>(yVelLimit);
    eng::Vec2 capped{std::clamp(v.x, -xMax, xMax), std::min(v.y, yMax)};
    if (capped != v) rb.setVelocity(capped);
    float spin = rb.angularVelocity();
    if (std::fabs(spin) > kSpinLimit)
        rb.setAngularVelocity(std::clamp(spin, -kSpinLimit, kSpinLimit));
}

// Each pass waits, pushes at most once and starts the next pass, so the cycle goes on through
// matches and canJump alone decides whether a push happens. A ball that is not rising is pushed
// down.
eng::Routine ballStart::ball_NoNeedOnground() {
    co_await eng::waitSeconds(kIdlePushEvery);
    if (auto* rb = body(); rb && canJump)
        rb->addForce({0, rb->velocity().y > 0 ? kIdlePushForce : -kIdlePushForce});
    startRoutine("ball_NoNeedOnground", ball_NoNeedOnground());
}

void ballStart::onCollisionEnter(const eng::Collision2D& c) {
    if (!c.gameObject) return;
    const int layer = c.gameObject->layer();
    // Other layers leave lastHit alone, so after a bounce off the ground it still names the last
    // car's side.
    if (u && layer == layer::kRedCar) u->lastHit = "red";
    if (u && layer == layer::kBlueCar) u->lastHit = "blue";
    playContactSounds(c);
    ilkCarpis = false;
    boostOff(c);
}

void ballStart::playContactSounds(const eng::Collision2D& c) {
    const int layer = c.gameObject->layer();
    auto* sounds = scene().findWithTag(tag::kEffectSourceBall);
    auto* sfx = sounds ? sounds->getComponent<effectControllerBall>() : nullptr;
    if (sfx && c.gameObject->compareTag(tag::kGround)) sfx->PlayTopYereCarpma();
    if (sfx && (layer == layer::kBlueCar || layer == layer::kRedCar)) sfx->BallKickSound();
    if (c.gameObject->compareTag(tag::kKaleDirekUst) || hitNamed(c, obj::kKale1) ||
        hitNamed(c, obj::kKale2)) {
        if (sfx) sfx->PlayTopDirek();
        if (auto* shaker = findScript<FPSDisplay>(obj::kMainCamera)) shaker->ShakeCamDirek();
    }
}

void ballStart::boostOff(const eng::Collision2D& c) {
    if (gameObject().name() != obj::kTop) return;
    const eng::GameObject& other = hitObject(c);
    const std::string& name = other.name();
    if (name == obj::kBlueCar || name == obj::kRedCar) {
        auto* car = other.getComponent<CarController2D>();
        if (!car) return;
        // One wheel on the ground is enough for the stronger sideways factor.
        bool grounded = car->ontekeryerdemi || car->arkatekeryerdemi;
        boost(*car, grounded ? kBoostGrounded : kBoostAirborne);
    } else if (name == obj::kFrontWheel || name == obj::kBackWheel) {
        // wheel -> wheel pivot -> car
        auto* pivot = other.parent();
        auto* root = pivot ? pivot->parent() : nullptr;
        if (auto* car = root ? root->getComponent<CarController2D>() : nullptr)
            boost(*car, kBoostWheel);
    }
}

// Scales the speed the ball has after the contact: (10, 4) off a grounded car becomes (20, 6.6).
// appliedForce is called only after a real boost, so a refused one does not touch the car's
// cool-down.
void ballStart::boost(CarController2D& car, float xFactor) {
    auto* rb = body();
    if (!rb || !car.canApplyForce) return;
    eng::Vec2 v = rb->velocity();
    rb->setVelocity({v.x * xFactor, v.y * kBoostUp});
    car.appliedForce();
}

void ballStart::startFade() {
    if (!gameObject().activeInHierarchy()) return;
    if (auto* rb = body()) {
        rb->setKinematic(true);
        // Both speeds are cleared so that the ball does not drift while frozen or take up its old
        // motion when released.
        rb->setVelocity({});
        rb->setAngularVelocity(0);
    }
    startRoutine("startFading", startFading());
}

void ballStart::stopFade() {
    if (gameObject().activeInHierarchy()) stopRoutines("startFading");
}

void ballStart::showSprites(bool shown) {
    if (auto* sprite = gameObject().getComponent<eng::SpriteRenderer>()) sprite->visible = shown;
    // Child 0 is the shine that addLook creates with the ball; another child placed before it
    // would be blinked instead.
    if (gameObject().childCount() == 0) return;
    if (auto* over = gameObject().child(0)->getComponent<eng::SpriteRenderer>())
        over->visible = shown;
}

// The blink lasts 0.2 + 3 * 0.4 = 1.4 seconds and ends with the sprites shown. Only then is the
// body made dynamic again, so the ball cannot move before the last step.
eng::Routine ballStart::startFading() {
    co_await eng::waitSeconds(kBlinkStep);
    for (int i = 0; i < kBlinks; ++i) {
        showSprites(false);
        co_await eng::waitSeconds(kBlinkStep);
        showSprites(true);
        co_await eng::waitSeconds(kBlinkStep);
    }
    ilkVurus = true;
    ilkCarpis = true;
    if (auto* rb = body()) rb->setKinematic(false);
}

} // namespace game
