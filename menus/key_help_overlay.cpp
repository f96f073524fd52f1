/*
 * Writes the help text from the control bindings and shows or hides the panel that holds it.
 * update watches the keys and calls toggle, which loads the bindings afresh on opening, so a
 * changed control appears the next time the panel opens.
 */
#include "menus/key_help_overlay.h"

#include "controls/control_bindings.h"
#include "match/main_script.h"
#include "platform/input/input.h"
#include "platform/ui/widgets.h"

#include <utility>

namespace game {

std::string KeyHelpOverlay::helpText(const ControlBindings& bindings) {
    std::string list;
    // A hex colour in square brackets tints the text up to the next [-].
    for (auto [side, colour] : {std::pair{Side::Red, "[ff6a5a]Red car[-]"},
                                std::pair{Side::Blue, "[6aa8ff]Blue car[-]"}}) {
        auto keys = [&](ControlAction a) {
            return std::string(eng::keyName(bindings.get(side, a, BindingSlot::Key))) + " (" +
                   eng::keyName(bindings.get(side, a, BindingSlot::Pad)) + ")";
        };
        list += std::string(colour) + "   left " + keys(ControlAction::DriveLeft) + "   right " +
                keys(ControlAction::DriveRight) + "   jump " + keys(ControlAction::Jump) + "\n";
    }
    // These lines are fixed text, not read from the bindings, so they need editing by hand when a
    // key they name changes.
    return list +
           "[ffe14d]One button[-]   held: drives toward the other goal; each press jumps\n"
           "[ffe14d]Pads[-]   the first plays Red, the second Blue (their buttons in brackets)\n"
           "[ffe14d]SETTINGS, then CONTROLS[-]   changes the keys and pad buttons\n"
           "[ffe14d]Goal replay[-]   a tap, a jump key or button, or Esc skips it\n"
           "[ffe14d]Menu[-]   arrows or d-pad choose, Enter or pad A press\n"
           "[ffe14d]Menu keys[-]   S settings   N online   T tournament   in a panel 1-6\n"
           "[ffe14d]Esc[-] back / pause     [ffe14d]F11[-] fullscreen     "
           "[ffe14d]F1[-] or [ffe14d]H[-] this help";
}

void KeyHelpOverlay::toggle() {
    if (!panel) return;
    const bool open = !panel->activeSelf();
    if (open && text) text->text = helpText(ControlBindings::load(prefs()));
    panel->setActive(open);
}

void KeyHelpOverlay::update() {
    // Both keys share one test, so pressing them in the same frame toggles once instead of opening
    // and closing again.
    if (input().keyDown(eng::Key::F1) || input().keyDown(eng::Key::H)) toggle();
}

} // namespace game
