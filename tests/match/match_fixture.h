#pragma once
// The whole match scene on the manual clock, with stand-in clips and a device that records
// what was played.

#include "match/main_script.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/store/prefs.h"
#include "replays/replay_director.h"
#include "scene/match_scene.h"
#include "tests/field/sound_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>

namespace matchtest {

struct MatchScene {
    std::shared_ptr<eng::NullAudioDevice> device = std::make_shared<eng::NullAudioDevice>();
    eng::Engine e{soundtest::recordingConfig(device)};

    /// seed writes preference values before the scene exists, as a previous launch would have.
    explicit MatchScene(const std::function<void(eng::Prefs&)>& seed = {}) {
        soundtest::addStandInClips(e.audio());
        if (seed) seed(e.prefs());
        e.loadScene(game::buildMatchScene);
        // The match's rules are tested without goal replays; the replay's own tests watch them.
        replays().skipReplays = true;
    }

    game::ReplayDirector& replays() {
        return *e.scene().find("ReplayDirector")->getComponent<game::ReplayDirector>();
    }

    game::MainScript& m() { return *e.scene().find("MainObj")->getComponent<game::MainScript>(); }
    eng::GameObject* find(std::string_view name) { return e.scene().find(name); }

    /// Runs frames until the controller's start-up routine has finished.
    void startUp() {
        for (int i = 0; i < 30 && !m().startUpDone(); ++i) e.advanceFrames(1);
        ASSERT_TRUE(m().startUpDone());
    }
    /// Holds the key down for exactly one frame.
    void press(eng::Key k) {
        e.input().pressKey(k);
        e.advanceFrames(1);
        e.input().releaseKey(k);
    }
    /// Presses and releases the on-screen button of that name, as a finger would.
    void click(std::string_view name) {
        eng::GameObject* o = find(name);
        ASSERT_NE(o, nullptr) << name;
        eng::Vec2 at = o->position().xy();
        e.input().pointerDown(1, at);
        e.advanceFrames(1);
        e.input().pointerUp(1, at);
        e.advanceFrames(1);
    }
    int plays(std::string_view clip) const {
        int n = 0;
        for (const auto& p : device->plays()) n += p.clip == clip;
        return n;
    }
};

} // namespace matchtest
