// MainScript: the back key and the quit countdown. The rows of the back key are registered
// with the router at their places; the screens that are not built yet keep their open flags
// here and are closed through their handlers in the Ui registry, by name. When such a screen
// comes, it registers its own row at the same place and its row here goes.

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
    auto open = [this](bool MainScript::*flag) { return [this, flag] { return this->*flag; }; };
    auto call = [this](std::string_view handler) {
        return [this, handler] { ui().call(handler); };
    };
    using R = BackKeyRouter::Row;
    backKeys_.add(R{backkey::kCustomize, open(&MainScript::redCostimizeEnable),
                    call("closeCustomize"), call("successcloseCustomize")});
    backKeys_.add(R{backkey::kMatchSettings, open(&MainScript::matchSettingsEnable),
                    [this] { backToCustomizeStart(); }});
    backKeys_.add(R{backkey::kMatch,
                    [this] { return _1player || _2players || _penaltymode || _cpuvscpumode; },
                    [this] { pauseOrResume(); }});
    backKeys_.add(R{backkey::kMenu, [] { return true; }, [this] { quitFromMenu(); }});
}

void MainScript::handleBackKey() {
    backKeys_.route(input().backPressed(), input().keyDown(eng::Key::Y));
}

void MainScript::backToCustomizeStart() {
    ui().call("MatchSettingsPanelPanelOut");
    int panel = prefs().getInt(keys::siraCustomizePanel);
    if (panel == 0 || panel == 1) ui().call("onePlayerStart");
    if (panel == 2 || panel == 3) ui().call("twoPlayerStart");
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
