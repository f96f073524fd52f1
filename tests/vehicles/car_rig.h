#pragma once
// A small pitch for the car tests: a flat ground (top at y = -4.8, tag "Ground") between two
// walls under a ceiling, the sound objects, the car templates, the button panel and a match
// controller that only holds fields (it never starts), so that a test sets the mode flags and
// the car references itself. Every sound is a short stand-in that the device records.

#include "field/field_parts.h"
#include "field/sound_clips.h"
#include "match/main_script.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "vehicles/car_controller_2d.h"
#include "vehicles/player_button_controls.h"
#include "vehicles/vehicle_parts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace cartest {

constexpr float kGroundTop = -4.8f;
constexpr eng::Vec3 kBlueKickOff{-12, -3, 0};
constexpr eng::Vec3 kRedKickOff{12, -3, 0};

inline void addBox(eng::Scene& scene, const char* name, eng::Vec2 centre, eng::Vec2 size,
                   const char* tag = "Untagged") {
    auto& o = scene.create(name);
    o.setTag(tag);
    o.setPosition({centre, 0});
    o.addComponent<eng::BoxCollider2D>().setSize(size);
}

inline void buildTestPitch(eng::Scene& scene) {
    addBox(scene, "testGround", {0, kGroundTop - 2}, {64, 4}, "Ground");
    addBox(scene, "testWallLeft", {-33.5f, 5}, {4, 40});
    addBox(scene, "testWallRight", {33.5f, 5}, {4, 40});
    addBox(scene, "testCeiling", {0, 17}, {70, 4});
}

inline eng::EngineConfig recording(std::shared_ptr<eng::NullAudioDevice> device) {
    eng::EngineConfig config;
    config.audioDevice = std::move(device);
    return config;
}

struct CarRig {
    std::shared_ptr<eng::NullAudioDevice> device = std::make_shared<eng::NullAudioDevice>();
    eng::Engine e{recording(device)};
    game::MainScript* main = nullptr;
    game::PlayerButtonControls* buttons = nullptr;

    CarRig() {
        for (std::string_view name : game::kGameClipNames)
            e.audio().addClip(std::string(name),
                              {std::string(name), std::vector<float>(441, 0.25f), 44100, true});
        e.loadScene([](eng::Scene& s) {
            buildTestPitch(s);
            game::buildSoundObjects(s);
            game::buildCarTemplates(s);
            auto& crash = s.create("carCrashParticle");
            crash.setActive(false);
            s.create("ControlButtonsPanel").addComponent<game::PlayerButtonControls>();
            auto& m = s.create("MainObj").addComponent<game::MainScript>();
            m.setEnabled(false);
            m.carCrashParticle = &crash;
        });
        eng::Scene& s = e.scene();
        main = s.find("MainObj")->getComponent<game::MainScript>();
        main->blueEngineSource = s.find("blueEngineSound")->getComponent<eng::AudioSource>();
        main->redEngineSource = s.find("redEngineSound")->getComponent<eng::AudioSource>();
        buttons = s.find("ControlButtonsPanel")->getComponent<game::PlayerButtonControls>();
    }

    /// A copy of a car template named as the match names it, stored as the side's car.
    eng::GameObject& spawn(game::Side side, int model = 0, const eng::Vec3* at = nullptr) {
        const bool blue = side == game::Side::Blue;
        const std::string name = (blue ? "BlueCar" : "RedCar") + std::to_string(model);
        const eng::GameObject* tpl = e.scene().findRoot(name);
        EXPECT_NE(tpl, nullptr) << name;
        eng::GameObject& car =
            e.scene().instantiate(*tpl, at ? *at : (blue ? kBlueKickOff : kRedKickOff), 0);
        car.setName(blue ? "RaceCar_1" : "RaceCar_2");
        (blue ? main->Car_1 : main->Car_2) = &car;
        return car;
    }

    static game::CarController2D& ctl(eng::GameObject& car) {
        return *car.getComponent<game::CarController2D>();
    }
    static eng::Rigidbody2D& body(eng::GameObject& car) {
        return *car.getComponent<eng::Rigidbody2D>();
    }

    /// Runs frames until at least one more physics step has run.
    void step() {
        const auto before = e.physics().stepCount();
        while (e.physics().stepCount() == before) e.advanceFrames(1);
    }
    void seconds(double s) { e.advanceSeconds(s); }
    /// Lets a freshly spawned car drop onto its wheels and settle.
    void settle() { seconds(1.5); }

    size_t oneShots(std::string_view prefix) const {
        size_t n = 0;
        for (const auto& p : device->plays()) n += p.oneShot && p.clip.rfind(prefix, 0) == 0;
        return n;
    }
};

} // namespace cartest
