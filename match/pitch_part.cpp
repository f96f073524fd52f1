// The pitch: ground, walls and ceiling, the two goal mouths (goal trigger, out trigger, damper
// and goal-missed area, moved on and off the pitch by the match controller), the six arenas
// with their own scenery, ground, edge covers and goal frames, and every named point the match
// flow looks up.
#include "match/match_parts.h"
#include "match/not_goal_detect.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render.h"
#include "scene/contract.h"
#include "vehicles/vehicle_parts.h"

#include <array>
#include <string>
#include <string_view>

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

// Goal mouths, Blue (left) side; Red mirrors x. The mouth's origin is its spawn point.
constexpr float kMouthX = 27.8f; // goal line: the front of the trigger
constexpr float kBarBottom = 1.35f, kBarTop = 1.85f;
constexpr float kBarFront = 27.4f; // the bar reaches a little over the goal line
constexpr float kMouthCentreX = (kMouthX + kWallInner) / 2;
constexpr float kMouthCentreY = (kGroundTop + kBarBottom) / 2;
constexpr float kTriggerTop = kBarBottom - 0.05f; // just under the bar
constexpr float kDamperDepth = 2.6f;              // from the wall towards the pitch
// The roof over the bar climbs toward the wall, so that a ball landing on its front rolls back
// onto the pitch; only a ball that comes down on its back part, by the wall, is out.
constexpr float kRoofRise = 1.2f;
constexpr float kOutBottom = kBarTop + 1.0f, kOutTop = 5.5f;
constexpr float kOutFront = 30.6f;
constexpr float kMouthParkedY = -120; // far below the pitch, out of every play

// The goal-missed area in front of each goal mouth, in world units where the mouth stands
// during a match (Blue side; Red mirrors x). It reaches a little into the goal, so that a ball
// going in is scored before it leaves the area.
struct NearGoalArea {
    float front = 23.5f, back = 28.6f; // distance from the centre line
    float bottom = -4.8f, top = 3.5f;  // from the ground up, over the bar
};
constexpr NearGoalArea kNearGoal;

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
// Where a goal frame's origin stands in the world on every arena: each arena is lifted or
// lowered so that its goals stand on the ground.
constexpr float kGoalFrameY = -1.55f;
constexpr float kPostCap = 0.6f;  // the bar's front end, the part of the frame named "Kale_n"
constexpr float kCapDrop = 0.25f; // how much lower the cap's top is at the front

// The arenas' own looks: a backdrop of stands or scenery from the ground line up to its top,
// the pitch's near side below the ground line, and the covers at both pitch edges.
struct ArenaLook {
    const char* art; // sprite prefix: <art>_scenery, <art>_ground, <art>_edge
    float sceneryTop;
    eng::Color goalTint;
};
constexpr std::array<ArenaLook, 6> kArenaLooks = {{
    {"arena1", 4.6f, eng::Color::white()},  // floodlit stadium
    {"arena2", 3.2f, eng::Color::white()},  // beach
    {"arena3", 7.0f, {0.93f, 0.95f, 1, 1}}, // city court
    {"arena4", 5.6f, {1, 0.95f, 0.88f, 1}}, // desert canyon
    {"arena5", 5.2f, {0.78f, 1, 1, 1}},     // neon dome
    {"arena6", 4.2f, eng::Color::white()},  // countryside
}};
constexpr float kSceneryBottom = -5.0f; // tucked under the grass lip of the ground
constexpr float kSceneryHalfWidth = 30; // its ends are behind the edge covers
constexpr float kGroundLip = 0.3f;      // grass drawn over the ground line
// The camera follows the ball a fifth of its way and can look past the walls by about six
// units: the ground and the edge covers reach that far.
constexpr float kArtHalfWidth = 38.5f;
constexpr float kEdgeInner = 29, kEdgeTop = 21.5f;

