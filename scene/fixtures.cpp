// The pitch fixtures: the tyre launchers of each arena (one left, one right; arenas without
// launchers keep theirs parked far off the pitch), the dampers in the goal mouths, the computer
// driver, the camera's follow script and the drifting clouds.
#include "field/camera_handler.h"
#include "field/fps_display.h"
#include "match/background_handler.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render.h"
#include "scene/match_scene.h"
#include "vehicles/area_effector.h"
#include "vehicles/car_ai.h"
#include "vehicles/shooter_shoot.h"

#include <array>
#include <optional>
#include <string>

namespace game {

namespace {

// ---- Launchers (world units, +y up) ------------------------------------------------------

/// Where launchers of an arena without any wait, far outside every play.
constexpr eng::Vec3 kLauncherParking{10000, 10000, 10000};

struct LauncherSpec {
    eng::Vec2 left; // the right launcher mirrors x
    float radius;
};
// Tyres hung in front of the side walls above the goals, where a ball or a car that climbs the
// wall is thrown back into play; too close to the wall for the ball to pass behind them.
constexpr std::array<std::optional<LauncherSpec>, 6> kLaunchers = {{
    std::nullopt,                        // ARENA 1
    LauncherSpec{{-28.9f, 9}, 1.4f},     // ARENA 2
    LauncherSpec{{-28.9f, 11.6f}, 1.4f}, // ARENA 3
    LauncherSpec{{-28.7f, 8.2f}, 1.6f},  // ARENA 4
    LauncherSpec{{-28.9f, 10.4f}, 1.4f}, // ARENA 5
    std::nullopt,                        // ARENA 6
}};

struct LauncherTuning {
    // Forces for one 0.02 s physics step: the ball weighs 1, a car about 12.
    eng::Vec2 ballForce{900, 250};
    eng::Vec2 carForce{8000, 7000};
    eng::Vec3 biggerScale{1.3f, 1.3f, 1};
    float bounciness = 0.6f;
    float glowSize = 1.35f;             // of the tyre's diameter
    int glowOrder = 18, tyreOrder = 19; // over the walls and the ground, under the cars
};
constexpr LauncherTuning kLauncher;

// ---- Clouds ------------------------------------------------------------------------------

// Each row is scaled so that its columns, from the re-entry point at local x -4.694 to the last
// at 9.388, reach beyond what the following camera can see: a cloud jumps back unseen.
struct CloudRow {
    float y, scale, offsetX;
    eng::Vec2 cloudSize; // world units
};
constexpr std::array<CloudRow, 3> kCloudRows = {{
    {12.4f, 6.5f, 0, {9, 3.4f}},
    {9.6f, 6.2f, 3, {7.4f, 2.8f}},
    {6.9f, 6.8f, -4, {6, 2.3f}},
}};
constexpr float kCloudDepth = 55;
constexpr int kCloudOrder = -90; // over the sky, behind the floodlights and the scenery
constexpr eng::Color kCloudTint{1, 1, 1, 0.9f};

// ---- Builders ----------------------------------------------------------------------------

void sprite(eng::GameObject& parent, const char* name, const char* art, float diameter, int order) {
    auto& o = parent.scene().create(name, &parent);
    o.addComponent<eng::SpriteRenderer>(art, order).size = {diameter, diameter};
}

void buildLauncher(eng::GameObject& group, bool left, const std::optional<LauncherSpec>& desc) {
    auto& o =
        group.scene().create(left ? shooterShoot::kLeftName : shooterShoot::kRightName, &group);
    const float radius = desc ? desc->radius : 1.5f;
    if (desc)
        o.setLocalPosition({left ? desc->left.x : -desc->left.x, desc->left.y, 0});
    else
        o.setLocalPosition(kLauncherParking);
    o.addComponent<eng::Rigidbody2D>().setBodyType(eng::BodyType::Kinematic);
    auto& circle = o.addComponent<eng::CircleCollider2D>();
    circle.setRadius(radius);
    circle.setBounciness(kLauncher.bounciness);
    sprite(o, shooterShoot::kGlowName, "shooter_glow", 2 * radius * kLauncher.glowSize,
           kLauncher.glowOrder);
    const char* tyre = left ? shooterShoot::kLeftTyre : shooterShoot::kRightTyre;
    sprite(o, tyre, tyre, 2 * radius, kLauncher.tyreOrder);

    auto& launcher = o.addComponent<shooterShoot>();
    launcher.thisShoooterBallForceFactor = kLauncher.ballForce;
    launcher.thisShoooterCarForceFactor = kLauncher.carForce;
    launcher.biggerScale = kLauncher.biggerScale;
}

void buildLaunchers(eng::Scene& scene) {
    auto& all = scene.create("ShootersMainObj");
    for (size_t i = 0; i < kLaunchers.size(); ++i) {
        auto& group = scene.create("shootersArena" + std::to_string(i + 1), &all);
        buildLauncher(group, true, kLaunchers[i]);
        buildLauncher(group, false, kLaunchers[i]);
    }
}

/// The dampers are made with the goal mouths; each gets its script here unless it has one.
void equipDampers(eng::Scene& scene) {
    constexpr std::array<std::array<const char*, 2>, 2> kDampers = {{
        {"BluePota", areaEffector::kLeftName},
        {"RedPota", areaEffector::kRightName},
    }};
    for (const auto& [mouth, damper] : kDampers) {
        eng::GameObject* goal = scene.findRoot(mouth);
        eng::GameObject* o = goal ? goal->findChild(damper) : nullptr;
        if (o && !o->getComponent<areaEffector>()) o->addComponent<areaEffector>();
    }
}

/// The camera follows the ball and shakes on goals and hits on the goal frame.
void equipCamera(eng::Scene& scene) {
    eng::GameObject* cam = scene.findRoot("Main Camera");
    if (!cam) return;
    if (!cam->getComponent<cameraHandler>()) cam->addComponent<cameraHandler>();
    if (!cam->getComponent<FPSDisplay>()) cam->addComponent<FPSDisplay>();
}

void buildClouds(eng::Scene& scene) {
    auto& clouds = scene.create("Clouds");
    auto& conveyor = clouds.addComponent<backgroundHandler>();
    constexpr float kRowMiddle = backgroundHandler::kSpacing; // of -4.694 .. 9.388, halved
    for (size_t row = 0; row < kCloudRows.size(); ++row) {
        const CloudRow& desc = kCloudRows[row];
        auto& r = scene.create("cloudRow" + std::to_string(row + 1), &clouds);
        r.setPosition({desc.offsetX - desc.scale * kRowMiddle / 2, desc.y, kCloudDepth});
        r.setLocalScale({desc.scale, desc.scale, 1});
        for (int column = 0; column < 3; ++column) {
            auto& c = scene.create("cloud" + std::to_string(row * 3 + column), &r);
            c.setLocalPosition({backgroundHandler::kSpacing * static_cast<float>(column),
                                backgroundHandler::kRowY, 0});
            if ((row + column) % 2) c.setLocalScale({-1, 1, 1}); // mirrored, for variety
            auto& look = c.addComponent<eng::SpriteRenderer>("cloud", kCloudOrder, kCloudTint);
            look.size = desc.cloudSize / desc.scale;
            conveyor.bulutObjs.push_back(&c);
        }
    }
}

} // namespace

void buildFixtures(eng::Scene& scene) {
    buildLaunchers(scene);
    equipDampers(scene);
    scene.create("carAIObj").addComponent<carAI>();
    equipCamera(scene);
    buildClouds(scene);
}

} // namespace game
