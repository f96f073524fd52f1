#pragma once
// Builders of the garage's parts of the scene.

#include "platform/input/input.h"

#include <vector>

namespace eng {
class Scene;
}

namespace game {

/// The catalogue's scene data on "MainObj"'s Customization: the garage panel with its
/// showroom and preview figures (a car with every model and a driver per side), the skin
/// colours, the prices and the slots' counter labels. Comes after "MainObj" and the car
/// templates.
void buildGarageCatalogue(eng::Scene& scene);
/// The garage panel's controls (tabs, arrows, buy and ready buttons, the outfit pickers, the
/// balance) and its keys. Comes after the catalogue.
void buildGaragePanel(eng::Scene& scene);
/// The match-settings panel with its pickers and start button, and its keys.
void buildMatchSettings(eng::Scene& scene);
/// The first pad's buttons in the garage and the match settings.
std::vector<eng::PadBinding> garagePadBindings();

} // namespace game
