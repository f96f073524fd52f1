// MainScript: the ten control-button layouts of "ControlButtonsPanel", each faded in or out
// over 0.1 s by its own In / Out pair. A layout is active only while it is shown, so that the
// buttons of a hidden layout catch neither touches nor the keys bound to them.

#include "match/main_script.h"

#include "match/pref_keys.h"
#include "platform/store/prefs.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"

#include <array>
#include <string>

namespace game {

namespace {

// Each In and Out handler passes a layout's name and a target alpha, 1 or 0, to fadeLayout, which
// finds the object in the scene and tweens its Widget. A fade-in switches the object on before the
// tween starts; a fade-out switches it off only when the tween completes. Nothing here records
// which layout is showing, and showing one does not hide another. The caller must therefore run
// the matching Out, or allControlPanelsOut, before the next In.
constexpr float kLayoutFade = 0.1f;

constexpr std::string_view kOnePlayerOneButton = "onePlayer_oneButtonMode";
constexpr std::string_view kOnePlayerTwoButtons = "onePlayer_twoButtonsMode";
constexpr std::string_view kTwoPlayersOneButton = "twoPlayers_oneButtonMode";
constexpr std::string_view kTwoPlayersTwoButtons = "twoPlayers_TwoButtonsMode";
constexpr std::string_view kCpuVsCpu = "cpuvscpuModeButtons";
constexpr std::string_view kPenaltyOneButton = "penaltyMode_oneButtonMode";
constexpr std::string_view kMultiRedOneButton = "multiplayer_RedoneButtonMode";
constexpr std::string_view kMultiRedTwoButtons = "multiplayer_RedtwoButtonsMode";
constexpr std::string_view kMultiBlueOneButton = "multiplayer_BlueoneButtonMode";
constexpr std::string_view kMultiBlueTwoButtons = "multiplayer_BluetwoButtonsMode";

// allControlPanelsOut walks this list, so a layout left out of it would stay on screen and keep
// taking input when the rest are faded out.
constexpr std::array kAllLayouts = {
    kOnePlayerOneButton, kOnePlayerTwoButtons, kTwoPlayersOneButton, kTwoPlayersTwoButtons,
    kCpuVsCpu,           kPenaltyOneButton,    kMultiRedOneButton,   kMultiRedTwoButtons,
    kMultiBlueOneButton, kMultiBlueTwoButtons};

} // namespace

// The sign of alpha decides more than the fade: above 0 the layout is also activated, at 0 or
// below it is also deactivated at the end.
void MainScript::fadeLayout(std::string_view panel, float alpha) {
    eng::GameObject* controls = find(obj::kControlButtonsPanel);
    // Each lookup passes null on, so a missing panel, layout or Widget all end at the one log line
    // and nothing is changed.
    eng::GameObject* layout = controls ? controls->findChild(panel) : nullptr;
    auto* look = layout ? layout->getComponent<eng::Widget>() : nullptr;
    if (!look) return log("no control layout " + std::string(panel));
    if (alpha > 0) layout->setActive(true);
    eng::Tween fade = tweens().fade(*look, alpha, kLayoutFade);
    // A fade-in started meanwhile replaces this tween, and with it the deactivation.
    if (alpha <= 0)
        fade.onComplete([hidden = eng::Ref<eng::GameObject>(layout)] {
            // The layout can be destroyed during the 0.1 s of the fade, so the callback holds a
            // Ref and tests it instead of keeping a raw pointer.
            if (hidden) hidden->setActive(false);
        });
}

void MainScript::oneplayer_onebuttonIn() {
    // The only In with a condition: a non-zero isMultiplayer in the store keeps this layout
    // hidden. Its Out has no such test, so it can be faded out in either case.
    if (prefs().getInt(keys::isMultiplayer) != 0) return;
    fadeLayout(kOnePlayerOneButton, 1);
}
void MainScript::oneplayer_onebuttonOut() {
    fadeLayout(kOnePlayerOneButton, 0);
}
void MainScript::oneplayer_twobuttonsIn() {
    fadeLayout(kOnePlayerTwoButtons, 1);
}
void MainScript::oneplayer_twobuttonsOut() {
    fadeLayout(kOnePlayerTwoButtons, 0);
}
void MainScript::twoplayers_onebuttonIn() {
    fadeLayout(kTwoPlayersOneButton, 1);
}
void MainScript::twoplayers_onebuttonOut() {
    fadeLayout(kTwoPlayersOneButton, 0);
}
void MainScript::twoplayers_twobuttonsIn() {
    fadeLayout(kTwoPlayersTwoButtons, 1);
}
void MainScript::twoplayers_twobuttonsOut() {
    fadeLayout(kTwoPlayersTwoButtons, 0);
}
void MainScript::penaltyMode_oneButtonIn() {
    fadeLayout(kPenaltyOneButton, 1);
}
void MainScript::penaltyMode_oneButtonOut() {
    fadeLayout(kPenaltyOneButton, 0);
}
void MainScript::cpuvscpuIn() {
    fadeLayout(kCpuVsCpu, 1);
}
void MainScript::cpuvscpuOut() {
    fadeLayout(kCpuVsCpu, 0);
}
void MainScript::multiplayer_red_onebuttonIn() {
    fadeLayout(kMultiRedOneButton, 1);
}
void MainScript::multiplayer_red_onebuttonOut() {
    fadeLayout(kMultiRedOneButton, 0);
}
void MainScript::multiplayer_red_twobuttonsIn() {
    fadeLayout(kMultiRedTwoButtons, 1);
}
void MainScript::multiplayer_red_twobuttonsOut() {
    fadeLayout(kMultiRedTwoButtons, 0);
}
void MainScript::multiplayer_blue_onebuttonIn() {
    fadeLayout(kMultiBlueOneButton, 1);
}
void MainScript::multiplayer_blue_onebuttonOut() {
    fadeLayout(kMultiBlueOneButton, 0);
}
void MainScript::multiplayer_blue_twobuttonsIn() {
    fadeLayout(kMultiBlueTwoButtons, 1);
}
void MainScript::multiplayer_blue_twobuttonsOut() {
    fadeLayout(kMultiBlueTwoButtons, 0);
}

// Layouts already hidden get the same fade to 0 and are set inactive again. An In called after
// this replaces that layout's fade-out and leaves it active; called before it, the In would be
// undone.
void MainScript::allControlPanelsOut() {
    for (std::string_view layout : kAllLayouts) fadeLayout(layout, 0);
}

} // namespace game
