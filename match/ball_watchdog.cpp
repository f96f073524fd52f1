#include "match/ball_watchdog.h"

#include "match/main_script.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "scene/contract.h"

#include <cmath>
#include <string>

namespace game {

void BallWatchdog::start() {
    m = findScript<MainScript>(obj::kMainObj);
}

bool BallWatchdog::watching() const {
    if (!m || !m->activeTop) return false;
    bool playing = m->_1player || m->_2players || m->_cpuvscpumode;
    // Goal and out sequences restart play themselves.
    return playing && m->activeTop->layer() == layer::kLiveBall && m->canGoal && m->canAutTrig &&
           !m->gameEndFlag;
}

bool BallWatchdog::outside(eng::Vec2 p) const {
    return p.x < limits.left || p.x > limits.right || p.y < limits.bottom || p.y > limits.top;
}

bool BallWatchdog::outOfReach(eng::Vec2 p) const {
    // Idle players leave the ball where the kick-off put it: every car can drive there.
    if (std::fabs(p.x - limits.kickOffX) < limits.kickOffReach) return false;
    for (const auto& car : {m->Car_1, m->Car_2})
        if (car && distance(car->position().xy(), p) < limits.carReach) return false;
    return true;
}

/// Stillness is judged by how far the ball wanders, not by its speed, so that a ball bouncing
/// in place on a spot no car can reach counts too.
bool BallWatchdog::stuck(eng::Vec2 p) {
    auto* body = m->activeTop->getComponent<eng::Rigidbody2D>();
    bool wandered = distance(p, stillSpot_) > limits.stillRadius;
    if (stuckFor_ == 0 || wandered) stillSpot_ = p;
    return body && !body->isKinematic() && !wandered && outOfReach(p);
}

void BallWatchdog::update() {
    if (!watching()) {
        outsideFor_ = stuckFor_ = 0;
        return;
    }
    const eng::Vec2 p = m->activeTop->position().xy();
    const double dt = time().deltaTime();
    outsideFor_ = outside(p) ? outsideFor_ + dt : 0;
    stuckFor_ = stuck(p) ? stuckFor_ + dt : 0;
    if (outsideFor_ >= limits.outsideSeconds)
        restart("ball left the pitch");
    else if (stuckFor_ >= limits.stuckSeconds)
        restart("ball out of every car's reach");
}

void BallWatchdog::restart(const char* reason) {
    outsideFor_ = stuckFor_ = 0;
    ++restarts;
    const eng::Vec2 p = m->activeTop->position().xy();
    log(std::string("ball watchdog: ") + reason + " at (" + std::to_string(p.x) + ", " +
        std::to_string(p.y) + "), kick-off");
    if (m->sira_Red)
        m->nextRoundforRed();
    else
        m->nextRoundforBlue();
}

} // namespace game
