// MainScript: the back key and the quit countdown. The rows of the back key are registered
// with the router at their places; the screens that are not built yet keep their open flags
// here and are closed through their handlers in the Ui registry, by name. When such a screen
// comes, it registers its own row at the same place and its row here goes. The menu registers
// its rows itself (the tournament chooser, the garage, the match settings and the quit).

#include "match/main_script.h"

#include "platform/input/input.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"

#include <string>

namespace game {

void MainScript::registerBackKeyRows() {
    auto open = [this](bool MainScript::*flag) { return [this, flag] { return this->*flag; }; };
    // The tournament screens give way to the pause of a one-player match.
    auto openOutsideOnePlayer = [this](bool MainScript::*flag) {
        return [this, flag] { return this->*flag && !_1player; };
    };
    auto call = [this](std::string_view handler) {
        return [this, handler] { ui().call(handler); };
    };
    using R = BackKeyRouter::Row;
    backKeys_.add(R{backkey::kYouCantRestart, open(&MainScript::youcantrestartFlag),
                    call("youCantRestartClose")});
    backKeys_.add(R{backkey::kTournamentSureQuit, open(&MainScript::tournamentSureQuitFlag),
                    call("tournamentSureQuitClose")});
    backKeys_.add(R{backkey::kNeedAmateur, openOutsideOnePlayer(&MainScript::inNeedCompleteAmateur),
                    call("amateurNeedClose")});
    backKeys_.add(R{backkey::kNeedSenior, openOutsideOnePlayer(&MainScript::inNeedCompleteSenior),
                    call("seniorNeedClose")});
    backKeys_.add(R{backkey::kFixture, openOutsideOnePlayer(&MainScript::inFixtureOpenFlag),
                    call("fixturBack")});
    backKeys_.add(R{backkey::kMatch,
                    [this] { return _1player || _2players || _penaltymode || _cpuvscpumode; },
                    [this] { pauseOrResume(); }});
}

void MainScript::handleBackKey() {
    backKeys_.route(input().backPressed(), input().keyDown(eng::Key::Y));
}

void MainScript::pauseOrResume() {
    if (!stoppedFlag && !gameEndFlag && !goalWidgetEnable)
        stopFunction();
    else if (stoppedFlag && !gameEndFlag && !goalWidgetEnable)
        contiuneFunction();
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
