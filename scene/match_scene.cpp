#include "scene/match_scene.h"

#include "match/ball_watchdog.h"
#include "platform/core/scene.h"
#include "vehicles/car_watchdog.h"

namespace game {

void buildMatchScene(eng::Scene& scene) {
    buildPitch(scene);
    buildSoundObjects(scene);
    buildBall(scene);
    buildCarTemplates(scene);
    buildControls(scene);
    buildFixtures(scene);
    buildSkyAndWeather(scene);
    buildCelebrations(scene);
    buildMatchPanels(scene);
    buildMainObj(scene);
    scene.create("BallWatchdog").addComponent<BallWatchdog>();
    scene.create("CarWatchdog").addComponent<CarWatchdog>();
}

} // namespace game
