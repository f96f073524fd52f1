#pragma once
// The keys and pad buttons that press the buttons of the menu and its side panels, for playing
// on a computer: the menu's panel buttons, the settings switches and the online menu's entries.
// A key bound to several buttons presses the one that can be pressed now. Every other button
// is reached with the focus (menus/menu_focus.h): the arrows or the d-pad, then Enter or A.

#include "platform/input/input.h"

#include <span>
#include <string_view>
#include <vector>

namespace game {

struct MenuKey {
    eng::Key key;
    std::string_view button;
};

/// Every key binding of the menus, in the order they are bound.
std::span<const MenuKey> menuKeyBindings();
/// Binds them (a reload of the scene binds them again, not twice).
void bindMenuKeys(eng::Input& input);
/// The pad's: the first pad's buttons, each bound to the same buttons as its key.
std::vector<eng::PadBinding> menuPadBindings();

} // namespace game
