#include "menus/menu_focus.h"

#include "match/main_script.h"
#include "platform/input/input.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"

#include <algorithm>
#include <iterator>

namespace game {

namespace {
// The garage's ready buttons and the match settings' start: with the keys, a mode starts with
// Enter, Enter, Enter, and the other buttons are an arrow away.
constexpr std::string_view kWaysOn[] = {obj::k1playerStartButton, obj::k2playersStartButton,
                                        obj::kStartMatchButton};
} // namespace

void MenuFocus::awake() {
    m = findScript<MainScript>(obj::kMainObj);
    navigator.landsFirst = [](const eng::Button& b) {
        return std::ranges::find(kWaysOn, b.gameObject().name()) != std::end(kWaysOn);
    };
}

bool MenuFocus::wanted() const {
    if (!m || m->inSelectCountryOpenFlag) return false;
    const bool playing = m->_1player || m->_2players || m->_penaltymode || m->_cpuvscpumode;
    return !playing || m->stoppedFlag || m->gameEndFlag;
}

void MenuFocus::update() {
    if (wanted()) {
        navigator.update(input(), ui());
        working_ = true;
    } else if (working_) {
        navigator.stop(input());
        working_ = false;
    }
}

void MenuFocus::onDisable() {
    navigator.stop(input());
    working_ = false;
}

} // namespace game
