// The car templates: twelve car models per side in the garage order, built as inactive root
// objects "BlueCar0".."11" and "RedCar0".."11" that the match controller copies when it
// spawns a car. Each car is a body
// on two sprung wheel pivots with a hinged wheel on each:
//
//   car root        dynamic body, polygon collider, ConstantForce2D (air push), body sprite,
//                   CarController2D
//   ├ FrontWheelPivot / BackWheelPivot   body (a small trigger circle spreads its mass),
//   │   │                                SliderJoint2D + SpringJoint2D to the root
//   │   └ FrontWheel / BackWheel         body, circle collider, HingeJoint2D to the pivot,
//   │                                    Wheel2D, wheel sprite
//   ├ exhaustParticle                    exhaust plume, scaled by the engine level
//   ├ exhaustAnchor, jumpExhaustAnchor   where exhaust and jump puffs appear
//   ├ exhaustPuff                        inactive puff template, copied on every jump
//   └ carPowerUp / carPowerDown          indicator effects, switched on by the power-ups
//
// Every part is on the side's layer (layer::kBlueCar, layer::kRedCar), which do not collide with
// themselves, so a car's wheels overlap its own body freely while still touching the other
// car, the ball and the pitch. The Red cars are the Blue shapes mirrored (x scale -1).
//
// Why the numbers are what they are (measured headless in tests/vehicles/car_tuning_test.cpp):
// - mass: about 12 in all. The idle brake pushes each wheel back with 500 times its speed for
//   a step, which overshoots into a growing wobble on a car lighter than 10.
// - gravity scale 1.8: a jump (12500 for one step, an impulse of 250) is clipped to the 15
//   per second rise cap, so every model lifts alike, about 6.4 for one jump and 13 for two,
//   and a double jump stays up long enough for a full turn of rotation input (about 390
//   degrees) while staying under the ceiling.
// - small wheels: above the drive force's speed limit only the wheel torque pushes, and the
//   push it gives through the tyre is torque over radius.
// - rimScale: the drive torque stops once wheel spin (deg/s) x collider radius x 0.054
//   exceeds 2 x MaxSpeed, and the radius read there is the circle's own, unscaled one. The
//   wheels are drawn and collide at rimScale times that radius, which lifts the top rim speed
//   from about 6.5 to about 13 per second: a car from its kick-off place reaches the centre
//   in about 1.5 s.
// - pivot mass: the suspension spring's stiffness follows the reduced mass of pivot and body,
//   so the pivot must weigh enough for the body to ride inside its travel.
// - wheel friction is high so that the drive torque reaches the ground without spinning.
// - rounded hulls (tests/vehicles/car_mirror_test.cpp): a car that lands on its roof has only
//   its rotation input, 30 deg/s added per step, to roll back onto its wheels, and it must
//   manage that whichever way it is told to turn (the computer driver steers toward the ball).
//   Rolling from the roof onto the nose or the tail lifts the centre of mass; a hull whose
//   outline climbs gradually from roof to nose and tail, without a long straight windscreen or
//   rear slope, spreads that lift so the input can carry it. A car that stayed on its roof left
//   the other one to score alone after every kick-off crash, and two of them stalled the match.
//   The buggy's centre of mass sits low for the same reason: its long travel and big wheels
//   otherwise hold it on its front slope.
// - balance (measured with the exhibition runner, computer against computer): a car's front face
//   at the height of a ball on the ground decides how flat its shots fly (flat ones go in, steep
//   ones go over the bar or come back off the end wall), and its roof height how many shots it
//   blocks. The seats set how high each body rides over that face, and the roofs are kept within
//   a few hundredths of each other, so that the coupe (the all-rounder), the buggy (big wheels,
//   long travel, the steepest shot), the truck (heavy, stiff, the tallest front) and the racer
//   (low, light, the longest nose and the flattest shot) each win about half of their matches
//   against every other.
// - ride height: since the kick-offs start from a standstill short of the ball, the lower a
//   body rides over the ground the more of the first pushes it wins. The seats move a body by
//   far more than grip or mass ever did, so the low models (roadster, hatchback, rally, muscle,
//   pickup) sit on longer legs, and the high racer on shorter ones; the weaker models get the
//   grippier tyres.

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render.h"
#include "scene/contract.h"
#include "vehicles/car_controller_2d.h"
#include "vehicles/exhaust_puff.h"
#include "vehicles/vehicle_parts.h"
#include "vehicles/wheel_2d.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game {

