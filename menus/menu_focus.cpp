#include "menus/menu_focus.h"

#include "match/main_script.h"
#include "platform/input/input.h"
#include "scene/contract.h"

namespace game {

void MenuFocus::awake() {
    m = findScript<MainScript>(obj::kMainObj);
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
