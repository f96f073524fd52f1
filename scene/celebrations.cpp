// The goal celebrations: cheer lights over the pitch, fireworks over each goal and camera
// flashes in the stands, all hidden until a goal switches them on; and the goal watchers: the
// ball's goal script and the goal-missed areas in front of the two goal mouths.
#include "field/ball_start.h"
#include "match/goal_script.h"
#include "match/not_goal_detect.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/render/render.h"
#include "scene/match_scene.h"

#include <array>
#include <string>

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
    const char* name;
    eng::Vec3 position; // over the goal the side scores into
    eng::Color colours[3];
};
constexpr FireworksLook kFireworks[] = {
    {"redGoalFireworks",
     {-23, 8, 0},
     {eng::Color::hex(0xff4030), eng::Color::hex(0xffb020), eng::Color::hex(0xfff0a0)}},
    {"blueGoalFireworks",
     {23, 8, 0},
     {eng::Color::hex(0x3080ff), eng::Color::hex(0x40e0ff), eng::Color::hex(0xe8f4ff)}},
};

// The goal-missed area in front of each goal mouth, in world units where the mouth stands
// during a match (Blue side; Red mirrors x). It reaches a little into the goal, so that a ball
// going in is scored before it leaves the area.
struct NearGoalArea {
    float front = 23.5f, back = 28.6f; // distance from the centre line
    float bottom = -4.8f, top = 3.5f;  // from the ground up, over the bar
};
constexpr NearGoalArea kNearGoal;

void addSprite(eng::GameObject& o, const char* sprite, float size, int order) {
    auto& look = o.addComponent<eng::SpriteRenderer>(sprite, order);
    look.size = {size, size};
}

void buildCheerLights(eng::Scene& scene) {
    auto& holder = scene.create("lightCheerObjs");
    for (size_t i = 0; i < kCheerLights.size(); ++i) {
        auto& light = scene.create("cheerLight" + std::to_string(i + 1), &holder);
        light.setPosition(kCheerLights[i]);
        addSprite(light, "cheer_light", kCheerLightSize, kCheerLightOrder);
        light.setActive(false);
    }
}

void buildFireworks(eng::Scene& scene) {
    for (const FireworksLook& f : kFireworks) {
        auto& o = scene.create(f.name);
        o.setPosition(f.position);
        eng::ParticleSettings s = eng::particle_looks::fireworks();
        s.palette.assign(std::begin(f.colours), std::end(f.colours));
        o.addComponent<eng::ParticleEmitter>(s, kFireworksOrder);
        o.setActive(false);
    }
}

void buildCrowdFlashes(eng::Scene& scene) {
    auto& flashes = scene.create("crowdFlashCelebObj");
    for (size_t i = 0; i < kCrowdFlashes.size(); ++i) {
        auto& flash = scene.create("crowdFlash" + std::to_string(i + 1), &flashes);
        flash.setPosition({kCrowdFlashes[i], 6});
        addSprite(flash, "crowd_flash", kCrowdFlashSize, kCrowdFlashOrder);
    }
    flashes.setActive(false);
}

void addNearGoalArea(eng::Scene& scene, bool red) {
    eng::GameObject* mouth = scene.findRoot(red ? "RedPota" : "BluePota");
    eng::GameObject* spawn = scene.find(red ? "RedKaleSpawnPoint" : "BlueKaleSpawnPoint");
    if (!mouth || !spawn)
        return scene.engine().log().line("no goal mouth for the goal-missed area");
    const float s = red ? 1.0f : -1.0f;
    const eng::Vec2 centre{s * (kNearGoal.front + kNearGoal.back) / 2,
                           (kNearGoal.bottom + kNearGoal.top) / 2};
    auto& area = scene.create(red ? "notGoalDetectRight" : "notGoalDetectLeft", mouth);
    area.setLocalPosition({centre - spawn->position().xy(), 0});
    auto& box = area.addComponent<eng::BoxCollider2D>();
    box.setSize({kNearGoal.back - kNearGoal.front, kNearGoal.top - kNearGoal.bottom});
    box.setTrigger(true);
    area.addComponent<notGoalDetect>();
}

void addGoalWatchers(eng::Scene& scene) {
    if (eng::GameObject* ball = scene.findRoot(ballStart::kName))
        ball->addComponent<goalScript>();
    else
        scene.engine().log().line("no ball for the goal script");
    addNearGoalArea(scene, false);
    addNearGoalArea(scene, true);
}

} // namespace

void buildCelebrations(eng::Scene& scene) {
    addGoalWatchers(scene);
    buildCheerLights(scene);
    buildFireworks(scene);
    buildCrowdFlashes(scene);
}

} // namespace game