struct NamedPoint {
    std::string_view name;
    eng::Vec3 position;
};
constexpr NamedPoint kPoints[] = {
    {obj::kBluePlayer1SpawnPoint, {-12, -3, 0}},
    {obj::kRedPlayer1SpawnPoint, {12, -3, 0}},
    {obj::kBlueKaleSpawnPoint, {-kMouthCentreX, kMouthCentreY, 0}},
    {obj::kRedKaleSpawnPoint, {kMouthCentreX, kMouthCentreY, 0}},
    {obj::kBlueKaleOutPoint, {-kMouthCentreX, kMouthParkedY, 0}},
    {obj::kRedKaleOutPoint, {kMouthCentreX, kMouthParkedY, 0}},
    {obj::kBallOutPoint, {0, 6, 0}}, // above the centre: the menu ball drops and bounces there
    // The match controller places the savers every frame.
    {obj::kBallSaverTop, {0, 0, 0}},
    {obj::kBallSaverRight, {-10.2f, kMouthCentreY + 15.4f, 0}},
    {obj::kBallSaverLeft, {-18, kMouthCentreY + 15.4f, 0}},
};

// Draw order: the arenas' scenery in front of the sky (-100) and the floodlights (-75), the
// edge covers under the sky's shade (4) and the ground, the ground under the cars (about 30)
// and the ball (40), the goal nets over the ball.
constexpr int kSceneryOrder = -60, kEdgeOrder = 3, kGroundOrder = 5, kGoalOrder = 50;

// ---- Builders ----------------------------------------------------------------------------

struct Box {
    eng::Vec2 min, max;
    eng::Vec2 centre() const { return (min + max) / 2; }
    eng::Vec2 size() const { return max - min; }
};

/// A static solid box in world units on its own object.
eng::GameObject& solid(eng::Scene& scene, const char* name, Box box, std::string_view tag = {}) {
    auto& o = scene.create(name);
    o.setPosition({box.centre(), 0});
    if (!tag.empty()) o.setTag(std::string(tag));
    o.addComponent<eng::BoxCollider2D>().setSize(box.size());
    return o;
}

void art(eng::GameObject& o, const char* sprite, eng::Vec2 size, int order) {
    o.addComponent<eng::SpriteRenderer>(sprite, order).size = size;
}

void buildBounds(eng::Scene& scene) {
    const float half = kSolidSpan / 2;
    solid(scene, "Ground", {{-half, kGroundTop - kSolidThickness}, {half, kGroundTop}},
          tag::kGround);
    for (float side : {-1.0f, 1.0f}) {
        float inner = side * kWallInner, outer = side * (kWallInner + kSolidThickness);
        Box box{{std::min(inner, outer), -kWallHeight / 2},
                {std::max(inner, outer), kWallHeight / 2}};
        solid(scene, side < 0 ? "LeftWall" : "RightWall", box); // behind the edge covers
    }
    solid(scene, "Ceiling", {{-half, kCeilingInner}, {half, kCeilingInner + kSolidThickness}});
}

/// A box on one side: x from near to far in distance from the centre line, Blue (s = -1) or
/// Red (s = +1).
Box sided(float s, float near, float far, float y0, float y1) {
    float a = s * near, b = s * far;
    return {{std::min(a, b), y0}, {std::max(a, b), y1}};
}

/// A sensor box under a holder at the goal mouth's origin, given in world units where the
/// mouth stands during a match.
eng::GameObject& sensor(eng::GameObject& holder, eng::Vec2 origin, std::string_view tag, Box box) {
    auto& o = holder.scene().create(std::string(tag), &holder);
    o.setLocalPosition({box.centre() - origin, 0});
    o.setTag(std::string(tag));
    auto& area = o.addComponent<eng::BoxCollider2D>();
    area.setSize(box.size());
    area.setTrigger(true);
    return o;
}

