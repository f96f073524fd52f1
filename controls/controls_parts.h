#pragma once
// The remappable controls' part of the scene: the controls panel with its script.

namespace eng {
class Scene;
}

namespace game {

void buildControlsPanel(eng::Scene& scene); // controls/controls_part.cpp

} // namespace game
