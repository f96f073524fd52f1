// The power-ups' part of the scene: the twelve pick-up templates (inactive roots named by
// their kind), each a trigger area carrying powerUps_Taken, a picture per colour and the icon
// of its effect; the burst "takenObj" shown where one is taken; on every car template the
// arrows under "carPowerUp" / "carPowerDown" and the ice of a frozen car; and the last-hitter
// read-out. The templates go to the ball's power-up manager, the burst to the controller.

#include "match/main_script.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/render/render.h"
#include "platform/ui/widgets.h"
#include "powerups/power_ups.h"
#include "powerups/power_ups_taken.h"
#include "powerups/powerups_parts.h"
#include "powerups/taken_burst.h"
#include "scene/contract.h"
#include "scene/ui_parts.h"

#include <string>
#include <vector>

namespace game {

namespace {

// ---- Look and size (world units) ---------------------------------------------------------

/// The ball (radius 1.25) takes a pick-up when it comes this near its centre less its own
/// radius: a ball rolling on the ground reaches the lowest ones.
constexpr float kTriggerRadius = 1.25f;
constexpr float kTokenSize = 3.2f; // the glowing token with its halo
constexpr float kIconSize = 1.6f;
// Over the cars (30-31), under the ball (40).
constexpr int kTokenOrder = 35, kIconOrder = 36;
/// The spawner turns every copy a quarter turn; the pictures turn back so that they read
/// upright.
constexpr float kUpright = -90;

constexpr int kFrames = 4;

// The car's indicators: an arrow glow over the roof, and the ice over the whole car.
constexpr eng::Vec2 kArrowPlace{0, 1.7f};
constexpr eng::Vec2 kArrowSize{1.3f, 1.3f};
constexpr eng::Vec2 kIceSize{4.2f, 2.4f};
constexpr eng::Vec2 kIcePlace{0, 0.05f};
constexpr int kIceOrder = 33, kArrowOrder = 34;

// The burst where a pick-up is taken.
constexpr float kRingSize = 1.6f;
constexpr int kBurstOrder = 45;
/// Bursts last 0.8 s: two at once at most.
constexpr size_t kSpareBursts = 2;

// The read-out of the last hitter, bottom left of the canvas.
constexpr eng::Vec2 kLastHitPlace{-480, -330};

std::vector<std::string> frames(std::string_view colour) {
    std::vector<std::string> list;
    for (int i = 0; i < kFrames; ++i)
        list.push_back("powerup_" + std::string(colour) + "_" + std::to_string(i));
    return list;
}

eng::GameObject& spriteChild(eng::GameObject& parent, std::string_view name,
                             std::string_view sprite, eng::Vec2 size, int order) {
    auto& o = parent.scene().create(std::string(name), &parent);
    o.setLayer(parent.layer());
    o.addComponent<eng::SpriteRenderer>(std::string(sprite), order).size = size;
    return o;
}

void buildPickup(eng::Scene& scene, powerUps_& u, const powerups::PickupKind& kind) {
    auto& pickup = scene.create(std::string(kind.name));
    auto& area = pickup.addComponent<eng::CircleCollider2D>();
    area.setRadius(kTriggerRadius);
    area.setTrigger(true);
    auto& script = pickup.addComponent<powerUps_Taken>();
    script.thisPowerUp = std::string(kind.colour);
    script.yellowFrames = frames(powerups::kYellow);
    script.greenFrames = frames(powerups::kGreen);
    script.redFrames = frames(powerups::kRed);

    const std::pair<std::string_view, std::string_view> pictures[] = {
        {powerups::kYellowPicture, powerups::kYellow},
        {powerups::kGreenPicture, powerups::kGreen},
        {powerups::kRedPicture, powerups::kRed},
    };
    for (const auto& [name, colour] : pictures) {
        auto& picture =
            spriteChild(pickup, name, frames(colour)[0], {kTokenSize, kTokenSize}, kTokenOrder);
        picture.setLocalRotation(kUpright);
        picture.setActive(colour == kind.colour);
    }
    spriteChild(pickup, "icon", kind.icon, {kIconSize, kIconSize}, kIconOrder)
        .setLocalRotation(kUpright);
    pickup.setActive(false);
    if (eng::Ref<eng::GameObject>* slot = u.templateSlot(kind.name)) *slot = &pickup;
}

eng::ParticleSettings burstLook() {
    eng::ParticleSettings s;
    s.rate = 0;
    s.burst = 28;
    s.lifetimeMin = 0.3f, s.lifetimeMax = 0.6f;
    s.speedMin = 4, s.speedMax = 9;
    s.spread = 180;
    s.drag = 2.5f;
    s.startSize = 0.35f, s.endSize = 0.05f;
    s.startColor = eng::Color::hex(0xfffbe0), s.endColor = eng::Color::hex(0xffc23a, 0);
    s.palette = {eng::Color::hex(0xffffff), eng::Color::hex(0xfff07a), eng::Color::hex(0x8dff8a),
                 eng::Color::hex(0xff8a8a)};
    s.shape = eng::ParticleShape::Circle;
    s.maxParticles = 28;
    return s;
}

eng::GameObject& buildTakenBurst(eng::Scene& scene) {
    auto& burst = scene.create("takenObj");
    burst.addComponent<eng::ParticleEmitter>(burstLook(), kBurstOrder);
    burst.addComponent<TakenBurst>();
    spriteChild(burst, TakenBurst::kRing, "powerup_taken_ring", {kRingSize, kRingSize},
                kBurstOrder - 1);
    burst.setActive(false);
    return burst;
}

/// Adds the arrows and the ice to a car template; the holders come with the car.
void dressCar(eng::GameObject& car) {
    const std::pair<std::string_view, const char*> arrows[] = {
        {obj::kCarPowerUp, "powerup_arrow_up"},
        {obj::kCarPowerDown, "powerup_arrow_down"},
    };
    for (const auto& [holderName, sprite] : arrows) {
        eng::GameObject* holder = car.findChild(holderName);
        if (!holder) continue;
        auto& arrow = spriteChild(*holder, std::string(sprite), sprite, kArrowSize, kArrowOrder);
        arrow.setLocalPosition({kArrowPlace, 0});
        arrow.setActive(false);
    }
    auto& ice = spriteChild(car, powerups::kCarFrozen, "powerup_car_ice", kIceSize, kIceOrder);
    ice.setLocalPosition({kIcePlace, 0});
    ice.setActive(false);
}

void buildLastHitLog(eng::Scene& scene) {
    auto& o = scene.create(std::string(powerups::kLastHitLogObj), &canvasRoot(scene));
    o.setLayer(kUiLayer);
    o.setLocalPosition({kLastHitPlace, 0});
    auto& label = o.addComponent<eng::Label>();
    label.text = "LAST HIT ? ";
    label.fontSize = 20;
    label.size = {300, 28};
    label.effect = eng::TextEffect::Outline;
    o.setActive(false); // shown with the developer keys
}

} // namespace

void buildPowerUps(eng::Scene& scene) {
    eng::GameObject* ball = scene.findRoot(obj::kTop);
    auto* u = ball ? ball->getComponent<powerUps_>() : nullptr;
    if (u) {
        for (const powerups::PickupKind& kind : powerups::kPickupKinds)
            buildPickup(scene, *u, kind);
        u->keepSparePickups();
    }

    eng::GameObject& burst = buildTakenBurst(scene);
    scene.keepSpares(burst, kSpareBursts);
    if (eng::GameObject* main = scene.findRoot(obj::kMainObj))
        if (auto* m = main->getComponent<MainScript>()) {
            m->takenObj = &burst;
            for (const auto* stock : {&m->stockBlueCars, &m->stockRedCars})
                for (const auto& car : *stock)
                    if (car) dressCar(*car);
        }
    buildLastHitLog(scene);
}

} // namespace game
