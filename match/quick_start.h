#pragma once
// Starting a match straight from the command line: the same steps the menu's start button
// takes for a mode, without the menu's screens.

#include <string_view>

namespace eng {
class Engine;
}

namespace game {

/// Puts the match controller on "MainObj" into a mode: "1p" (the person drives Red against
/// the computer), "2p" (two people) or "cpu" (the computer against itself). Before the
/// controller has finished its start-up the entry waits for it. False for an unknown mode or
/// a scene without the controller.
bool quickStart(eng::Engine& engine, std::string_view mode);

} // namespace game