/// The area whose leaving ball groans "goal missed" (notGoalDetect).
void buildGoalMissedArea(eng::GameObject& mouth, bool red, eng::Vec2 origin) {
    const float s = red ? 1.0f : -1.0f;
    const eng::Vec2 centre{s * (kNearGoal.front + kNearGoal.back) / 2,
                           (kNearGoal.bottom + kNearGoal.top) / 2};
    auto& area = mouth.scene().create(red ? "notGoalDetectRight" : "notGoalDetectLeft", &mouth);
    area.setLocalPosition({centre - origin, 0});
    auto& box = area.addComponent<eng::BoxCollider2D>();
    box.setSize({kNearGoal.back - kNearGoal.front, kNearGoal.top - kNearGoal.bottom});
    box.setTrigger(true);
    area.addComponent<notGoalDetect>();
}

void buildGoalMouth(eng::Scene& scene, bool red) {
    const float s = red ? 1.0f : -1.0f;
    const eng::Vec2 origin{s * kMouthCentreX, kMouthCentreY};
    auto& mouth = scene.create(std::string(red ? obj::kRedPota : obj::kBluePota));
    mouth.addComponent<eng::Rigidbody2D>().setBodyType(eng::BodyType::Kinematic);
    // The goal area and the area above the bar sit on holders of their own, which the
    // power-ups scale and move with the goal frame.
    auto& goalPart =
        scene.create(std::string(red ? obj::kRedOnlyPota : obj::kBlueOnlyPota), &mouth);
    auto& outPart = scene.create(
        std::string(red ? obj::kRedOnlyPotaOutparts : obj::kBlueOnlyPotaOutparts), &mouth);
    sensor(goalPart, origin, red ? tag::kRedGoalTrigger : tag::kBlueGoalTrigger,
           sided(s, kMouthX, kWallInner + 0.5f, kGroundTop, kTriggerTop));
    sensor(outPart, origin, red ? tag::kRedAutTrigger : tag::kBlueAutTrigger,
           sided(s, kOutFront, kWallInner + 0.5f, kOutBottom, kOutTop));
    Box damper = sided(s, kWallInner - kDamperDepth, kWallInner, kGroundTop, kTriggerTop);
    buildDamper(mouth, red, damper.centre() - origin, damper.size());
    buildGoalMissedArea(mouth, red, origin);
    // No match yet: parked off the pitch until the match controller moves it in.
    mouth.setPosition({origin.x, kMouthParkedY, 0});
}

/// A goal frame of the arena: the bar's front end on the frame itself ("Kale_1" / "Kale_2"),
/// the bar as a child tagged "kaleDirekUst", and the net art, on a kinematic body (the
/// controller sets its centre of mass on some arenas). Shapes are given in world units where
/// the frame stands and divided by the frame's scale, so that every arena's goal is the same.
void buildGoalFrame(eng::GameObject& arena, bool red, eng::Vec3 place, eng::Color tint) {
    const float s = red ? 1.0f : -1.0f;
    auto& frame = arena.scene().create(std::string(red ? obj::kKale2 : obj::kKale1), &arena);
    frame.setLocalPosition(place);
    frame.setLocalScale({kGoalScale, kGoalScale, kGoalScale});
    frame.addComponent<eng::Rigidbody2D>().setBodyType(eng::BodyType::Kinematic);
    const eng::Vec2 origin{place.x + arena.localPosition().x, kGoalFrameY};
    auto local = [&](Box b) {
        return Box{(b.min - origin) / kGoalScale, (b.max - origin) / kGoalScale};
    };

    // The cap's top falls toward the pitch, so that a ball coming to rest on it rolls off
    // into play instead of creeping over a flat top for seconds.
    Box cap = local(sided(s, kBarFront, kBarFront + kPostCap, kBarBottom - kPostCap, kBarTop));
    const float capFront = red ? cap.min.x : cap.max.x, capBack = red ? cap.max.x : cap.min.x;
    frame.addComponent<eng::PolygonCollider2D>().setPoints(
        {{capFront, cap.min.y},
         {capBack, cap.min.y},
         {capBack, cap.max.y},
         {capFront, cap.max.y - kCapDrop / kGoalScale}});

    Box bar = local(sided(s, kBarFront + kPostCap, kWallInner + 0.5f, kBarBottom, kBarTop));
    auto& top = arena.scene().create(std::string(tag::kKaleDirekUst), &frame);
    top.setTag(std::string(tag::kKaleDirekUst));
    top.setLocalPosition({bar.centre(), 0});
    const eng::Vec2 c = bar.centre();
    const float wall = (red ? bar.max.x : bar.min.x) - c.x,
                front = (red ? bar.min.x : bar.max.x) - c.x;
    const float low = bar.min.y - c.y, high = bar.max.y - c.y;
    top.addComponent<eng::PolygonCollider2D>().setPoints(
        {{front, low}, {wall, low}, {wall, high + kRoofRise / kGoalScale}, {front, high}});

    Box net = local(sided(s, kBarFront, kWallInner, kGroundTop, kBarTop + kRoofRise));
    auto& look = arena.scene().create("goalFrameArt", &frame);
    look.setLocalPosition({net.centre(), 0});
    look.setLocalScale({red ? -1.0f : 1.0f, 1, 1}); // the art is drawn for the left goal
    art(look, "goal_frame", net.size(), kGoalOrder);
    look.getComponent<eng::SpriteRenderer>()->color = tint;
}

