// MainScript: the back key and the quit countdown. Each screen registers its own row of the
// back key with the router at its place; the controller keeps the row of the match (the menu's
// rows are the menu's own, menus/).

#include "match/main_script.h"

#include "platform/input/input.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"

#include <string>

namespace game {

void MainScript::registerBackKeyRows() {
    using R = BackKeyRouter::Row;
    // The other screens register their rows themselves: the garage's (customization/), the
    // menu's (menus/), the tournament panels' (career/).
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
