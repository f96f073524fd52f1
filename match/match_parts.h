#pragma once
// The match's parts of the scene, each built with its scripts by its own builder: the pitch
// and its arenas, the clouds, the sky and the weather, the celebrations, the match's panels
// and the ball watchdog; and the hub "MainObj".

namespace eng {
class Scene;
}

namespace game {

class MainScript;

void buildPitch(eng::Scene& scene);         // match/pitch_part.cpp
void buildClouds(eng::Scene& scene);        // match/clouds_part.cpp
void buildSkyAndWeather(eng::Scene& scene); // match/sky_weather_part.cpp
void buildCelebrations(eng::Scene& scene);  // match/celebrations_part.cpp
void buildMatchPanels(eng::Scene& scene);   // match/match_panels_part.cpp
/// The match controller "MainObj" and the small UI it touches (match/main_obj_part.cpp); built
/// last of the parts but the watchdog, so that its collaborators exist when it wakes.
void buildMainObj(eng::Scene& scene);
void buildBallWatchdog(eng::Scene& scene); // match/ball_watchdog_part.cpp
void buildStoreNotice(eng::Scene& scene);  // match/store_notice_part.cpp
/// The match's counts on the ball and their summary on the result screen; after the ball and
/// the match panels.
void buildMatchSummary(eng::Scene& scene); // match/match_summary_part.cpp

/// Points the controller at the arenas, launchers, weather, skies and spotlights
/// (match/sky_weather_part.cpp); called while "MainObj" is built.
void wireArenaReferences(eng::Scene& scene, MainScript& m);

} // namespace game
