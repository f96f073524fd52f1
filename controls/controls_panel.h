#pragma once
// ControlsPanel on "ControlsPanel" (always active; its look is shown while open): the panel, opened
// from the settings panel, where each side chooses the keys and pad buttons of its drive-left,
// drive-right and jump. Tapping a box (or SET KEYS / SET PADS, which go through a side's boxes in
// turn) waits for the next key or pad button and binds it at once: stored, held through the control
// layouts from then on, and listed by the key help. A refused binding leaves the box as it was and
// says why on the panel; DEFAULTS puts every binding back. The back key cancels the wait, else
// closes.

#include "controls/control_bindings.h"
#include "platform/core/routine.h"
#include "platform/core/script.h"

#include <string>
#include <vector>

namespace eng {
class Label;
}

namespace game {

class MainScript;
enum class Side;

class ControlsPanel : public eng::Script {
  public:
    static constexpr float kFade = 0.1f;
    /// After the fade out, the look is put away (as the other panels are).
    static constexpr float kHideDelay = 0.3f;
    /// The look that fades in and out, the row of buttons that gives way to the cancel button
    /// while a key is awaited, and the message line.
    eng::Ref<eng::GameObject> look, buttonRow, cancelButton;
    eng::Ref<eng::Label> message;
    bool controlsOpenFlag = false;

    void controlsMenuIn();
    void controlsMenuOut();
    /// Waits for a key (or pad button) for one slot.
    void listenFor(Side side, ControlAction action, BindingSlot slot);
    /// Waits for the slot's keys of Red and then Blue, one action after another.
    void listenForAll(BindingSlot slot);
    void cancelListening();
    void resetToDefaults();
    bool listening() const { return !waiting_.empty(); }
    const ControlBindings& bindings() const { return bindings_; }

    /// The name of a slot's box, and of its handler without the "Press".
    static std::string boxName(Side side, ControlAction action, BindingSlot slot);

  protected:
    void awake() override;
    void update() override;

  private:
    struct Slot {
        Side side;
        ControlAction action;
        BindingSlot slot;
    };
    void registerHandlers();
    void take(eng::Key key);
    /// Stores and applies the bindings and shows them in the boxes.
    void commit();
    void refreshBoxes();
    void prompt();
    void say(const std::string& text);
    /// The row of buttons while nothing is awaited, else the cancel button.
    void showButtonRow(bool on);
    void lookTakesPresses(bool on);
    eng::Routine hideLater();
    /// The settings panel below stops taking presses while this one is open.
    void settingsTakePresses(bool on);

    ControlBindings bindings_;
    std::vector<Slot> waiting_;
    std::string notice_;
    eng::Ref<MainScript> m;
};

} // namespace game