/// A piece of arena art filling a box given in world units.
eng::GameObject& arenaArt(eng::GameObject& arena, std::string_view name, const std::string& sprite,
                          Box box, int order) {
    auto& o = arena.scene().create(std::string(name), &arena);
    o.setLocalPosition({box.centre() - arena.localPosition().xy(), 0});
    art(o, sprite.c_str(), box.size(), order);
    return o;
}

void buildArenaLook(eng::GameObject& arena, const ArenaLook& look) {
    const std::string prefix = look.art;
    arenaArt(arena, "scenery", prefix + "_scenery",
             {{-kSceneryHalfWidth, kSceneryBottom}, {kSceneryHalfWidth, look.sceneryTop}},
             kSceneryOrder);
    arenaArt(arena, "ground", prefix + "_ground",
             {{-kArtHalfWidth, kViewBottom}, {kArtHalfWidth, kGroundTop + kGroundLip}},
             kGroundOrder);
    for (float side : {-1.0f, 1.0f}) {
        auto& cover =
            arenaArt(arena, side < 0 ? obj::kEdgeCoverLeft : obj::kEdgeCoverRight, prefix + "_edge",
                     sided(side, kEdgeInner, kArtHalfWidth, kSceneryBottom, kEdgeTop), kEdgeOrder);
        cover.setLocalScale({-side, 1, 1}); // the art is drawn for the left edge
    }
}

void buildArenas(eng::Scene& scene) {
    auto& maps = scene.create(std::string(obj::kMaps));
    for (size_t i = 0; i < kGoalPlaces.size(); ++i) {
        auto& arena = scene.create("Arena" + std::to_string(i + 1), &maps);
        arena.setLocalPosition({0, kGoalFrameY - kGoalPlaces[i].blue.y, 0});
        buildArenaLook(arena, kArenaLooks[i]);
        buildGoalFrame(arena, false, kGoalPlaces[i].blue, kArenaLooks[i].goalTint);
        buildGoalFrame(arena, true, kGoalPlaces[i].red, kArenaLooks[i].goalTint);
        arena.setActive(i == 0); // the match settings show the chosen one
    }
}

void buildPoints(eng::Scene& scene) {
    for (const NamedPoint& p : kPoints) scene.create(std::string(p.name)).setPosition(p.position);
}

} // namespace

void buildPitch(eng::Scene& scene) {
    buildBounds(scene);
    buildPoints(scene);
    buildGoalMouth(scene, false);
    buildGoalMouth(scene, true);
    buildArenas(scene);
}

} // namespace game
