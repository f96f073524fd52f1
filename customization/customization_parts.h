#pragma once
// Builders of the garage's parts of the scene.

namespace eng {
class Scene;
}

namespace game {

/// The catalogue's scene data on "MainObj"'s Customization: the preview figures (a car with
/// every model and a driver per side), the skin colours, the prices and the slots' counter
/// labels. Comes after "MainObj" and the car templates.
void buildGarageCatalogue(eng::Scene& scene);

} // namespace game
