// The goal celebrations: cheer lights over the pitch, fireworks over each goal and camera
// flashes in the stands, all hidden until a goal switches them on.
#include "match/match_parts.h"
#include "platform/core/scene.h"
#include "platform/render/render.h"
#include "scene/contract.h"

#include <array>
#include <string>
#include <string_view>

namespace game {

namespace {

// Behind the cars and the ball, over the arenas' scenery.
constexpr int kCheerLightOrder = -50, kCrowdFlashOrder = -55, kFireworksOrder = 30;

constexpr float kCheerLightSize = 9;
constexpr std::array<eng::Vec3, 4> kCheerLights = {{
    {-22, 10.5f, 5},
    {-7.5f, 12.5f, 5},
    {7.5f, 12.5f, 5},
    {22, 10.5f, 5},
}};

constexpr float kCrowdFlashSize = 1.3f;
// Scattered over the stands, which stand from the ground line to about y = 4.5.
constexpr std::array<eng::Vec2, 12> kCrowdFlashes = {{
    {-25.5f, 2.8f},
    {-21, -0.6f},
    {-16.4f, 3.6f},
    {-11.8f, 0.9f},
    {-6.7f, 2.4f},
    {-2.2f, -1.1f},
    {2.9f, 3.1f},
    {7.4f, 0.2f},
    {11.6f, 3.8f},
    {16.3f, 1.3f},
    {20.8f, 3.3f},
    {25.1f, -0.3f},
}};

struct FireworksLook {
    std::string_view name;
    eng::Vec3 position; // over the goal the side scores into
    eng::Color colours[3];
};
constexpr FireworksLook kFireworks[] = {
    {obj::kRedGoalFireworks,
     {-23, 8, 0},
     {eng::Color::hex(0xff4030), eng::Color::hex(0xffb020), eng::Color::hex(0xfff0a0)}},
    {obj::kBlueGoalFireworks,
     {23, 8, 0},
     {eng::Color::hex(0x3080ff), eng::Color::hex(0x40e0ff), eng::Color::hex(0xe8f4ff)}},
};

void addSprite(eng::GameObject& o, const char* sprite, float size, int order) {
    auto& look = o.addComponent<eng::SpriteRenderer>(sprite, order);
    look.size = {size, size};
}

void buildCheerLights(eng::Scene& scene) {
    auto& holder = scene.create(std::string(obj::kLightCheerObjs));
    for (size_t i = 0; i < kCheerLights.size(); ++i) {
        auto& light = scene.create("cheerLight" + std::to_string(i + 1), &holder);
        light.setPosition(kCheerLights[i]);
        addSprite(light, "cheer_light", kCheerLightSize, kCheerLightOrder);
        light.setActive(false);
    }
}

void buildFireworks(eng::Scene& scene) {
    for (const FireworksLook& f : kFireworks) {
        auto& o = scene.create(std::string(f.name));
        o.setPosition(f.position);
        eng::ParticleSettings s = eng::particle_looks::fireworks();
        s.palette.assign(std::begin(f.colours), std::end(f.colours));
        o.addComponent<eng::ParticleEmitter>(s, kFireworksOrder);
        o.setActive(false);
    }
}

void buildCrowdFlashes(eng::Scene& scene) {
    auto& flashes = scene.create(std::string(obj::kCrowdFlashCelebObj));
    for (size_t i = 0; i < kCrowdFlashes.size(); ++i) {
        auto& flash = scene.create("crowdFlash" + std::to_string(i + 1), &flashes);
        flash.setPosition({kCrowdFlashes[i], 6});
        addSprite(flash, "crowd_flash", kCrowdFlashSize, kCrowdFlashOrder);
    }
    flashes.setActive(false);
}

} // namespace

void buildCelebrations(eng::Scene& scene) {
    buildCheerLights(scene);
    buildFireworks(scene);
    buildCrowdFlashes(scene);
}

} // namespace game
