#include "vehicles/car_ai.h"

#include "match/main_script.h"
#include "platform/core/random.h"
#include "scene/contract.h"
#include "vehicles/car_controller_2d.h"
#include "vehicles/player_button_controls.h"

#include <cmath>

namespace game {

namespace {

constexpr float kAttackShare = 0.7f;
constexpr double kAttackDrawSeconds = 5;
constexpr float kRandJumpShare = 0.5f;
constexpr double kRandJumpDrawSeconds = 10;
constexpr float kJumpCooldownMin = 0.1f, kJumpCooldownMax = 0.25f;

} // namespace

void carAI::awake() {
    findCollaborators();
}

void carAI::start() {
    findCollaborators();
    if (!m) log("carAI: no MainScript on MainObj");
    startRoutine("attackOrDefending", attackOrDefending());
    startRoutine("randJumper", randJumper());
}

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
    if (m->_1player) {
        onePlayerDrive(*m->Car_1, *blue);
        return;
    }
    chaseAndJump(*m->Car_1, *blue, Side::Blue);
    chaseAndJump(*m->Car_2, *red, Side::Red);
}

void carAI::onePlayerDrive(eng::GameObject& blue, CarController2D& car) {
    if (!car.firstHitGround) return;
    const int toward = towardBall(blue);
    if (Attacking && !Defending) steer(car, Side::Blue, toward);
    if (Defending && !Attacking) steer(car, Side::Blue, -toward);
    if ((near(blue) || randJumpNow) && under(blue)) pressJump(Side::Blue);
}

void carAI::chaseAndJump(eng::GameObject& carObj, CarController2D& car, Side side) {
    if (!car.firstHitGround) return;
    steer(car, side, towardBall(carObj));
    if (near(carObj) && under(carObj)) pressJump(side);
}

void carAI::steer(CarController2D& car, Side side, int direction) {
    const bool blue = side == Side::Blue;
    (blue ? car.arac1_sagbutonbasilimi : car.arac2_sagbutonbasilimi) = direction > 0;
    (blue ? car.arac1_solbutonbasilimi : car.arac2_solbutonbasilimi) = direction < 0;
}

int carAI::towardBall(const eng::GameObject& car) const {
    const float ball = targetBall->position().x, x = car.position().x;
    return ball > x ? 1 : (ball < x ? -1 : 0);
}

bool carAI::near(const eng::GameObject& car) const {
    return std::fabs(targetBall->position().x - car.position().x) <= kNearDistance;
}

bool carAI::under(const eng::GameObject& car) const {
    return car.position().y < targetBall->position().y;
}

void carAI::pressJump(Side side) {
    const bool blue = side == Side::Blue;
    bool& ready = blue ? canAIDoubleJump : canAIDoubleJump2;
    if (!ready) return;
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

eng::Routine carAI::jumpCooldown(bool carAI::*ready) {
    co_await eng::waitSeconds(random().range(kJumpCooldownMin, kJumpCooldownMax));
    this->*ready = true;
}

eng::Routine carAI::attackOrDefending() {
    Attacking = random().value() < kAttackShare;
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
