#include "match/exhibition_drivers.h"

#include "match/main_script.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "vehicles/car_ai.h"
#include "vehicles/car_controller_2d.h"
#include "vehicles/player_button_controls.h"

#include <cmath>
#include <string>

namespace game {

// ---- The scripted average person ---------------------------------------------------------

void ExhibitionChaser::awake() {
    m = findScript<MainScript>("MainObj");
    buttons_ = findScript<PlayerButtonControls>("ControlButtonsPanel");
}

ExhibitionChaser::Intent ExhibitionChaser::decide(double now) const {
    Intent intent;
    intent.at = now;
    if (!m || !m->Car_2 || !m->activeTop) return intent;
    // The ball frozen for a kick-off: wait for it to drop, as a person waits for the whistle.
    const auto* ballBody = m->activeTop->getComponent<eng::Rigidbody2D>();
    if (ballBody && ballBody->isKinematic()) return intent;
    const eng::Vec3 ball = m->activeTop->position(), car = m->Car_2->position();
    const auto* c = m->Car_2->getComponent<CarController2D>();
    float tilt = std::fmod(m->Car_2->rotation(), 360.0f);
    if (tilt > 180) tilt -= 360;
    if (tilt < -180) tilt += 360;
    if (c && !c->anyWheelGrounded() && std::fabs(tilt) > kLevelTilt) {
        // In the air and tipping: the right button turns the car clockwise.
        intent.direction = tilt > 0 ? 1 : -1;
        return intent;
    }
    const float dx = ball.x - car.x;
    if (std::fabs(dx) > kDeadBand) intent.direction = dx > 0 ? 1 : -1;
    intent.jump = std::fabs(dx) <= kNearDistance && ball.y > car.y && ball.y < car.y + kJumpReach;
    // The ball between the car and its own goal (Red defends +x): hop over it on the way back.
    const bool wrongSide = dx > 0;
    intent.jump = intent.jump || (wrongSide && dx < kHopDistance && ball.y < car.y + kLowBall);
    return intent;
}

void ExhibitionChaser::update() {
    if (!m || !buttons_) return;
    const double now = time().time();
    seen_.push_back(decide(now));
    // Act on the newest intent that is at least a reaction time old.
    const Intent* acting = nullptr;
    while (seen_.size() > 1 && seen_[1].at <= now - kReactionSeconds) seen_.pop_front();
    if (seen_.front().at <= now - kReactionSeconds) acting = &seen_.front();
    if (!acting) return;
    if (auto* car = m->Car_2 ? m->Car_2->getComponent<CarController2D>() : nullptr)
        holdRedButtons(*buttons_, *car, acting->direction);
    if (acting->jump && now - lastPress_ >= kSecondPressSeconds) {
        lastPress_ = now;
        buttons_->oneplayersRed_twobuttonsjump();
    }
}

void holdRedButtons(PlayerButtonControls& buttons, const CarController2D& car, int direction) {
    const bool left = direction < 0;
    const bool right = direction > 0;
    // Red's first drive button drives toward the Blue goal (left), the second to the right.
    if (car.arac2_solbutonbasilimi != left)
        left ? buttons.oneplayerRed_twobuttonsmode1KickHold()
             : buttons.oneplayerRed_twobuttonsmode1KickRelease();
    if (car.arac2_sagbutonbasilimi != right)
        right ? buttons.oneplayerRed_twobuttonsmode2KickHold()
              : buttons.oneplayerRed_twobuttonsmode2KickRelease();
}

// ---- The computer for Red ----------------------------------------------------------------

ExhibitionRedPilot::ExhibitionRedPilot() : pilot_(Side::Red, CpuLevel::Normal) {}

void ExhibitionRedPilot::awake() {
    m = findScript<MainScript>("MainObj");
    buttons_ = findScript<PlayerButtonControls>("ControlButtonsPanel");
}

void ExhibitionRedPilot::update() {
    if (!m || !buttons_ || !m->Car_1 || !m->Car_2 || !m->activeTop) return;
    auto* car = m->Car_2->getComponent<CarController2D>();
    // As the computer driver does: a car waits for its wheels after a reset.
    if (!car || !car->firstHitGround) return;
    const double now = time().time();
    const PilotCommand cmd = pilot_.decide(carAI::viewFor(*m, Side::Red, now), random());
    holdRedButtons(*buttons_, *car, cmd.drive);
    if (cmd.jump && now - lastPress_ >= kJumpCooldown) {
        lastPress_ = now;
        buttons_->oneplayersRed_twobuttonsjump();
    }
}

} // namespace game
