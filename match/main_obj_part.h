#pragma once
// The match controller's part of the scene: "MainObj" with MainScript and Customization,
// "PluginDeposu" with the advert placement and the kick driver, and the small UI the
// controller itself touches (settings toggles, quit countdown, side names, scores).

namespace eng {
class Scene;
}

namespace game {

/// Built last of the scene's parts but the watchdog, so that the controller's collaborators
/// already exist when it wakes.
void buildMainObj(eng::Scene& scene);

} // namespace game
