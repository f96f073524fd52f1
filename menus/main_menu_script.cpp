#include "menus/main_menu_script.h"

#include "match/main_script.h"
#include "match/pref_keys.h"
#include "match/quick_start.h"
#include "platform/core/scene.h"
#include "platform/store/prefs.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"

#include <string>

namespace game {

namespace {

struct StartButton {
    const char* handler;
    const char* mode;
    /// The customization step the menu's own flow leaves behind for this mode, by which a
    /// rematch names the sides; -1 leaves it.
    int customizePanel;
};
constexpr StartButton kStartButtons[] = {
    {"quickStartOnePlayer", "1p", 0},
    {"quickStartTwoPlayers", "2p", 2},
    {"quickStartCpuVsCpu", "cpu", -1},
};

} // namespace

void MainMenuScript::awake() {
    for (const StartButton& b : kStartButtons)
        ui().registerHandler(
            b.handler, [this, mode = b.mode] { startMatch(mode); }, *this);
}

void MainMenuScript::start() {
    if (eng::GameObject* main = find("MainObj")) m = main->getComponent<MainScript>();
}

bool MainMenuScript::matchRunning() const {
    return m && (m->_1player || m->_2players || m->_penaltymode || m->_cpuvscpumode);
}

void MainMenuScript::startMatch(std::string_view mode) {
    if (matchRunning() || !quickStart(engine(), mode)) return;
    for (const StartButton& b : kStartButtons)
        if (b.mode == mode && b.customizePanel >= 0)
            prefs().setInt(keys::siraCustomizePanel, b.customizePanel);
}

void MainMenuScript::arrowActivatorTrig(int team) {
    log("arrowActivatorTrig " + std::to_string(team) + ": no control arrows yet");
}

void MainMenuScript::update() {
    // Whoever started the match (these buttons or the command line), the menu makes way.
    auto* look = gameObject().getComponent<eng::Widget>();
    bool running = matchRunning();
    if (running && !matchWasRunning_ && look) tweens().fade(*look, 0, kMenuFade);
    matchWasRunning_ = running;
    // A menu faded out behind a match catches no touches.
    bool shown = look && look->alpha() > 0 && !running;
    if (buttonsSeen_ != scene().hierarchyVersion()) {
        buttons_.clear();
        gameObject().getComponentsInChildren(buttons_);
        buttonsSeen_ = scene().hierarchyVersion();
    }
    for (eng::Button* b : buttons_) b->interactable = shown;
}

} // namespace game
