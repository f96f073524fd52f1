// The pitch: ground, walls and ceiling, the camera and the sky backdrop, the two goal mouths
// (goal trigger, out trigger and damper, moved on and off the pitch by the match controller),
// the six arenas with their goal frames, and every named point the match flow looks up.
#include "platform/collider.h"
#include "platform/render.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"
#include "scene/match_scene.h"
#include "vehicles/area_effector.h"

#include <array>
#include <string>

namespace game {

namespace {

// ---- Layout (world units, +y up) ---------------------------------------------------------

constexpr float kGroundTop = -4.8f;
constexpr float kWallInner = 31.5f;
constexpr float kCeilingInner = 15;
constexpr float kSolidThickness = 3;
constexpr float kSolidSpan = 72; // ground and ceiling reach into both walls
constexpr float kWallHeight = 44;
constexpr float kViewBottom = -19.5f; // the ground's front face fills down to here

constexpr eng::Vec3 kCameraPosition{0, -1.87f, -20};
constexpr float kCameraSize = 17;
constexpr eng::Color kSkyDay{0.5882353f, 0.92941177f, 1, 0.019607844f};

// Goal mouths, Blue (left) side; Red mirrors x. The mouth's origin is its spawn point.
constexpr float kMouthX = 27.8f; // goal line: the front of the trigger
constexpr float kBarBottom = 1.35f, kBarTop = 1.85f;
constexpr float kBarFront = 27.4f; // the bar reaches a little over the goal line
constexpr float kMouthCentreX = (kMouthX + kWallInner) / 2;
constexpr float kMouthCentreY = (kGroundTop + kBarBottom) / 2;
constexpr float kTriggerTop = kBarBottom - 0.05f; // just under the bar
constexpr float kDamperDepth = 2.6f;              // from the wall towards the pitch
constexpr float kOutBottom = kBarTop + 0.1f, kOutTop = 5.5f;
constexpr float kOutFront = 27.2f;
constexpr float kMouthParkedY = -120; // far below the pitch, out of every play

// Goal frames: uniform local scale and local positions per arena (Blue "Kale_1", Red "Kale_2").
constexpr float kGoalScale = 17.30282f;
struct GoalPlaces {
    eng::Vec3 blue, red;
};
constexpr std::array<GoalPlaces, 6> kGoalPlaces = {{
    {{-28.9f, -1.55f, 10}, {28.9f, -1.55f, 10}},
    {{-29.4f, 4.98f, 10}, {29.4f, 4.98f, 10}},
    {{-29.2f, -0.3f, 10}, {29.2f, -0.3f, 10}},
    {{-28.9f, -1.55f, 10}, {28.9f, -1.55f, 10}},
    {{-28.9f, -1.55f, 10}, {28.9f, -1.55f, 10}},
    {{-28.2f, -0.43f, 10}, {28.07f, -0.43f, 10}},
}};
constexpr float kPostCap = 0.6f; // the bar's front end, the part of the frame named "Kale_n"

struct NamedPoint {
    const char* name;
    eng::Vec3 position;
};
constexpr NamedPoint kPoints[] = {
    {"BluePlayer1SpawnPoint", {-12, -3, 0}},
    {"RedPlayer1SpawnPoint", {12, -3, 0}},
    {"BlueKaleSpawnPoint", {-kMouthCentreX, kMouthCentreY, 0}},
    {"RedKaleSpawnPoint", {kMouthCentreX, kMouthCentreY, 0}},
    {"BlueKaleOutPoint", {-kMouthCentreX, kMouthParkedY, 0}},
    {"RedKaleOutPoint", {kMouthCentreX, kMouthParkedY, 0}},
    {"BallOutPoint", {0, 6, 0}}, // above the centre: the menu ball drops and bounces there
    // The match controller places the savers every frame.
    {"BallSaverTop", {0, 0, 0}},
    {"BallSaverRight", {-10.2f, kMouthCentreY + 15.4f, 0}},
    {"BallSaverLeft", {-18, kMouthCentreY + 15.4f, 0}},
};

// Draw order: the sky behind everything, the ground under the cars (about 20) and the ball
// (40), the goal nets over the ball.
constexpr int kSkyOrder = -100, kGroundOrder = 5, kGoalOrder = 50;

// ---- Builders ----------------------------------------------------------------------------

struct Box {
    eng::Vec2 min, max;
    eng::Vec2 centre() const { return (min + max) / 2; }
    eng::Vec2 size() const { return max - min; }
};

/// A static solid box in world units on its own object.
eng::GameObject& solid(eng::Scene& scene, const char* name, Box box, const char* tag = nullptr) {
    auto& o = scene.create(name);
    o.setPosition({box.centre(), 0});
    if (tag) o.setTag(tag);
    o.addComponent<eng::BoxCollider2D>().setSize(box.size());
    return o;
}

void art(eng::GameObject& o, const char* sprite, eng::Vec2 size, int order) {
    o.addComponent<eng::SpriteRenderer>(sprite, order).size = size;
}

void buildBounds(eng::Scene& scene) {
    const float half = kSolidSpan / 2;
    auto& ground = solid(scene, "Ground",
                         {{-half, kGroundTop - kSolidThickness}, {half, kGroundTop}}, "Ground");
    // The art hangs from the ground's top: grass, then the front face down past the view.
    auto& face = scene.create("GroundArt", &ground);
    const float artHeight = kGroundTop - kViewBottom + 0.3f;
    face.setPosition({0, kGroundTop + 0.3f - artHeight / 2, 0});
    art(face, "pitch_ground", {2 * (kWallInner + 1), artHeight}, kGroundOrder);

    for (float side : {-1.0f, 1.0f}) {
        float inner = side * kWallInner, outer = side * (kWallInner + kSolidThickness);
        Box box{{std::min(inner, outer), -kWallHeight / 2},
                {std::max(inner, outer), kWallHeight / 2}};
        auto& wall = solid(scene, side < 0 ? "LeftWall" : "RightWall", box);
        art(wall, "pitch_wall", box.size(), kGroundOrder);
    }
    solid(scene, "Ceiling", {{-half, kCeilingInner}, {half, kCeilingInner + kSolidThickness}});
}

void buildCamera(eng::Scene& scene) {
    auto& cam = scene.create("Main Camera");
    cam.setPosition(kCameraPosition);
    cam.addComponent<eng::Camera>(kCameraSize, kSkyDay);
    auto& sky = scene.create("SkyBackdrop");
    sky.setPosition({kCameraPosition.x, kCameraPosition.y, 50});
    eng::Vec2 view = cam.getComponent<eng::Camera>()->halfExtents() * 2;
    art(sky, "pitch_sky", {view.x + 2, view.y + 2}, kSkyOrder);
}

/// A box on one side: x from near to far in distance from the centre line, Blue (s = -1) or
/// Red (s = +1).
Box sided(float s, float near, float far, float y0, float y1) {
    float a = s * near, b = s * far;
    return {{std::min(a, b), y0}, {std::max(a, b), y1}};
}

/// A sensor box on a child of the goal mouth, given in world units where the mouth stands
/// during a match.
eng::GameObject& sensor(eng::GameObject& mouth, eng::Vec2 origin, const char* name, const char* tag,
                        Box box) {
    auto& o = mouth.scene().create(name, &mouth);
    o.setLocalPosition({box.centre() - origin, 0});
    o.setTag(tag);
    auto& area = o.addComponent<eng::BoxCollider2D>();
    area.setSize(box.size());
    area.setTrigger(true);
    return o;
}

void buildGoalMouth(eng::Scene& scene, bool red) {
    const float s = red ? 1.0f : -1.0f;
    const char* goalTag = red ? "redGoalTrigger" : "blueGoalTrigger";
    const char* outTag = red ? "redAutTrigger" : "blueAutTrigger";
    const eng::Vec2 origin{s * kMouthCentreX, kMouthCentreY};
    auto& mouth = scene.create(red ? "RedPota" : "BluePota");
    mouth.addComponent<eng::Rigidbody2D>().setBodyType(eng::BodyType::Kinematic);
    sensor(mouth, origin, goalTag, goalTag,
           sided(s, kMouthX, kWallInner + 0.5f, kGroundTop, kTriggerTop));
    sensor(mouth, origin, outTag, outTag,
           sided(s, kOutFront, kWallInner + 0.5f, kOutBottom, kOutTop));
    auto& damper = sensor(mouth, origin, red ? "areaEffectorRight" : "areaEffectorLeft", "Untagged",
                          sided(s, kWallInner - kDamperDepth, kWallInner, kGroundTop, kTriggerTop));
    damper.addComponent<areaEffector>();
    // No match yet: parked off the pitch until the match controller moves it in.
    mouth.setPosition({origin.x, kMouthParkedY, 0});
}

/// A goal frame of the arena: the bar's front end on the frame itself ("Kale_1" / "Kale_2"),
/// the bar as a child tagged "kaleDirekUst", and the net art. Shapes are given in world units
/// as on arena 0 and divided by the frame's scale.
void buildGoalFrame(eng::GameObject& arena, bool red, eng::Vec3 place) {
    const float s = red ? 1.0f : -1.0f;
    auto& frame = arena.scene().create(red ? "Kale_2" : "Kale_1", &arena);
    frame.setLocalPosition(place);
    frame.setLocalScale({kGoalScale, kGoalScale, kGoalScale});
    const eng::Vec2 origin{s * kGoalPlaces[0].red.x, kGoalPlaces[0].red.y};
    auto local = [&](Box b) {
        return Box{(b.min - origin) / kGoalScale, (b.max - origin) / kGoalScale};
    };

    Box cap = local(sided(s, kBarFront, kBarFront + kPostCap, kBarBottom - kPostCap, kBarTop));
    auto& capShape = frame.addComponent<eng::BoxCollider2D>();
    capShape.setSize(cap.size());
    capShape.setOffset(cap.centre());

    Box bar = local(sided(s, kBarFront + kPostCap, kWallInner + 0.5f, kBarBottom, kBarTop));
    auto& top = arena.scene().create("kaleDirekUst", &frame);
    top.setTag("kaleDirekUst");
    top.setLocalPosition({bar.centre(), 0});
    top.addComponent<eng::BoxCollider2D>().setSize(bar.size());

    Box net = local(sided(s, kBarFront, kWallInner, kGroundTop, kBarTop));
    auto& look = arena.scene().create("goalFrameArt", &frame);
    look.setLocalPosition({net.centre(), 0});
    look.setLocalScale({red ? -1.0f : 1.0f, 1, 1}); // the art is drawn for the left goal
    art(look, "goal_frame", net.size(), kGoalOrder);
}

void buildArenas(eng::Scene& scene) {
    auto& maps = scene.create("Maps");
    for (size_t i = 0; i < kGoalPlaces.size(); ++i) {
        auto& arena = scene.create("Arena" + std::to_string(i + 1), &maps);
        buildGoalFrame(arena, false, kGoalPlaces[i].blue);
        buildGoalFrame(arena, true, kGoalPlaces[i].red);
        arena.setActive(i == 0); // the match settings show the chosen one
    }
}

void buildPoints(eng::Scene& scene) {
    for (const NamedPoint& p : kPoints) scene.create(p.name).setPosition(p.position);
}

} // namespace

void buildPitch(eng::Scene& scene) {
    buildCamera(scene);
    buildBounds(scene);
    buildPoints(scene);
    buildGoalMouth(scene, false);
    buildGoalMouth(scene, true);
    buildArenas(scene);
}

} // namespace game
