// MainScript: the back key. The rows below are tested top to bottom every frame; the first
// whose condition holds owns the key, and its action runs when the key went down this frame.
// Panels of other screens are closed through their handlers in the Ui registry, by name.

#include "match/main_script.h"

#include "match/pref_keys.h"
#include "platform/core/app.h"
#include "platform/input/input.h"
#include "platform/store/prefs.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"

#include <array>
#include <string>

namespace game {

namespace {

using Condition = bool (*)(const MainScript&);
using Action = void (*)(MainScript&);

struct BackKeyRow {
    Condition holds;
    /// Handler called on the back key, unless the row has its own action.
    std::string_view handler;
    Action action = nullptr;
    /// Handler called on the confirm key (Y) while the row owns the frame.
    std::string_view confirmHandler = {};
};

void backToCustomizeStart(MainScript& m) {
    m.ui().call("MatchSettingsPanelPanelOut");
    int panel = m.prefs().getInt(keys::siraCustomizePanel);
    if (panel == 0 || panel == 1) m.ui().call("onePlayerStart");
    if (panel == 2 || panel == 3) m.ui().call("twoPlayerStart");
}

void pauseOrResume(MainScript& m) {
    if (!m.stoppedFlag && !m.gameEndFlag && !m.goalWidgetEnable)
        m.stopFunction();
    else if (m.stoppedFlag && !m.gameEndFlag && !m.goalWidgetEnable)
        m.contiuneFunction();
}

void quitFromMenu(MainScript& m) {
    if (!m.quitFlag && m.escCanClickable) {
        if (eng::GameObject* counter = m.find(obj::kQuitTimerCounter))
            if (auto* label = counter->getComponent<eng::Label>()) label->text = std::string("3");
        m.startRoutine("quitFunction", m.quitFunction());
    } else if (m.quitFlag) {
        m.app().quit();
    }
}

bool inMatch(const MainScript& m) {
    return m._1player || m._2players || m._penaltymode || m._cpuvscpumode;
}

const std::array<BackKeyRow, 24> kBackKeyRows = {{
    {[](const MainScript& m) { return m.firstRegistertoMultiplayer; }, "firstRegisterClose"},
    {[](const MainScript& m) { return m.inClickGoldOpenFlag; }, "inGoldPanelClose"},
    {[](const MainScript& m) { return m.insufficientGoldFormOpenFlag; }, "insuffGold_formClose"},
    {[](const MainScript& m) { return m.insufficientGoldOpenFlag; }, "insuffGoldClose"},
    {[](const MainScript& m) { return m.dailyRewardOpenFlag && m.dailyRewardcanClosable; },
     "closeDailyFull"},
    {[](const MainScript& m) { return m.youcantrestartFlag; }, "youCantRestartClose"},
    {[](const MainScript& m) { return m.tournamentSureQuitFlag; }, "tournamentSureQuitClose"},
    {[](const MainScript& m) { return m.inNeedCompleteAmateur && !m._1player; },
     "amateurNeedClose"},
    {[](const MainScript& m) { return m.inNeedCompleteSenior && !m._1player; }, "seniorNeedClose"},
    {[](const MainScript& m) { return m.inFixtureOpenFlag && !m._1player; }, "fixturBack"},
    {[](const MainScript& m) { return m.inSelectCountryOpenFlag && !m._1player; },
     "chooseCountryClose"},
    {[](const MainScript& m) { return m.tournamentOpenFlag && !m._1player; },
     "closeTournamentModeScreen"},
    {[](const MainScript& m) { return m.redCostimizeEnable; }, "closeCustomize", nullptr,
     "successcloseCustomize"},
    {[](const MainScript& m) { return m.matchSettingsEnable; }, {}, backToCustomizeStart},
    {[](const MainScript& m) { return m.settingsOpenFlag; }, "settingsMenuOut"},
    {[](const MainScript& m) { return m.multiplayerOpenFlag; }, "MuliplayerMenuOut"},
    {[](const MainScript& m) { return m.connectionErrorOpenFlag; },
     {},
     [](MainScript& m) { m.app().reloadScene(); }},
    {[](const MainScript& m) { return m.firstconnectionErrorOpenFlag; },
     "firstconnectionErrorFirstOut"},
    {[](const MainScript& m) { return m.serverErrorOccurred; }, "serverErrorOccurredFirstOut"},
    {[](const MainScript& m) { return m.joinRoomFlag; }, "openRoomsButtonOut"},
    {[](const MainScript& m) { return m.areyousureexitPanel; }, "areyousureexitButtonOut"},
    {[](const MainScript& m) { return m.inBigLeaderBoardFlag; }, "openBigLeaderBoardButtonOut"},
    {inMatch, {}, pauseOrResume},
    {[](const MainScript&) { return true; }, {}, quitFromMenu},
}};

} // namespace

void MainScript::handleBackKey() {
    for (const BackKeyRow& row : kBackKeyRows) {
        if (!row.holds(*this)) continue;
        if (input().backPressed()) {
            if (row.action)
                row.action(*this);
            else
                ui().call(row.handler);
        }
        if (!row.confirmHandler.empty() && input().keyDown(eng::Key::Y))
            ui().call(row.confirmHandler);
        return;
    }
}

// ---- Quit countdown --------------------------------------------------------------------

eng::Routine MainScript::quitFunction() {
    fadeNamed(obj::kQuitPanel, 1, 0.3f);
    quitFlag = true;
    co_await eng::waitSeconds(1.4);
    setLabelText(obj::kQuitTimerCounter, "2");
    co_await eng::waitSeconds(2);
    setLabelText(obj::kQuitTimerCounter, "1");
    co_await eng::waitSeconds(2);
    setLabelText(obj::kQuitTimerCounter, "0");
    co_await eng::waitSeconds(1);
    quitFlag = false;
    fadeNamed(obj::kQuitPanel, 0, 0.35f);
}

void MainScript::quitBackFunction() {
    stopRoutines("quitFunction");
    fadeNamed(obj::kQuitPanel, 0, 0.3f);
    quitFlag = false;
}

} // namespace game
