/*
 * Reacts when the ball in play leaves the trigger area, provided a one or two player match is on
 * and goals still count.
 */
#include "match/not_goal_detect.h"

#include "field/effect_controller_ball.h"
#include "match/main_script.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "scene/contract.h"

namespace game {

void notGoalDetect::start() {
    m = findScript<MainScript>(obj::kMainObj);
    if (!m) log("notGoalDetect: no MainScript on MainObj");
}

void notGoalDetect::onTriggerExit(eng::Collider2D& other) {
    if (!m || !(m->_1player || m->_2players) || !m->canGoal) return;
    eng::Rigidbody2D* body = other.attachedRigidbody();
    // A collider's rigid body may sit on another object, so the body's object is compared with the
    // ball when there is one.
    const eng::GameObject& leaving = body ? body->gameObject() : other.gameObject();
    if (&leaving != m->activeTop.get()) return;
    if (auto* fx = findScript<effectControllerBall>(obj::kEffectSourceBall)) fx->PlayGolKacma();
}

} // namespace game
