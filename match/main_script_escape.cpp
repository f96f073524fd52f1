// MainScript: the back key and the quit countdown. Each screen registers its own row of the
// back key with the router at its place; the controller keeps the rows of the match and the
// menu.

#include "match/main_script.h"

#include "match/pref_keys.h"
#include "platform/core/app.h"
#include "platform/input/input.h"
#include "platform/store/prefs.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"

#include <string>

namespace game {

void MainScript::registerBackKeyRows() {
    using R = BackKeyRouter::Row;
    // The garage's and the match settings' rows (kCustomize, kMatchSettings) are the garage's
    // own (customization/), the tournament panels' the tournaments' (career/).
    backKeys_.add(R{backkey::kMatch,
                    [this] { return _1player || _2players || _penaltymode || _cpuvscpumode; },
                    [this] { pauseOrResume(); }});
    backKeys_.add(R{backkey::kMenu, [] { return true; }, [this] { quitFromMenu(); }});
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

void MainScript::quitFromMenu() {
    if (!quitFlag && escCanClickable) {
        if (eng::GameObject* counter = find(obj::kQuitTimerCounter))
            if (auto* label = counter->getComponent<eng::Label>()) label->text = std::string("3");
        startRoutine("quitFunction", quitFunction());
    } else if (quitFlag) {
        app().quit();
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
