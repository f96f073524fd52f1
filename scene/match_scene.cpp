#include "scene/match_scene.h"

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
}

} // namespace game
