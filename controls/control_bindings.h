#pragma once
// ControlBindings: which key and which pad button hold each side's drive-left, drive-right and
// jump buttons, kept in the preference store as key names. The controls panel changes them;
// the on-screen control layouts are held through them (every layout's buttons of that side and
// action, the one-button layouts answering their drive toward the other goal and their jump);
// the key help lists them. A key does one thing: a binding that would clash with another, or
// take a key the game keeps for itself, is refused with the reason.

#include "platform/input/input.h"

#include <array>
#include <string>
#include <string_view>

namespace eng {
class Prefs;
}

namespace game {

enum class Side;
enum class ControlAction { DriveLeft, DriveRight, Jump };
enum class BindingSlot { Key, Pad };

class ControlBindings {
  public:
    static constexpr int kSides = 2, kActions = 3;
    static constexpr ControlAction kAllActions[] = {ControlAction::DriveLeft,
                                                    ControlAction::DriveRight, ControlAction::Jump};

    /// Red: the arrows (Up jumps), Blue: Z, X and C; each side's pad: d-pad or stick, and A.
    static ControlBindings defaults();
    /// The stored bindings. A slot never stored keeps its default; a stored value that names
    /// no key of its slot, or that clashes with another, makes them all the defaults and puts
    /// what was wrong in *problem.
    static ControlBindings load(const eng::Prefs& prefs, std::string* problem = nullptr);
    void save(eng::Prefs& prefs) const;

    eng::Key get(Side side, ControlAction action, BindingSlot slot) const;
    /// Binds the key to the slot; empty when done, else why it was refused (nothing changed).
    std::string bind(Side side, ControlAction action, BindingSlot slot, eng::Key key);
    /// Holds the on-screen buttons through these bindings from now on, in place of the ones
    /// bound before.
    void apply(eng::Input& input) const;

    /// "RED DRIVE LEFT"
    static std::string actionName(Side side, ControlAction action);
    /// How a key is written on the panel: "LEFT", "RIGHT CTRL", "PAD A".
    static std::string keyLabel(eng::Key key);
    /// The preference key of a slot: "controls" + side + action + slot ("controlsRedJumpPad").
    static std::string prefKey(Side side, ControlAction action, BindingSlot slot);

    bool operator==(const ControlBindings&) const = default;

  private:
    /// Why the game keeps this key for itself, or empty.
    static std::string_view reserved(eng::Key key);
    /// The slot already holding the key where it would clash, as "BLUE JUMP"; empty if none.
    std::string clash(Side side, ControlAction action, BindingSlot slot, eng::Key key) const;
    eng::Key& at(Side side, ControlAction action, BindingSlot slot);

    // [side][action][slot], side by the Side enum's order.
    std::array<std::array<std::array<eng::Key, 2>, kActions>, kSides> keys_{};
};

} // namespace game
