/*
 * Turns the ball's trigger contacts into goals and outs. start looks up the match controller, and
 * without it contacts are ignored. onTriggerEnter tells the area by its tag, starts the
 * controller's matching routine and then triggers its flag changer. A goal also closes the kick
 * driver's jump gate for kKickDriverPause seconds.
 */
#include "match/goal_script.h"

#include "characters/player_ai.h"
#include "match/main_script.h"
#include "platform/physics/collider.h"
#include "scene/contract.h"

namespace game {

void goalScript::start() {
    m = findScript<MainScript>(obj::kMainObj);
    if (!m) log("goalScript: no MainScript on MainObj");
}

void goalScript::onTriggerEnter(eng::Collider2D& other) {
    if (!m) return;
    const eng::GameObject& area = other.gameObject();
    // The ball in the Red goal is a Blue goal, and the other way round.
    bool redGoal = area.compareTag(tag::kRedGoalTrigger);
    bool blueGoal = area.compareTag(tag::kBlueGoalTrigger);
    // Goals and outs test both flags, so either one being down blocks both kinds of score.
    if (gameObject().layer() == layer::kLiveBall && (redGoal || blueGoal) && m->canGoal &&
        !m->gameEndFlag && m->canAutTrig) {
        if (redGoal)
            m->startRoutine(routine::kBlueGoalIn, m->blueGoal_InFunction());
        else
            m->startRoutine(routine::kRedGoalIn, m->redGoal_InFunction());
        startRoutine("externalFactorChanger", externalFactorChanger());
        m->goalFlagChangerTrigger();
    }

    bool redOut = area.compareTag(tag::kRedAutTrigger);
    bool blueOut = area.compareTag(tag::kBlueAutTrigger);
    // Outs, like goals, count only for the live ball of a match not yet decided.
    if ((redOut || blueOut) && gameObject().layer() == layer::kLiveBall && m->canAutTrig &&
        m->canGoal && !m->gameEndFlag) {
        // Unlike goals, an out keeps its area's colour: the Red area starts the Red routine.
        if (redOut)
            m->startRoutine(routine::kRedAutIn, m->redAut_InFunction());
        else
            m->startRoutine(routine::kBlueAutIn, m->blueAut_InFunction());
        m->autFlagChangerTrigger();
    }
}

eng::Routine goalScript::externalFactorChanger() {
    setKickDriverGate(false);
    co_await eng::waitSeconds(kKickDriverPause);
    setKickDriverGate(true);
}

// Looks the driver up on each call; without one, nothing happens.
void goalScript::setKickDriverGate(bool open) {
    if (auto* driver = findScript<Player_AI>(obj::kPluginDeposu))
        driver->canJumpNow_ExternalFactor = open;
}

} // namespace game
