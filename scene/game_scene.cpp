#include "scene/game_scene.h"

#include "characters/character_parts.h"
#include "characters/fighters_sandbox.h"
#include "customization/customization_parts.h"
#include "field/sound_clips.h"
#include "menus/menu_keys.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "scene/contract.h"
#include "scene/match_scene.h"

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

void buildSandboxScene(eng::Scene& scene, std::string_view name) {
    if (name == "fighters")
        buildFightersSandbox(scene);
    else
        buildGameScene(scene);
}

std::vector<eng::PadBinding> gamepadBindings() {
    // The first pad plays Red, the person's side in a one-player match; the second plays Blue.
    // The cars' buttons are bound by the controls as the player chose (controls/).
    constexpr int kRed = 0, kBlue = 1;
    std::vector<eng::PadBinding> pads = {
        // The fighters' sandbox: each pad kicks for its side, and either punches.
        {kRed, eng::Key::PadA, std::string(FightersSandbox::kRedKickButton)},
        {kBlue, eng::Key::PadA, std::string(FightersSandbox::kBlueKickButton)},
        {kRed, eng::Key::PadB, std::string(FightersSandbox::kPunchButton)},
        {kBlue, eng::Key::PadB, std::string(FightersSandbox::kPunchButton)},
        // The advertising surfaces: B closes the house video (once it may be closed) and the
        // cross-promotion panel; A presses the focused button, install among them.
        {kRed, eng::Key::PadB, std::string(obj::kHouseVideoCloseButton)},
        {kRed, eng::Key::PadB, std::string(obj::kPromotionClose)},
    };
    for (eng::PadBinding& b : menuPadBindings()) pads.push_back(std::move(b));
    for (eng::PadBinding& b : garagePadBindings()) pads.push_back(std::move(b));
    return pads;
}

} // namespace game
