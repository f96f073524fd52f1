#include "menus/main_menu_script.h"

#include "customization/customization.h"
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
    /// The menu's own name for opening the garage of this flow, which the match settings'
    /// back key calls.
    std::string_view opener;
    const char* mode;
    /// The garage's flow: "1" one player, "2" two cars; and the tab it opens on.
    const char* startStatus;
    int customizePanel;
};
constexpr StartButton kStartButtons[] = {
    {handler::kQuickStartOnePlayer, "onePlayerStart", "1p", "1", 0},
    {handler::kQuickStartTwoPlayers, "twoPlayerStart", "2p", "2", 2},
    {handler::kQuickStartCpuVsCpu, "cpuvscpuPlayerStart", "cpu", "2", 2},
};

} // namespace

void MainMenuScript::awake() {
    // Until the menu's screens come, each start button leads through the garage and the match
    // settings: ready confirms the garage and brings in the settings, start plays the flow's
    // mode with the equipped cars.
    for (const StartButton& b : kStartButtons) {
        ui().registerHandler(
            std::string(b.handler), [this, &b] { openGarage(b.mode); }, *this);
        // Back from the match settings, a two-car flow keeps its mode (computer or people).
        ui().registerHandler(
            std::string(b.opener),
            [this, &b] {
                openGarage(b.mode == std::string_view("2p") && pendingMode_ == "cpu" ? "cpu"
                                                                                     : b.mode);
            },
            *this);
    }
    ui().registerHandler(
        std::string(handler::kReadyToGoMatchSettingsScreen),
        [this] {
            if (auto* c = garage()) {
                c->successcloseCustomize();
                c->MatchSettingsPanelPanelIn();
            }
        },
        *this);
    ui().registerHandler(
        std::string(handler::kStartAfterMatchSettings),
        [this] {
            auto* c = garage();
            if (!c || !m || !m->matchSettingsEnable) return;
            c->MatchSettingsPanelPanelOut();
            startMatch(pendingMode_);
        },
        *this);
}

void MainMenuScript::start() {
    m = findScript<MainScript>(obj::kMainObj);
}

bool MainMenuScript::matchRunning() const {
    return m && (m->_1player || m->_2players || m->_penaltymode || m->_cpuvscpumode);
}

Customization* MainMenuScript::garage() const {
    return m ? m->gameObject().getComponent<Customization>() : nullptr;
}

void MainMenuScript::openGarage(std::string_view mode) {
    auto* c = garage();
    if (matchRunning() || !c) return;
    for (const StartButton& b : kStartButtons) {
        if (b.mode != mode) continue;
        pendingMode_ = b.mode;
        c->currentStartStatus = b.startStatus;
        prefs().setInt(keys::siraCustomizePanel, b.customizePanel);
    }
    // The garage browses from the equipped items.
    for (const Customization::Slot& s : c->slots)
        prefs().setInt(s.browsedKey, prefs().getInt(s.equippedKey));
    c->openCustomize();
}

void MainMenuScript::startMatch(std::string_view mode) {
    if (matchRunning() || !quickStart(engine(), mode)) return;
    for (const StartButton& b : kStartButtons)
        if (b.mode == mode) prefs().setInt(keys::siraCustomizePanel, b.customizePanel);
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
