#include "scene/game_scene.h"

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "scene/match_scene.h"
#include "scene/sound_clips.h"

#include <future>

namespace game {

namespace {

/// Every clip of the game, made by the first run that needs one.
const std::shared_future<eng::ClipSet>& gameClips() {
    static const std::shared_future<eng::ClipSet> clips =
        std::async(std::launch::deferred, [] {
            eng::Audio library(nullptr);
            addGameClips(library);
            eng::ClipSet set;
            for (std::string_view name : kGameClipNames) set.push_back(library.sharedClip(name));
            return set;
        }).share();
    return clips;
}

} // namespace

void addSharedGameClips(eng::Audio& audio) {
    audio.addClipsLater({kGameClipNames.begin(), kGameClipNames.end()}, gameClips());
}

void prepareGame(eng::Engine& engine) {
    addSharedGameClips(engine.audio());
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
