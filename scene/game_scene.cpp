#include "scene/game_scene.h"

#include "platform/core/engine.h"
#include "scene/match_scene.h"
#include "field/sound_clips.h"

namespace game {

void prepareGame(eng::Engine& engine) {
    addGameClips(engine.audio());
}

void buildGameScene(eng::Scene& scene) {
    buildMatchScene(scene);
}

std::vector<eng::PadBinding> gamepadBindings() {
    // The first pad plays Red, the person's side in a one-player match; the second plays Blue.
    // Each pad button is bound to the buttons of every layout; only the one shown is found.
    constexpr int kRed = 0, kBlue = 1;
    return {
        {kRed, eng::Key::PadLeft, "oneplayerRedLeftButton"},
        {kRed, eng::Key::PadRight, "oneplayerRedRightButton"},
        {kRed, eng::Key::PadA, "oneplayerRedJumpButton"},
        {kRed, eng::Key::PadLeft, "twoPlayersRedLeftButton"},
        {kRed, eng::Key::PadRight, "twoPlayersRedRightButton"},
        {kRed, eng::Key::PadA, "twoPlayersRedJumpButton"},
        {kBlue, eng::Key::PadLeft, "twoPlayersBlueLeftButton"},
        {kBlue, eng::Key::PadRight, "twoPlayersBlueRightButton"},
        {kBlue, eng::Key::PadA, "twoPlayersBlueJumpButton"},
    };
}

} // namespace game
