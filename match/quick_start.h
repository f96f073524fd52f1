#pragma once
// Starting a match straight from the command line: the three steps a person takes on the menu,
// taken at once. The mode's button opens the garage, the garage's ready button brings the
// match settings and their start button starts the match, each through its handler by name.

#include <string_view>

namespace eng {
class Engine;
}

namespace game {

/// Starts a match of the mode through the menu: "1p" (the person drives Red against the
/// computer), "2p" (two people) or "cpu" (the computer against itself). Before the controller
/// has finished its start-up the steps wait for it. False for an unknown mode or a scene
/// without the controller.
bool quickStart(eng::Engine& engine, std::string_view mode);

} // namespace game
