#include "scene/game_scene.h"

#include "platform/engine.h"
#include "scene/demo_scene.h"
#include "scene/sound_clips.h"

namespace game {

void prepareGame(eng::Engine& engine) {
    addGameClips(engine.audio());
}

void buildGameScene(eng::Scene& scene) {
    buildDemoScene(scene);
}

std::vector<eng::PadBinding> gamepadBindings() {
    return demoPadBindings();
}

} // namespace game
