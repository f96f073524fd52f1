#include "match/goal_script.h"

#include "match/main_script.h"
#include "platform/physics/collider.h"
#include "vehicles/player_ai.h"

namespace game {

void goalScript::start() {
    if (eng::GameObject* main = find("MainObj")) m = main->getComponent<MainScript>();
    if (!m) log("goalScript: no MainScript on MainObj");
}

void goalScript::onTriggerEnter(eng::Collider2D& other) {
    if (!m) return;
    const eng::GameObject& area = other.gameObject();
    // The ball in the Red goal is a Blue goal, and the other way round.
    bool redGoal = area.compareTag("redGoalTrigger"), blueGoal = area.compareTag("blueGoalTrigger");
    if (gameObject().layer() == kLiveBallLayer && (redGoal || blueGoal) && m->canGoal &&
        !m->gameEndFlag && m->canAutTrig) {
        if (redGoal)
            m->startRoutine("blueGoal_InFunction", m->blueGoal_InFunction());
        else
            m->startRoutine("redGoal_InFunction", m->redGoal_InFunction());
        startRoutine("externalFactorChanger", externalFactorChanger());
        m->goalFlagChangerTrigger();
    }

    bool redOut = area.compareTag("redAutTrigger"), blueOut = area.compareTag("blueAutTrigger");
    if ((redOut || blueOut) && m->canAutTrig && m->canGoal) {
        if (redOut)
            m->startRoutine("redAut_InFunction", m->redAut_InFunction());
        else
            m->startRoutine("blueAut_InFunction", m->blueAut_InFunction());
        m->autFlagChangerTrigger();
    }
}

eng::Routine goalScript::externalFactorChanger() {
    setKickDriverGate(false);
    co_await eng::waitSeconds(kKickDriverPause);
    setKickDriverGate(true);
}

void goalScript::setKickDriverGate(bool open) {
    eng::GameObject* plugins = find("PluginDeposu");
    if (auto* driver = plugins ? plugins->getComponent<Player_AI>() : nullptr)
        driver->canJumpNow_ExternalFactor = open;
}

} // namespace game
