// The tyre launchers "ShootersMainObj": one left and one right per arena, under
// "shootersArena1".."6"; arenas without launchers keep theirs parked far off the pitch. Each
// launcher is a kinematic circle with its glow and tyre art and its shooterShoot script.
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render.h"
#include "scene/contract.h"
#include "vehicles/shooter_shoot.h"
#include "vehicles/vehicle_parts.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game {

namespace {

// ---- Launchers (world units, +y up) ------------------------------------------------------

/// Where launchers of an arena without any wait, far outside every play.
constexpr eng::Vec3 kLauncherParking{10000, 10000, 10000};

struct LauncherDesc {
    eng::Vec2 left; // the right launcher mirrors x
    float radius;
};
// Tyres hung in front of the side walls above the goals, where a ball or a car that climbs the
// wall is thrown back into play; too close to the wall for the ball to pass behind them.
constexpr std::array<std::optional<LauncherDesc>, 6> kLaunchers = {{
    std::nullopt,                        // ARENA 1
    LauncherDesc{{-28.9f, 9}, 1.4f},     // ARENA 2
    LauncherDesc{{-28.9f, 11.6f}, 1.4f}, // ARENA 3
    LauncherDesc{{-28.7f, 8.2f}, 1.6f},  // ARENA 4
    LauncherDesc{{-28.9f, 10.4f}, 1.4f}, // ARENA 5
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

// ---- Builders ----------------------------------------------------------------------------

void sprite(eng::GameObject& parent, std::string_view name, std::string_view art, float diameter,
            int order) {
    auto& o = parent.scene().create(std::string(name), &parent);
    o.addComponent<eng::SpriteRenderer>(std::string(art), order).size = {diameter, diameter};
}

void buildLauncher(eng::GameObject& group, bool left, const std::optional<LauncherDesc>& desc) {
    auto& o =
        group.scene().create(std::string(left ? obj::kShooterLeft : obj::kShooterRight), &group);
    const float radius = desc ? desc->radius : 1.5f;
    if (desc)
        o.setLocalPosition({left ? desc->left.x : -desc->left.x, desc->left.y, 0});
    else
        o.setLocalPosition(kLauncherParking);
    o.addComponent<eng::Rigidbody2D>().setBodyType(eng::BodyType::Kinematic);
    auto& circle = o.addComponent<eng::CircleCollider2D>();
    circle.setRadius(radius);
    circle.setBounciness(kLauncher.bounciness);
    sprite(o, obj::kShooterGlow, "shooter_glow", 2 * radius * kLauncher.glowSize,
           kLauncher.glowOrder);
    const std::string_view tyre = left ? obj::kShooterLeftTyre : obj::kShooterRightTyre;
    sprite(o, tyre, tyre, 2 * radius, kLauncher.tyreOrder);

    auto& launcher = o.addComponent<shooterShoot>();
    launcher.thisShoooterBallForceFactor = kLauncher.ballForce;
    launcher.thisShoooterCarForceFactor = kLauncher.carForce;
    launcher.biggerScale = kLauncher.biggerScale;
}

} // namespace

void buildLaunchers(eng::Scene& scene) {
    auto& all = scene.create(std::string(obj::kShootersMainObj));
    for (size_t i = 0; i < kLaunchers.size(); ++i) {
        auto& group = scene.create("shootersArena" + std::to_string(i + 1), &all);
        buildLauncher(group, true, kLaunchers[i]);
        buildLauncher(group, false, kLaunchers[i]);
    }
}

} // namespace game
