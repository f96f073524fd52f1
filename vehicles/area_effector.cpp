/*
 * Filters trigger entries by object name, side and state, then starts that side's rest routine and
 * brakes the ball.
 */
#include "vehicles/area_effector.h"

#include "match/main_script.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "scene/contract.h"

namespace game {

void areaEffector::awake() {
    m = findScript<MainScript>(obj::kMainObj);
}

void areaEffector::start() {
    rightEffect = leftEffect = true;
    rightFirstHit_inNewRound = leftFirstHit_inNewRound = false;
}

void areaEffector::onTriggerEnter(eng::Collider2D& other) {
    const std::string& own = gameObject().name();
    const bool right = own == obj::kAreaEffectorRight;
    if ((!right && own != obj::kAreaEffectorLeft) || other.gameObject().name() != obj::kTop) return;
    // Tested before the first-hit flag, so an entry during the rest neither slows the ball nor
    // arms the damper.
    if (!(right ? rightEffect : leftEffect)) return;
    bool& firstHit = right ? rightFirstHit_inNewRound : leftFirstHit_inNewRound;
    if (!firstHit) {
        firstHit = true;
        return;
    }
    if (right)
        startRoutine("rightHit", rightHit());
    else
        startRoutine("leftHit", leftHit());
    slowBall();
}

void areaEffector::slowBall() {
    // The ball slowed is the controller's activeTop, not the object that entered; with no
    // controller or ball, nothing is slowed.
    eng::GameObject* ball = m ? m->activeTop.get() : nullptr;
    // Both axes shrink alike, keeping the direction: (18, -7.2) becomes (5, -2).
    if (auto* body = ball ? ball->getComponent<eng::Rigidbody2D>() : nullptr)
        body->setVelocity(body->velocity() / kSlowDown);
}

eng::Routine areaEffector::rest(bool areaEffector::*effect) {
    this->*effect = false;
    co_await eng::waitSeconds(kRestSeconds);
    this->*effect = true;
}

} // namespace game
