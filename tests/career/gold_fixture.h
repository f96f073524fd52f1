/*
 * Launches the match scene on a manual clock with a recording audio device and gives the gold
 * tests short ways to read it. GoldScene seeds the preferences, picks the platform and loads the
 * scene, after which tests drive it through its engine and read balance, labels, sounds and log.
 * TempStore supplies a preference file that several launches can share.
 */
#pragma once
// The game's scene on the manual clock as a device of a given kind launches it, optionally on
// a preference file, so that a second launch reads what the first one stored.

#include "customization/customization.h"
#include "match/main_script.h"
#include "platform/core/app.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "scene/match_scene.h"
#include "tests/field/sound_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace goldtest {

inline eng::EngineConfig configFor(std::shared_ptr<eng::NullAudioDevice> device,
                                   std::string prefsPath) {
    eng::EngineConfig config = soundtest::recordingConfig(std::move(device));
    config.prefsPath = std::move(prefsPath);
    return config;
}

struct GoldScene {
    // Declared before the engine because members are built in this order and the engine's
    // configuration takes the device. The shared pointer kept here lets plays() read what the
    // engine played.
    std::shared_ptr<eng::NullAudioDevice> device = std::make_shared<eng::NullAudioDevice>();
    eng::Engine e;

    explicit GoldScene(eng::Platform platform = eng::Platform::Android, std::string prefsPath = "",
                       const std::function<void(eng::Prefs&)>& seed = {})
        : e(configFor(device, std::move(prefsPath))) {
        soundtest::addStandInClips(e.audio());
        // The seed and the platform come before the scene is loaded, so that its start-up code
        // already finds them.
        if (seed) seed(e.prefs());
        e.app().setPlatform(platform);
        e.loadScene(game::buildMatchScene);
        e.advanceFrames(2);
    }

    // Looked up anew on each call and followed without a check, so MainObj must be in the scene.
    game::MainScript& m() { return *e.scene().find("MainObj")->getComponent<game::MainScript>(); }
    game::Customization& garage() {
        return *e.scene().find("MainObj")->getComponent<game::Customization>();
    }
    eng::GameObject* find(std::string_view name) { return e.scene().find(name); }
    // The stored balance, which may differ from the labels while coins are flying.
    int gold() { return e.prefs().getInt("currentGold_"); }
    /// What the balance labels show, each one.
    std::vector<std::string> shown() {
        std::vector<std::string> texts;
        // A label that is gone gives a text no balance equals, so shownEverywhere() fails for it.
        for (const auto& l : garage().goldBarLabels) texts.push_back(l ? l->text : "(gone)");
        return texts;
    }
    bool shownEverywhere(int balance) {
        std::vector<std::string> texts = shown();
        // all_of is true for an empty list, so having no labels at all must be ruled out first.
        return !texts.empty() && std::all_of(texts.begin(), texts.end(), [&](const std::string& t) {
            return t == std::to_string(balance);
        });
    }
    int plays(std::string_view clip) const {
        int n = 0;
        for (const auto& p : device->plays()) n += p.clip == clip;
        return n;
    }
    int logged(std::string_view text) {
        int n = 0;
        // Counts the lines that contain the text, not its occurrences, and sees just what recent()
        // still holds.
        for (const std::string& line : e.log().recent()) n += line.find(text) != std::string::npos;
        return n;
    }
    void press(eng::Key k) {
        e.input().pressKey(k);
        // The key is held for one frame so that the scripts see it; the release is left for the
        // next frame a test runs.
        e.advanceFrames(1);
        e.input().releaseKey(k);
    }
};

/// A fresh folder for a preference file, removed with the test.
struct TempStore {
    std::filesystem::path dir;
    TempStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "axle-gold-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so it needs a buffer it may change.
        dir = mkdtemp(pattern.data());
    }
    // Declare the store before a scene that uses its file, so that the scene is destroyed first
    // and the folder, with whatever the database left in it, goes last.
    ~TempStore() { std::filesystem::remove_all(dir); }
    // Names the file without creating it.
    std::string file() const { return (dir / "prefs.sqlite3").string(); }
};

} // namespace goldtest
