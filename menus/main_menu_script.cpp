#include "menus/main_menu_script.h"

#include "match/main_script.h"
#include "match/pref_keys.h"
#include "match/quick_start.h"
#include "platform/core/scene.h"
#include "platform/store/prefs.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"

#include <string>

namespace game {

namespace {

struct StartButton {
    std::string_view handler;
    const char* mode;
    /// The customization step the menu's own flow leaves behind for this mode, by which a
    /// rematch names the sides; -1 leaves it.
    int customizePanel;
};
constexpr StartButton kStartButtons[] = {
    {handler::kQuickStartOnePlayer, "1p", 0},
    {handler::kQuickStartTwoPlayers, "2p", 2},
    {handler::kQuickStartCpuVsCpu, "cpu", -1},
};

} // namespace

void MainMenuScript::awake() {
    for (const StartButton& b : kStartButtons)
        ui().registerHandler(
            std::string(b.handler), [this, mode = b.mode] { startMatch(mode); }, *this);
}

void MainMenuScript::start() {
    m = findScript<MainScript>(obj::kMainObj);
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
    // A menu faded out behind a match catches no touches, nor one under an open panel (the
    // back key then belongs to the panel, not to the menu's quit countdown).
    bool panelOpen = m && m->backKeys().owner() != backkey::kMenu;
    bool shown = look && look->alpha() > 0 && !running && !panelOpen;
    if (buttonsSeen_ != scene().hierarchyVersion()) {
        buttons_.clear();
        gameObject().getComponentsInChildren(buttons_);
        buttonsSeen_ = scene().hierarchyVersion();
    }
    for (eng::Button* b : buttons_) b->interactable = shown;
}

} // namespace game
