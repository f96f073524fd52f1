#pragma once
// The game's one scene: menu and pitch at once. Each part is built by its own function, in the
// order below, so that later parts can find the objects of earlier ones by name.

namespace eng {
class Scene;
}

namespace game {

class MainScript;

/// The whole scene: pitch, sounds, ball, car templates, controls, pitch fixtures, then the
/// match controller.
void buildMatchScene(eng::Scene& scene);

void buildPitch(eng::Scene& scene);         // scene/pitch.cpp
void buildSoundObjects(eng::Scene& scene);  // scene/sound_objects.cpp
void buildBall(eng::Scene& scene);          // scene/ball.cpp
void buildCarTemplates(eng::Scene& scene);  // scene/cars.cpp
void buildControls(eng::Scene& scene);      // scene/controls.cpp
void buildFixtures(eng::Scene& scene);      // scene/fixtures.cpp
void buildSkyAndWeather(eng::Scene& scene); // scene/sky_weather.cpp
void buildCelebrations(eng::Scene& scene);  // scene/celebrations.cpp
void buildMatchPanels(eng::Scene& scene);   // scene/match_panels.cpp

/// Points the controller at the arenas, launchers, weather, skies and spotlights
/// (scene/sky_weather.cpp); called while "MainObj" is built.
void wireArenaReferences(eng::Scene& scene, MainScript& m);

} // namespace game
