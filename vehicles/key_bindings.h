#pragma once
// The keys of a keyboard that hold the on-screen control buttons, for playing on a computer.
// The controls bind them; the key help lists them.

#include "platform/input/input.h"

#include <span>
#include <string_view>

namespace game {

struct KeyBinding {
    eng::Key key;
    std::string_view button;
};

/// Every binding, in the order they are bound.
std::span<const KeyBinding> keyBindings();

} // namespace game
