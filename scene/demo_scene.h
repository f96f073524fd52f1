#pragma once
// A small scene that shows what the front end draws and how input reaches the game: coloured
// mark-up, sprites (one tinted, one mirrored), two particle effects and a button that clicks.

#include "platform/sdl_input.h"

#include <vector>

namespace eng {
class Scene;
}

namespace game {

void buildDemoScene(eng::Scene& scene);
/// Pad A of either side presses the demo button.
std::vector<eng::PadBinding> demoPadBindings();

} // namespace game
