/*
 * Runs the fighters' sandbox scene on a real engine for tests, advanced by hand in frames.
 * Building the struct loads the scene, after which tests reach the fighters, their scripts and the
 * kick driver by name and count the sounds that the recording device has collected.
 */
#pragma once
// The fighters' sandbox on the manual clock, with stand-in clips and a device that records
// what was played.

#include "characters/character_parts.h"
#include "characters/fighter_names.h"
#include "characters/fighters_sandbox.h"
#include "characters/player_ai.h"
#include "characters/player_controller.h"
#include "characters/player_script.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "tests/field/sound_fixture.h"

#include <memory>
#include <string_view>

namespace fightertest {

struct Sandbox {
    // Declared before the engine because the engine's configuration takes it; the fixture shares
    // it to read the plays afterwards.
    std::shared_ptr<eng::NullAudioDevice> device = std::make_shared<eng::NullAudioDevice>();
    eng::Engine e{soundtest::recordingConfig(device)};

    Sandbox() {
        // The clips go in before the scene loads, so its objects find them from their first frame.
        soundtest::addStandInClips(e.audio());
        e.loadScene(game::buildFightersSandbox);
    }

    eng::GameObject& fighter(std::string_view name) { return *e.scene().find(name); }
    game::PlayerController& kicker(std::string_view name) {
        return *fighter(name).getComponent<game::PlayerController>();
    }
    game::PlayerScript& puncher(std::string_view name) {
        return *fighter(name).getComponent<game::PlayerScript>();
    }
    game::Player_AI& driver() {
        return *e.scene().find("PluginDeposu")->getComponent<game::Player_AI>();
    }
    eng::Rigidbody2D& body(eng::GameObject& o) { return *o.getComponent<eng::Rigidbody2D>(); }
    // Whole frames at 60 a second, with any fraction dropped: 0.11 seconds is 6.6 frames and runs
    // 6.
    void seconds(double s) { e.advanceFrames(static_cast<int>(s * 60)); }
    int plays(std::string_view clip) const {
        int n = 0;
        for (const auto& p : device->plays()) n += p.clip == clip;
        return n;
    }
};

} // namespace fightertest
