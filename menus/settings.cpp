/*
 * Turns the switches of the settings panel into stored numbers, marker looks and live settings. A
 * toggle writes the flipped value and derives from it whether the marker shows; that one boolean
 * then drives both the marker's tween and the setting. At launch applyStored takes the same route
 * from the stored values without changing them. Closing the panel leaves a deactivation pending in
 * the controller, which opening it again has to cancel.
 */
#include "menus/settings.h"

#include "match/main_script.h"
#include "match/pref_keys.h"
#include "platform/audio/audio.h"
#include "platform/store/prefs.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"

#include <string>

namespace game {

namespace {

struct SwitchDesc {
    Settings::Switch which;
    std::string_view key;
    std::string_view marker;
    std::string_view handler;
};
// The rows must stay in the order of Settings::Switch, because switchDesc uses the enum value as
// the index: Replays is 2 and finds the third row.
constexpr SwitchDesc kSwitches[] = {
    {Settings::Switch::Music, keys::musicToggleStatus, obj::kMusicToggleSprite,
     handler::kMusicToggleFunction},
    {Settings::Switch::Effects, keys::effectToggleStatus, obj::kEffectsToggleSprite,
     handler::kEffectToggleFunction},
    {Settings::Switch::Replays, keys::replaysToggleStatus, obj::kReplaysToggleSprite,
     handler::kReplaysToggleFunction},
    {Settings::Switch::TwoButtons, keys::twoButtonsToggleStatus, obj::kTwoButtonsToggleSprite,
     handler::kTwoButtonsToggleFunction},
    {Settings::Switch::Endless, keys::endlessToggleStatus, obj::kEndlessToggleSprite,
     handler::kEndlessToggleFunction},
};

const SwitchDesc& switchDesc(Settings::Switch s) {
    return kSwitches[static_cast<size_t>(s)];
}

} // namespace

bool Settings::markerShown(Switch s, int stored) {
    // Zero means on for music, effects and two buttons, but off for replays and endless mode. A
    // stored 2 shows the endless marker and hides the other four.
    switch (s) {
    case Switch::Replays:
        return stored == 1;
    case Switch::Endless:
        return stored != 0;
    default:
        return stored == 0;
    }
}

void Settings::registerHandlers() {
    if (!m_) return;
    eng::Ui& ui = m_->ui();
    // The handlers keep this object's address, so they are to be registered once it sits in its
    // final place.
    for (const SwitchDesc& sw : kSwitches)
        ui.registerHandler(
            std::string(sw.handler), [this, s = sw.which] { toggle(s); }, *m_);
    ui.registerHandler(
        std::string(handler::kSettingsMenuIn), [this] { settingsMenuIn(); }, *m_);
    ui.registerHandler(
        std::string(handler::kSettingsMenuOut), [this] { settingsMenuOut(); }, *m_);
    // Closed through its handler by name, as its close button closes it.
    m_->backKeys().add({backkey::kSettings, [m = m_] { return m->settingsOpenFlag; },
                        [m = m_] { m->ui().call(handler::kSettingsMenuOut); }},
                       *m_);
}

void Settings::applyStored() {
    if (!m_) return;
    for (const SwitchDesc& sw : kSwitches) {
        bool shown = markerShown(sw.which, m_->prefs().getInt(sw.key));
        apply(sw.which, shown);
        if (sw.which == Switch::Endless)
            tweenMarker(sw.which, shown);
        else if (!shown)
            hideMarkerAtOnce(sw.which);
    }
}

void Settings::toggle(Switch s) {
    if (!m_) return;
    const SwitchDesc& sw = switchDesc(s);
    // Music at 0 becomes 1, which hides the marker and disables the source; the next press brings
    // back 0. Replays at 5 count as off and become 1, whereas endless at 5 counts as on and
    // becomes 0.
    int old = m_->prefs().getInt(sw.key);
    // Replays count as on only at exactly 1; the others at any non-zero value.
    int now = (s == Switch::Replays ? old != 1 : old == 0) ? 1 : 0;
    m_->prefs().setInt(sw.key, now);
    bool shown = markerShown(s, now);
    tweenMarker(s, shown);
    apply(s, shown);
}

// Takes the marker's state and not the stored number, so true means on whichever way the switch is
// stored.
void Settings::apply(Switch s, bool shown) {
    switch (s) {
    case Switch::Music:
        enableSource(obj::kMusicSource, shown);
        break;
    case Switch::Effects:
        enableSource(obj::kEffectSource, shown);
        enableSource(obj::kEffectSourceBall, shown);
        break;
    case Switch::Replays:
        m_->replayMode = shown;
        break;
    case Switch::TwoButtons:
        // The flag has the opposite sense: a shown marker means two buttons.
        m_->oneButtonMode = !shown;
        break;
    case Switch::Endless:
        m_->endlessMode = shown;
        break;
    }
}

void Settings::enableSource(std::string_view name, bool on) {
    auto* source = m_->findScript<eng::AudioSource>(name);
    if (!source) return m_->log("no sound source " + std::string(name));
    source->setEnabled(on);
}

void Settings::tweenMarker(Switch s, bool shown) {
    eng::GameObject* marker = m_->find(switchDesc(s).marker);
    if (!marker) return m_->log("no toggle sprite " + std::string(switchDesc(s).marker));
    // A hidden marker is transparent at twice the size, so it grows as it fades away and shrinks
    // into the box as it comes back.
    float look = shown ? 1.0f : 2.0f;
    m_->tweens().scale(*marker, {look, look, look}, kMarkerTween);
    if (auto* w = marker->getComponent<eng::Widget>())
        m_->tweens().fade(*w, shown ? 1.0f : 0.0f, kMarkerTween);
}

void Settings::hideMarkerAtOnce(Switch s) {
    eng::GameObject* marker = m_->find(switchDesc(s).marker);
    if (!marker) return m_->log("no toggle sprite " + std::string(switchDesc(s).marker));
    // Transparent and one size larger, where the switch tweens it from.
    if (auto* w = marker->getComponent<eng::Widget>()) w->setAlpha(0);
    // Adds to the scale instead of setting it: from 1 it gets 2, the hidden size in tweenMarker. A
    // second call would give 3, so this is for freshly built markers.
    marker->setLocalScale(marker->localScale() + eng::Vec3{1, 1, 1});
}

void Settings::takesTouches(bool on) {
    // Active but closed at launch and while fading out: touches go through to the menu.
    auto* group = m_->settingsPanel ? m_->settingsPanel->getComponent<eng::AlphaGroup>() : nullptr;
    if (group) group->interactable = group->blocksRaycasts = on;
}

void Settings::settingsMenuIn() {
    if (!m_ || !m_->settingsPanel) return;
    // Opened again before the launch's (or the last close's) deactivation came due.
    m_->keepPanel(m_->settingsPanel.get());
    m_->settingsPanel->setActive(true);
    takesTouches(true);
    m_->settingsOpenFlag = true;
    m_->fadeNamed(obj::kSettingsPanelLook, 1, kPanelFade);
}

void Settings::settingsMenuOut() {
    if (!m_) return;
    // The deactivation comes later, which leaves the panel active for its 0.1 s fade, while
    // touches stop at once.
    m_->panelDeaktif(m_->settingsPanel.get());
    takesTouches(false);
    m_->settingsOpenFlag = false;
    m_->fadeNamed(obj::kSettingsPanelLook, 0, kPanelFade);
}

} // namespace game