namespace {

using Drive = CarController2D::DriveTyp;

/// One car model. Positions are in the car's own space (x toward its front, y up).
struct CarModel {
    std::vector<eng::Vec2> outline; ///< body collider: the body art, rounded over its slopes
    eng::Vec2 centreOfMass;
    float bodyMass;
    eng::Vec2 frontSeat, backSeat; ///< wheel pivot rest positions
    float wheelRadius;             ///< as drawn and as it collides
    Drive drive;
    float damperSize;      ///< suspension half-travel
    float damperStiffness; ///< suspension spring frequency (Hz)
    eng::Vec2 tailpipe;
    float grip = 1; ///< the tyres' friction over the shared one
};

const std::array<CarModel, 12> kModels{{
    {// 0: coupe
     .outline = {{-1.65f, -0.35f},
                 {1.65f, -0.35f},
                 {1.72f, -0.02f},
                 {1.45f, 0.22f},
                 {1.05f, 0.42f},
                 {0.45f, 0.6f},
                 {-0.8f, 0.6f},
                 {-1.2f, 0.47f},
                 {-1.45f, 0.3f},
                 {-1.68f, 0.12f}},
     .centreOfMass = {0, -0.15f},
     .bodyMass = 9.5f,
     .frontSeat = {1.05f, -0.53f},
     .backSeat = {-1.05f, -0.53f},
     .wheelRadius = 0.34f,
     .drive = Drive::AllWheelDrive,
     .damperSize = 0.1f,
     .damperStiffness = 8,
     .tailpipe = {-1.72f, -0.28f}},
    {// 1: buggy, long travel and big wheels
     .outline = {{-1.5f, -0.25f},
                 {1.5f, -0.25f},
                 {1.7f, 0.1f},
                 {1.6f, 0.28f},
                 {1.3f, 0.47f},
                 {0.8f, 0.6f},
                 {0.1f, 0.66f},
                 {-0.6f, 0.64f},
                 {-1.1f, 0.54f},
                 {-1.45f, 0.36f},
                 {-1.55f, 0.2f}},
     .centreOfMass = {0, -0.3f},
     .bodyMass = 9.0f,
     .frontSeat = {1.15f, -0.4f},
     .backSeat = {-1.15f, -0.4f},
     .wheelRadius = 0.38f,
     .drive = Drive::AllWheelDrive,
     .damperSize = 0.12f,
     .damperStiffness = 7,
     .tailpipe = {-1.55f, -0.2f},
     .grip = 1.25f},
    {// 2: truck, heavier and stiffer
     .outline = {{-1.7f, -0.35f},
                 {1.7f, -0.35f},
                 {1.75f, 0.05f},
                 {1.5f, 0.35f},
                 {0.9f, 0.7f},
                 {-0.1f, 0.7f},
                 {-1.0f, 0.64f},
                 {-1.5f, 0.5f},
                 {-1.72f, 0.27f}},
     .centreOfMass = {0, -0.2f},
     .bodyMass = 10.2f,
     .frontSeat = {1.1f, -0.5f},
     .backSeat = {-1.1f, -0.5f},
     .wheelRadius = 0.36f,
     .drive = Drive::AllWheelDrive,
     .damperSize = 0.08f,
     .damperStiffness = 9,
     .tailpipe = {-1.75f, -0.28f},
     .grip = 1.15f},
    {// 3: racer, low and light
     .outline = {{-1.7f, -0.3f},
                 {1.75f, -0.3f},
                 {1.85f, -0.12f},
                 {1.65f, 0.18f},
                 {1.25f, 0.4f},
                 {0.6f, 0.56f},
                 {-0.2f, 0.6f},
                 {-0.85f, 0.53f},
                 {-1.3f, 0.42f},
                 {-1.6f, 0.25f},
                 {-1.72f, 0.05f}},
     .centreOfMass = {0, -0.12f},
     .bodyMass = 9.2f,
     .frontSeat = {1.12f, -0.46f},
     .backSeat = {-1.12f, -0.46f},
     .wheelRadius = 0.32f,
     .drive = Drive::AllWheelDrive,
     .damperSize = 0.1f,
     .damperStiffness = 8,
     .tailpipe = {-1.75f, -0.22f},
     .grip = 1.2f},
    {// 4: hatchback
     .outline = {{-1.60f, -0.33f},
                 {1.60f, -0.33f},
                 {1.65f, 0.05f},
                 {1.20f, 0.30f},
                 {0.55f, 0.62f},
                 {-0.32f, 0.72f},
                 {-1.20f, 0.62f},
                 {-1.52f, 0.55f},
                 {-1.60f, 0.11f}},
     .centreOfMass = {0, -0.31f},
     .bodyMass = 9.3f,
     .frontSeat = {1.05f, -0.54f},
     .backSeat = {-1.05f, -0.54f},
     .wheelRadius = 0.33f,
     .drive = Drive::AllWheelDrive,
     .damperSize = 0.1f,
     .damperStiffness = 8,
     .tailpipe = {-1.63f, -0.26f},
     .grip = 0.95f},
    {// 5: pickup
     .outline = {{-1.80f, -0.33f},
                 {1.80f, -0.33f},
                 {1.85f, 0.12f},
                 {1.35f, 0.36f},
                 {0.75f, 0.64f},
                 {0.38f, 0.74f},
                 {0.00f, 0.64f},
                 {-1.72f, 0.20f},
                 {-1.80f, -0.07f}},
     .centreOfMass = {0, -0.31f},
     .bodyMass = 9.9f,
     .frontSeat = {1.2f, -0.54f},
     .backSeat = {-1.2f, -0.54f},
     .wheelRadius = 0.37f,
     .drive = Drive::AllWheelDrive,
     .damperSize = 0.11f,
     .damperStiffness = 7.5,
     .tailpipe = {-1.83f, -0.26f},
     .grip = 0.95f},
    {// 6: van
     .outline = {{-1.70f, -0.35f},
                 {1.70f, -0.35f},
                 {1.75f, 0.20f},
                 {1.50f, 0.50f},
                 {1.20f, 0.75f},
                 {-0.18f, 0.85f},
                 {-1.55f, 0.75f},
                 {-1.62f, 0.80f},
                 {-1.70f, 0.23f}},
     .centreOfMass = {0, -0.33f},
     .bodyMass = 10.0f,
     .frontSeat = {1.1f, -0.45f},
     .backSeat = {-1.1f, -0.45f},
     .wheelRadius = 0.34f,
     .drive = Drive::AllWheelDrive,
     .damperSize = 0.09f,
     .damperStiffness = 8.5,
     .tailpipe = {-1.73f, -0.28f},
     .grip = 1.3f},
    {// 7: roadster
     .outline = {{-1.75f, -0.28f},
                 {1.75f, -0.28f},
                 {1.80f, -0.05f},
                 {1.10f, 0.22f},
                 {0.30f, 0.35f},
                 {-0.20f, 0.45f},
                 {-0.70f, 0.35f},
                 {-1.67f, 0.28f},
                 {-1.75f, 0.00f}},
     .centreOfMass = {0, -0.26f},
     .bodyMass = 9.0f,
     .frontSeat = {1.15f, -0.62f},
     .backSeat = {-1.15f, -0.62f},
     .wheelRadius = 0.31f,
     .drive = Drive::AllWheelDrive,
     .damperSize = 0.09f,
     .damperStiffness = 9,
     .tailpipe = {-1.78f, -0.21f},
     .grip = 1.05f},
    {// 8: rally
     .outline = {{-1.65f, -0.30f},
                 {1.65f, -0.30f},
                 {1.70f, 0.05f},
                 {1.20f, 0.32f},
                 {0.50f, 0.56f},
                 {-0.22f, 0.66f},
                 {-0.95f, 0.56f},
                 {-1.57f, 0.45f},
                 {-1.65f, 0.08f}},
     .centreOfMass = {0, -0.28f},
     .bodyMass = 9.4f,
     .frontSeat = {1.1f, -0.58f},
     .backSeat = {-1.1f, -0.58f},
     .wheelRadius = 0.35f,
     .drive = Drive::AllWheelDrive,
     .damperSize = 0.12f,
     .damperStiffness = 7,
     .tailpipe = {-1.68f, -0.23f},
     .grip = 0.98f},
    {// 9: monster
     .outline = {{-1.55f, -0.20f},
                 {1.55f, -0.20f},
                 {1.60f, 0.20f},
                 {1.15f, 0.42f},
                 {0.60f, 0.68f},
                 {-0.15f, 0.78f},
                 {-0.90f, 0.68f},
                 {-1.47f, 0.50f},
                 {-1.55f, 0.15f}},
     .centreOfMass = {0, -0.18f},
     .bodyMass = 9.8f,
     .frontSeat = {1.15f, -0.42f},
     .backSeat = {-1.15f, -0.42f},
     .wheelRadius = 0.4f,
     .drive = Drive::AllWheelDrive,
     .damperSize = 0.13f,
     .damperStiffness = 6.5,
     .tailpipe = {-1.58f, -0.13f},
     .grip = 0.95f},
    {// 10: muscle, heavy and loose: its long nose otherwise out-shoots the rest
     .outline = {{-1.80f, -0.32f},
                 {1.80f, -0.32f},
                 {1.85f, 0.02f},
                 {1.00f, 0.28f},
                 {0.25f, 0.48f},
                 {-0.30f, 0.58f},
                 {-0.85f, 0.48f},
                 {-1.72f, 0.30f},
                 {-1.80f, -0.01f}},
     .centreOfMass = {0, -0.30f},
     .bodyMass = 10.1f,
     .frontSeat = {1.15f, -0.57f},
     .backSeat = {-1.15f, -0.57f},
     .wheelRadius = 0.34f,
     .drive = Drive::AllWheelDrive,
     .damperSize = 0.09f,
     .damperStiffness = 8.5,
     .tailpipe = {-1.83f, -0.25f},
     .grip = 0.93f},
    {// 11: micro, light and grippy, making up for its short reach
     .outline = {{-1.45f, -0.33f},
                 {1.45f, -0.33f},
                 {1.50f, 0.05f},
                 {1.15f, 0.30f},
                 {0.70f, 0.62f},
                 {-0.20f, 0.72f},
                 {-1.10f, 0.62f},
                 {-1.37f, 0.62f},
                 {-1.45f, 0.14f}},
     .centreOfMass = {0, -0.31f},
     .bodyMass = 9.2f,
     .frontSeat = {0.95f, -0.48f},
     .backSeat = {-0.95f, -0.48f},
     .wheelRadius = 0.31f,
     .drive = Drive::AllWheelDrive,
     .damperSize = 0.1f,
     .damperStiffness = 8,
     .tailpipe = {-1.48f, -0.26f},
     .grip = 1.1f},
}};

/// Values every model shares.
struct CarTuning {
    float gravityScale = 1.8f;
    float pivotMass = 0.8f;
    float pivotRadius = 0.1f; ///< the trigger circle that spreads the pivot's mass
    float wheelMass = 0.5f;
    float wheelFriction = 2.0f;
    float rimScale = 2.0f; ///< drawn / colliding wheel size over the collider's own radius
    float bodyFriction = 0.4f;
    float springDamping = 0.4f;
    float velocityLimit = 100;
    /// Negative drive input (toward -x) is reversing for a Blue car but attacking for a Red
    /// one: any weakening of it would favour one side, so both directions drive alike.
    float backwardFactor = 1;
    int bodyOrder = 30, wheelOrder = 31, exhaustOrder = 29;
};
constexpr CarTuning kTuning;

/// What tells the two sides' templates apart.
struct SideLook {
    std::string_view templatePrefix;
    const char* bodySprite;
    int layer;
    float mirror;
};
constexpr SideLook kBlue{obj::kBlueCarTemplate, "car_body_blue_", layer::kBlueCar, 1};
constexpr SideLook kRed{obj::kRedCarTemplate, "car_body_red_", layer::kRedCar, -1};

/// In the wheel sprite the tyre reaches 50 of the 52 pixels from its centre to its edge.
constexpr float kWheelArtScale = 52.0f / 50.0f;

eng::ParticleSettings plumeLook() {
    // The plume is scaled by 0.25 (idle) to 0.45 (full engine), so it is drawn large here.
    eng::ParticleSettings s = eng::particle_looks::exhaust();
    s.startSize = 1.0f, s.endSize = 3.0f;
    s.speedMin = 4, s.speedMax = 7;
    s.gravity = {0, 2};
    return s;
}

eng::ParticleSettings indicatorLook(eng::Color from, eng::Color to, float direction) {
    eng::ParticleSettings s;
    s.rate = 25;
    s.lifetimeMin = 0.4f, s.lifetimeMax = 0.7f;
    s.speedMin = 1, s.speedMax = 2;
    s.direction = direction, s.spread = 25;
    s.area = {1.5f, 0.3f};
    s.startSize = 0.18f, s.endSize = 0.05f;
    s.startColor = from, s.endColor = to;
    s.shape = eng::ParticleShape::Circle;
    s.maxParticles = 40;
    return s;
}

eng::Rigidbody2D& addBody(eng::GameObject& o, float mass) {
    auto& rb = o.addComponent<eng::Rigidbody2D>();
    rb.setMass(mass);
    rb.setGravityScale(kTuning.gravityScale);
    return rb;
}

eng::GameObject& buildWheel(eng::Scene& scene, eng::GameObject& car, const CarModel& model,
                            bool front) {
    auto& pivot =
        scene.create(std::string(front ? obj::kFrontWheelPivot : obj::kBackWheelPivot), &car);
    pivot.setLocalPosition({front ? model.frontSeat : model.backSeat, 0});
    addBody(pivot, kTuning.pivotMass);
    auto& hub = pivot.addComponent<eng::CircleCollider2D>();
    hub.setRadius(kTuning.pivotRadius);
    hub.setTrigger(true);
    auto& slider = pivot.addComponent<eng::SliderJoint2D>();
    slider.setAngle(90);
    auto& spring = pivot.addComponent<eng::SpringJoint2D>();
    spring.setAutoConfigureDistance(false);
    spring.setDistance(model.damperSize);
    spring.setDampingRatio(kTuning.springDamping);

    auto& wheel = scene.create(std::string(front ? obj::kFrontWheel : obj::kBackWheel), &pivot);
    const float s = kTuning.rimScale;
    wheel.setLocalScale({s, s, 1});
    addBody(wheel, kTuning.wheelMass);
    auto& tyre = wheel.addComponent<eng::CircleCollider2D>();
    tyre.setRadius(model.wheelRadius / s);
    tyre.setFriction(kTuning.wheelFriction * model.grip);
    wheel.addComponent<eng::HingeJoint2D>();
    wheel.addComponent<Wheel2D>();
    auto& look = wheel.addComponent<eng::SpriteRenderer>("car_wheel", kTuning.wheelOrder);
    const float drawn = 2 * model.wheelRadius * kWheelArtScale / s;
    look.size = {drawn, drawn};
    return wheel;
}

void buildEffects(eng::Scene& scene, eng::GameObject& car, const CarModel& model,
                  CarController2D& controller) {
    auto& plume = scene.create(std::string(obj::kExhaustParticle), &car);
    plume.setLocalPosition({model.tailpipe, 0});
    plume.addComponent<eng::ParticleEmitter>(plumeLook(), kTuning.exhaustOrder);

    auto& tailpipe = scene.create("exhaustAnchor", &car);
    tailpipe.setLocalPosition({model.tailpipe, 0});
    auto& underside = scene.create("jumpExhaustAnchor", &car);
    underside.setLocalPosition({0, model.outline[0].y});

    auto& puff = scene.create("exhaustPuff", &car);
    puff.setLocalScale({0.8f, 0.8f, 1});
    puff.addComponent<eng::SpriteRenderer>("car_exhaust_puff", kTuning.exhaustOrder);
    puff.addComponent<ExhaustPuff>();
    puff.setActive(false);

    controller.thiscarExhaust = &tailpipe;
    controller.thisjumpExhaust = &underside;
    controller.egzos = &puff;

    struct Indicator {
        const char* holder;
        const char* name;
        eng::ParticleSettings look;
    };
    const Indicator indicators[] = {
        {obj::kCarPowerUp.data(), "powerUpSparks",
         indicatorLook(eng::Color::hex(0x7dff6a), eng::Color::hex(0xfff36a, 0), 90)},
        {obj::kCarPowerDown.data(), "powerDownSmoke",
         indicatorLook(eng::Color::hex(0x9a6aff), eng::Color::hex(0x404040, 0), -90)},
    };
    for (const Indicator& i : indicators) {
        auto& holder = scene.create(i.holder, &car);
        auto& effect = scene.create(i.name, &holder);
        effect.addComponent<eng::ParticleEmitter>(i.look, kTuning.wheelOrder + 1);
        effect.setActive(false);
    }
}

void configure(CarController2D& c, const CarModel& model) {
    c.DriveType = model.drive;
    c.DamperSize = model.damperSize;
    c.DamperStiffness = model.damperStiffness;
    c.AutoBrake = false;
    c.BackwardAccelerationFactor = kTuning.backwardFactor;
    c.BackwardMaxSpeedFactor = kTuning.backwardFactor;
    c.AngularVelocityControl = true;
    c.AngularControlSettings = AngularControlData{};
    c.VelocityLimit = kTuning.velocityLimit;
}

void buildCar(eng::Scene& scene, const SideLook& side, size_t index) {
    const CarModel& model = kModels[index];
    auto& car = scene.create(std::string(side.templatePrefix) + std::to_string(index));
    car.setLocalScale({side.mirror, 1, 1});
    auto& rb = addBody(car, model.bodyMass);
    rb.setCenterOfMass(model.centreOfMass);
    auto& hull = car.addComponent<eng::PolygonCollider2D>();
    hull.setPoints(model.outline);
    hull.setFriction(kTuning.bodyFriction);
    car.addComponent<eng::ConstantForce2D>();
    car.addComponent<eng::SpriteRenderer>(side.bodySprite + std::to_string(index),
                                          kTuning.bodyOrder);
    auto& controller = car.addComponent<CarController2D>();
    configure(controller, model);
    controller.FrontWheelObj = &buildWheel(scene, car, model, true);
    controller.BackWheelObj = &buildWheel(scene, car, model, false);
    buildEffects(scene, car, model, controller);
    car.setLayerRecursive(side.layer);
    car.setActive(false);
}

} // namespace

void buildCarTemplates(eng::Scene& scene) {
    eng::Physics& physics = scene.engine().physics();
    for (const SideLook* side : {&kBlue, &kRed}) {
        physics.setLayerCollision(side->layer, side->layer, false);
        for (size_t i = 0; i < kModels.size(); ++i) buildCar(scene, *side, i);
    }
}

} // namespace game
