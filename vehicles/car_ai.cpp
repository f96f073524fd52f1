/*
 * Turns the state of the match into input for the computer's cars. Each update checks that the
 * controller, cars and ball exist, brings the pilots to the stored level, then builds a view per
 * computer car, asks its pilot for a command and passes that on as drive flags and a jump press.
 * Two self-restarting routines redraw the attack and jump moods, which only the one-player path
 * reads, while a cooldown routine per car spaces out the jumps.
 */
#include "vehicles/car_ai.h"

#include "match/main_script.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/prefs.h"
#include "scene/contract.h"
#include "vehicles/car_controller_2d.h"
#include "vehicles/player_button_controls.h"

namespace game {

namespace {

constexpr double kAttackDrawSeconds = 5;
constexpr float kRandJumpShare = 0.5f;
constexpr double kRandJumpDrawSeconds = 10;
constexpr float kJumpCooldownMin = 0.1f, kJumpCooldownMax = 0.25f;

// A component the car lacks leaves its part of the view at the defaults. The hull is the address
// of the collider's own points, not a copy, so the view must not outlive them.
CarView carView(const eng::GameObject& car) {
    CarView v;
    v.position = car.position().xy();
    v.angle = car.rotation();
    if (const auto* body = car.getComponent<eng::Rigidbody2D>()) {
        v.velocity = body->velocity();
        v.spin = body->angularVelocity();
    }
    if (const auto* c = car.getComponent<CarController2D>()) {
        v.wheelsDown = c->anyWheelGrounded();
        v.landed = c->firstHitGround;
        v.canJump = c->canJump;
        v.canJump2 = c->canJump2;
        v.canAngleOnAir = c->canAngleOnAir;
    }
    if (const auto* hull = car.getComponent<eng::PolygonCollider2D>()) v.hull = &hull->points();
    return v;
}

} // namespace

// Both cars and activeTop must be non-null, which update makes sure of first. For Red the two cars
// swap roles, but positions are not mirrored.
PilotView carAI::viewFor(const MainScript& m, Side side, double now) {
    PilotView v;
    v.now = now;
    const bool blue = side == Side::Blue;
    v.me = carView(*(blue ? m.Car_1 : m.Car_2));
    v.rival = carView(*(blue ? m.Car_2 : m.Car_1));
    const eng::GameObject& ball = *m.activeTop;
    v.ball.position = ball.position().xy();
    if (const auto* body = ball.getComponent<eng::Rigidbody2D>()) {
        v.ball.velocity = body->velocity();
        v.ballFrozen = body->isKinematic();
    }
    return v;
}

carAI::carAI()
    : pilots_{CarPilot(Side::Blue, CpuLevel::Normal), CarPilot(Side::Red, CpuLevel::Normal)} {}

void carAI::awake() {
    findCollaborators();
}

void carAI::start() {
    findCollaborators();
    if (!m) log("carAI: no MainScript on MainObj");
    startRoutine("attackOrDefending", attackOrDefending());
    startRoutine("randJumper", randJumper());
}

// Fills only references still empty, so repeated calls are cheap; pressJump calls it again in case
// the buttons were not found earlier.
void carAI::findCollaborators() {
    if (!m) m = findScript<MainScript>(obj::kMainObj);
    if (!buttons_) buttons_ = findScript<PlayerButtonControls>(obj::kControlButtonsPanel);
}

void carAI::update() {
    if (!m || !m->Car_1 || !m->Car_2) return;
    targetBall = m->activeTop;
    auto* blue = m->Car_1->getComponent<CarController2D>();
    auto* red = m->Car_2->getComponent<CarController2D>();
    if (!targetBall || !blue || !red || m->_2players) return;
    const CpuLevel level = storedCpuLevel(prefs());
    for (CarPilot& p : pilots_)
        if (p.level() != level) p.setLevel(level);
    if (m->_1player) {
        drive(*blue, Side::Blue, true);
        return;
    }
    drive(*blue, Side::Blue, false);
    drive(*red, Side::Red, false);
}

void carAI::drive(CarController2D& car, Side side, bool onePlayer) {
    CarPilot& pilot = pilots_[side == Side::Blue ? 0 : 1];
    PilotView view = viewFor(*m, side, time().time());
    // Until the car has landed its pilot only watches, and the drive flags stay as they were.
    if (!car.firstHitGround) return pilot.watch(view);
    if (onePlayer) {
        view.defending = Defending && !Attacking;
        view.jumpAnywhere = randJumpNow;
    }
    const PilotCommand cmd = pilot.decide(view, random());
    steer(car, side, cmd.drive);
    if (cmd.jump) pressJump(side);
}

// Writes both flags on every call, so 0 releases both and +1 also clears left.
void carAI::steer(CarController2D& car, Side side, int direction) {
    const bool blue = side == Side::Blue;
    (blue ? car.arac1_sagbutonbasilimi : car.arac2_sagbutonbasilimi) = direction > 0;
    (blue ? car.arac1_solbutonbasilimi : car.arac2_solbutonbasilimi) = direction < 0;
}

void carAI::pressJump(Side side) {
    const bool blue = side == Side::Blue;
    bool& ready = blue ? canAIDoubleJump : canAIDoubleJump2;
    if (!ready) return;
    // Spent before the buttons are looked up, so the cooldown runs even when there are none.
    ready = false;
    findCollaborators();
    if (buttons_) {
        if (blue)
            buttons_->twoplayersBlue_twobuttonsjump();
        else
            buttons_->twoplayersRed_twobuttonsjump();
    }
    if (blue)
        startRoutine("ai_DoubleJumpController", ai_DoubleJumpController());
    else
        startRoutine("ai_DoubleJumpController2", ai_DoubleJumpController2());
}

// The member pointer lets one routine serve both cars; the wait is drawn anew for each press.
eng::Routine carAI::jumpCooldown(bool carAI::*ready) {
    co_await eng::waitSeconds(random().range(kJumpCooldownMin, kJumpCooldownMax));
    this->*ready = true;
}

eng::Routine carAI::attackOrDefending() {
    // With a share of 0.6, a draw of 0.4 attacks and 0.8 defends. The level is read at each draw,
    // so a change of level counts from the next one.
    Attacking = random().value() < pilotLevel(storedCpuLevel(prefs())).attackShare;
    Defending = !Attacking;
    co_await eng::waitSeconds(kAttackDrawSeconds);
    startRoutine("attackOrDefending", attackOrDefending());
}

eng::Routine carAI::randJumper() {
    randJumpNow = random().value() < kRandJumpShare;
    co_await eng::waitSeconds(kRandJumpDrawSeconds);
    startRoutine("randJumper", randJumper());
}

} // namespace game
