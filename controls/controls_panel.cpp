/*
 * Lets players rebind keys and pad buttons. A press on a box or on a set-all button fills the
 * queue waiting_, and update passes the next key pressed to take, which binds it to the front
 * slot. An accepted key goes through commit, which saves, applies and shows the bindings, and the
 * queue moves on; a refused one leaves the slot waiting. controlsMenuIn and controlsMenuOut fade
 * the panel and hand presses between it and the settings panel.
 */
#include "controls/controls_panel.h"

#include "match/back_key_router.h"
#include "match/main_script.h"
#include "platform/core/routine.h"
#include "platform/store/prefs.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"

namespace game {

namespace {

// Also the order in which listenForAll asks: Red's three actions, then Blue's.
constexpr Side kSides[] = {Side::Red, Side::Blue};
constexpr BindingSlot kSlots[] = {BindingSlot::Key, BindingSlot::Pad};
constexpr const char* kIdle = "TAP A BOX, THEN PRESS THE KEY OR PAD BUTTON FOR IT";

} // namespace

// Used both to find the box and to name its press handler, so the object in the scene must carry
// exactly this name.
std::string ControlsPanel::boxName(Side side, ControlAction action, BindingSlot slot) {
    return ControlBindings::prefKey(side, action, slot) + "Box";
}

void ControlsPanel::awake() {
    m = findScript<MainScript>(obj::kMainObj);
    std::string problem;
    bindings_ = ControlBindings::load(prefs(), &problem);
    if (!problem.empty()) {
        log("controls: the saved bindings were damaged (" + problem + "); the defaults are back");
        // The panel is not open yet, so the message is kept until controlsMenuIn shows it. commit
        // then overwrites the damaged values, so the next start does not find them again.
        notice_ = "THE SAVED CONTROLS WERE DAMAGED: THE DEFAULTS ARE BACK";
        commit();
    }
    registerHandlers();
    refreshBoxes();
    showButtonRow(true);
}

void ControlsPanel::registerHandlers() {
    eng::Ui& handlers = ui();
    auto add = [&](std::string_view name, std::function<void()> f) {
        handlers.registerHandler(std::string(name), std::move(f), *this);
    };
    add(handler::kControlsMenuIn, [this] { controlsMenuIn(); });
    add("controlsMenuOut", [this] { controlsMenuOut(); });
    add("controlsSetKeys", [this] { listenForAll(BindingSlot::Key); });
    add("controlsSetPads", [this] { listenForAll(BindingSlot::Pad); });
    add("controlsDefaults", [this] { resetToDefaults(); });
    add("controlsCancel", [this] { cancelListening(); });
    for (Side side : kSides)
        for (ControlAction a : ControlBindings::kAllActions)
            for (BindingSlot slot : kSlots)
                add(boxName(side, a, slot) + "Press",
                    [this, side, a, slot] { listenFor(side, a, slot); });
    // Without the main script there is no back-key row to join; the panel's own buttons still
    // work.
    if (!m) return;
    // Before the settings panel's row: this panel opens over it.
    m->backKeys().add({backkey::kControls, [this] { return controlsOpenFlag; },
                       [this] { listening() ? cancelListening() : controlsMenuOut(); }},
                      *this);
}

void ControlsPanel::update() {
    if (waiting_.empty()) return;
    const eng::Input& in = input();
    // The back key is the row's: it cancels the wait.
    for (int k = 1; k < static_cast<int>(eng::Key::Count); ++k) {
        const auto key = static_cast<eng::Key>(k);
        if (key != eng::Key::Back && in.keyDown(key)) return take(key);
    }
}

void ControlsPanel::take(eng::Key key) {
    // A copy, because the front entry is erased below while its names are still needed for the
    // message.
    const Slot s = waiting_.front();
    // The new key is tested against the bindings in force, also while all are being set: pressing
    // Right for Red's drive left is refused as long as Red's drive right holds it.
    if (std::string refused = bindings_.bind(s.side, s.action, s.slot, key); !refused.empty())
        return say(refused + ": TRY ANOTHER");
    // Saved key by key, so cancelling halfway keeps those already accepted.
    commit();
    waiting_.erase(waiting_.begin());
    if (!waiting_.empty()) return prompt();
    showButtonRow(true);
    say(ControlBindings::actionName(s.side, s.action) + ": " + ControlBindings::keyLabel(key));
}

// Must follow every change of bindings_, or the store, the input and the boxes would disagree.
void ControlsPanel::commit() {
    bindings_.save(prefs());
    bindings_.apply(input());
    refreshBoxes();
}

void ControlsPanel::refreshBoxes() {
    for (Side side : kSides)
        for (ControlAction a : ControlBindings::kAllActions)
            for (BindingSlot slot : kSlots) {
                eng::GameObject* box = look ? look->findChild(boxName(side, a, slot)) : nullptr;
                eng::GameObject* text = box ? box->findChild("text") : nullptr;
                if (auto* label = text ? text->getComponent<eng::Label>() : nullptr)
                    label->text = ControlBindings::keyLabel(bindings_.get(side, a, slot));
            }
}

// Replaces the queue, so pressing another box while waiting moves the wait to that box.
void ControlsPanel::listenFor(Side side, ControlAction action, BindingSlot slot) {
    waiting_ = {{side, action, slot}};
    showButtonRow(false);
    prompt();
}

void ControlsPanel::listenForAll(BindingSlot slot) {
    waiting_.clear();
    for (Side side : kSides)
        for (ControlAction a : ControlBindings::kAllActions) waiting_.push_back({side, a, slot});
    showButtonRow(false);
    prompt();
}

void ControlsPanel::cancelListening() {
    waiting_.clear();
    showButtonRow(true);
    say(kIdle);
}

void ControlsPanel::resetToDefaults() {
    // Comes first because it writes the idle text, which the message at the end must replace.
    cancelListening();
    bindings_ = ControlBindings::defaults();
    commit();
    say("EVERY KEY AND PAD BUTTON IS BACK TO ITS DEFAULT");
}

// Reads the front slot, so the queue must not be empty.
void ControlsPanel::prompt() {
    const Slot& s = waiting_.front();
    const std::string what = ControlBindings::actionName(s.side, s.action);
    if (s.slot == BindingSlot::Key) return say("PRESS A KEY FOR " + what + "   (ESC CANCELS)");
    const char* pad = s.side == Side::Red ? "THE FIRST PAD" : "THE SECOND PAD";
    say("PRESS A BUTTON OF " + std::string(pad) + " FOR " + what + "   (ESC CANCELS)");
}

void ControlsPanel::say(const std::string& text) {
    if (message) message->text = text;
}

void ControlsPanel::showButtonRow(bool on) {
    if (buttonRow) buttonRow->setActive(on);
    if (cancelButton) cancelButton->setActive(!on);
}

void ControlsPanel::settingsTakePresses(bool on) {
    eng::GameObject* settings = m ? m->settingsPanel.get() : nullptr;
    if (auto* group = settings ? settings->getComponent<eng::AlphaGroup>() : nullptr)
        group->interactable = on;
}

// Both flags change together: while fading out the panel is still active, and it must neither
// react to presses nor keep them from what lies below.
void ControlsPanel::lookTakesPresses(bool on) {
    if (auto* group = look ? look->getComponent<eng::AlphaGroup>() : nullptr)
        group->interactable = group->blocksRaycasts = on;
}

void ControlsPanel::controlsMenuIn() {
    if (controlsOpenFlag || !look) return;
    // A panel closed a moment ago still has its hide pending, which would switch the reopened
    // panel off.
    stopRoutines("controlsHide");
    look->setActive(true);
    lookTakesPresses(true);
    controlsOpenFlag = true;
    settingsTakePresses(false);
    waiting_.clear();
    showButtonRow(true);
    refreshBoxes();
    // The notice about damaged bindings is shown at the first opening only, then cleared.
    say(notice_.empty() ? kIdle : notice_);
    notice_.clear();
    if (auto* w = look->getComponent<eng::Widget>()) tweens().fade(*w, 1, kFade);
}

void ControlsPanel::controlsMenuOut() {
    if (!controlsOpenFlag || !look) return;
    controlsOpenFlag = false;
    waiting_.clear();
    showButtonRow(true);
    lookTakesPresses(false);
    // If the settings panel has been closed in the meantime, it must not start taking presses
    // again.
    if (m && m->settingsOpenFlag) settingsTakePresses(true);
    if (auto* w = look->getComponent<eng::Widget>()) tweens().fade(*w, 0, kFade);
    startRoutine("controlsHide", hideLater());
}

// Waits so that the fade can be seen before the panel is switched off.
eng::Routine ControlsPanel::hideLater() {
    co_await eng::waitSeconds(kHideDelay);
    if (look) look->setActive(false);
}

} // namespace game
