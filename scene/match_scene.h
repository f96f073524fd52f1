#pragma once
// The game's one scene: menu and pitch at once. Every feature folder builds its own parts,
// declared in its <folder>_parts.h; this puts them in order, so that later parts can find the
// objects of earlier ones by name and every object and script is made in the same order on
// every build.

namespace eng {
class Scene;
}

namespace game {

/// The whole scene: camera, pitch, sounds, ball, cars, controls, key help, launchers, car AI,
/// clouds, sky and weather, celebrations, menu, match panels, the match controller and the
/// ball watchdog.
void buildMatchScene(eng::Scene& scene);

} // namespace game
