#include "vehicles/area_effector.h"

#include "match/main_script.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace game {

namespace {
constexpr const char* kBallName = "Top";
}

void areaEffector::awake() {
    if (eng::GameObject* mainObj = find("MainObj")) m = mainObj->getComponent<MainScript>();
}

void areaEffector::start() {
    rightEffect = leftEffect = true;
    rightFirstHit_inNewRound = leftFirstHit_inNewRound = false;
}

void areaEffector::onTriggerEnter(eng::Collider2D& other) {
    const std::string& own = gameObject().name();
    const bool right = own == kRightName;
    if ((!right && own != kLeftName) || other.gameObject().name() != kBallName) return;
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
    eng::GameObject* ball = m ? m->activeTop.get() : nullptr;
    if (auto* body = ball ? ball->getComponent<eng::Rigidbody2D>() : nullptr)
        body->setVelocity(body->velocity() / kSlowDown);
}

eng::Routine areaEffector::rest(bool areaEffector::*effect) {
    this->*effect = false;
    co_await eng::waitSeconds(kRestSeconds);
    this->*effect = true;
}

} // namespace game
