#include "scene/match_scene.h"

#include "ads/ads_parts.h"
#include "career/career_parts.h"
#include "controls/controls_parts.h"
#include "customization/customization_parts.h"
#include "field/field_parts.h"
#include "match/match_parts.h"
#include "menus/menu_parts.h"
#include "powerups/powerups_parts.h"
#include "replays/replays_parts.h"
#include "vehicles/vehicle_parts.h"

namespace game {

// The order is part of the game: physics bodies, script updates and random draws follow it.
void buildMatchScene(eng::Scene& scene) {
    buildCamera(scene);
    buildPitch(scene);
    buildSoundObjects(scene);
    buildBall(scene);
    buildCarTemplates(scene);
    buildControls(scene);
    buildLaunchers(scene);
    buildCarAI(scene);
    buildClouds(scene);
    buildSkyAndWeather(scene);
    buildCelebrations(scene);
    buildMainMenu(scene);
    buildMatchPanels(scene);
    buildMainObj(scene);
    buildBallWatchdog(scene);
    buildCarWatchdog(scene);
    buildAds(scene);
    buildPowerUps(scene);
    buildSettingsPanel(scene);
    buildControlsPanel(scene); // remappable controls, over the settings panel
    buildOnlinePanels(scene);
    buildCountryPicker(scene);
    buildTournaments(scene);
    buildCarCrashParticle(scene);
    buildStoreNotice(scene);
    buildGarageCatalogue(scene);
    buildGaragePanel(scene);
    buildMatchSettings(scene);
    buildGoldAndCalendar(scene);
    buildReplays(scene);
    buildBallMarker(scene);
    buildMatchSummary(scene);
    buildMenuOverlays(scene);
    buildKeyHelp(scene); // last, so that the list lies over every screen
}

} // namespace game
