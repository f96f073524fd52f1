/*
 * Throws the ball in play or a car toward the middle when it hits the bumper. A collision passes
 * the canShoot gate to one shared shot, which closes the gate, applies the force and starts a
 * timed routine; the end of that routine, or a reset, opens the gate again. The rest scale and
 * position are recorded on waking, before anything can change them back.
 */
#include "vehicles/shooter_shoot.h"

#include "field/effect_controller_ball.h"
#include "match/main_script.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render.h"
#include "platform/tweens/tweens.h"
#include "scene/contract.h"
#include "vehicles/car_controller_2d.h"

namespace game {

namespace {

constexpr float kSwellSeconds = 0.075f;
// Counted from the start of the shrink, which takes 0.075 s of it, so the last 0.05 s pass at
// normal size.
constexpr double kSettleSeconds = 0.125; // after shrinking back, before it may shoot again

} // namespace

void shooterShoot::awake() {
    m = findScript<MainScript>(obj::kMainObj);
    normalScale = gameObject().localScale();
    startPos = gameObject().position();
}

void shooterShoot::start() {
    canShoot = true;
    tint(gameObject().findChild(obj::kShooterGlow), eng::Color::white());
}

bool shooterShoot::isLeft() const {
    return gameObject().name() == obj::kShooterLeft;
}

eng::GameObject* shooterShoot::tyre() const {
    const std::string& name = gameObject().name();
    if (name == obj::kShooterLeft) return gameObject().findChild(obj::kShooterLeftTyre);
    if (name == obj::kShooterRight) return gameObject().findChild(obj::kShooterRightTyre);
    return nullptr;
}

void shooterShoot::tint(eng::GameObject* part, eng::Color color) {
    if (auto* sprite = part ? part->getComponent<eng::SpriteRenderer>() : nullptr)
        sprite->color = color;
}

void shooterShoot::onCollisionEnter(const eng::Collision2D& c) {
    if (!m || !c.gameObject || !canShoot) return;
    eng::GameObject& other = *c.gameObject;
    if (m->activeTop == &other)
        return shoot(other.getComponent<eng::Rigidbody2D>(), thisShoooterBallForceFactor);
    const int layer = other.layer();
    if (layer != layer::kBlueCar && layer != layer::kRedCar) return;
    // The struck object only tells the side by its layer; body and controller come from that
    // side's car, so a hit on a part without them still counts.
    eng::GameObject* carObj = (layer == layer::kBlueCar ? m->Car_1 : m->Car_2).get();
    auto* car = carObj ? carObj->getComponent<CarController2D>() : nullptr;
    if (!car) return;
    shoot(car->body(), thisShoooterCarForceFactor);
    car->resetJump();
}

void shooterShoot::shoot(eng::Rigidbody2D* body, eng::Vec2 factor) {
    canShoot = false;
    if (auto* sfx = findScript<effectControllerBall>(obj::kEffectSourceBall)) sfx->ballHitJumper();
    const float towardMiddle = isLeft() ? 1.0f : -1.0f;
    // Only x is mirrored: a factor of {300, 200} pushes {300, 200} from the left bumper and {-300,
    // 200} from the right.
    if (body) body->addForce({towardMiddle * factor.x, factor.y});
    tint(tyre(), redColor);
    jumpScaleEffect();
}

void shooterShoot::jumpScaleEffect() {
    startRoutine("jumpScaleEffectNum", jumpScaleEffectNum());
}

eng::Routine shooterShoot::jumpScaleEffectNum() {
    tweens().scale(gameObject(), biggerScale, kSwellSeconds);
    co_await eng::waitSeconds(kSwellSeconds);
    tweens().scale(gameObject(), normalScale, kSwellSeconds);
    co_await eng::waitSeconds(kSettleSeconds);
    tint(tyre(), whiteColor);
    canShoot = true;
}

void shooterShoot::resetShooter() {
    // A routine left waiting would resume after the reset and could end the dead time of a newer
    // shot early.
    stopAllRoutines();
    tweens().kill(gameObject()); // a swell still running would undo the rest size
    tint(tyre(), whiteColor);
    canShoot = true;
    gameObject().setPosition(startPos);
    gameObject().setLocalScale(normalScale);
}

} // namespace game
