// The fighters' sandbox scene: a short pitch under a day sky, two goals with a bar the ball
// bounces on, the ball, and per side a kicker (player 1) and a puncher (player 2), driven by
// Space, Right Arrow and the kick drivers. A score label on top, the keys at the bottom.

#include "characters/character_parts.h"
#include "characters/fighter_names.h"
#include "characters/fighters_sandbox.h"
#include "characters/kick_handlers.h"
#include "characters/player_ai.h"
#include "field/field_parts.h"
#include "match/main_script.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"
#include "scene/ui_parts.h"

#include <string>

namespace game {

namespace {

// The colliders, the pictures and the referee's goal numbers are worked out from these constants,
// so moving one here moves what is seen and what is hit together.
constexpr float kGroundTop = -4;
constexpr float kHalfWidth = 16;
constexpr float kCeiling = 11;
constexpr float kGoalLine = 13.8f;
constexpr float kBarBottom = -0.4f, kBarThickness = 0.35f;
constexpr float kBallRadius = 0.8f;
constexpr eng::Vec2 kBallSpawn{0, 3};
constexpr eng::Vec3 kCameraAt{0, 3.2f, -20};
constexpr float kCameraSize = 9.2f;
constexpr eng::Color kSky{0.59f, 0.93f, 1, 1};
/// Each fighter's own layer, free of the game's layers.
constexpr int kFighterLayers[] = {21, 22, 23, 24};

// The position is the centre of the box, so callers add half the thickness to put a face on a
// given line. No rigidbody is added: these boxes are fixed scenery.
void addStatic(eng::Scene& scene, std::string_view name, std::string_view tag, eng::Vec2 centre,
               eng::Vec2 size) {
    auto& o = scene.create(std::string(name));
    o.setTag(std::string(tag));
    o.setPosition({centre, 0});
    o.addComponent<eng::BoxCollider2D>().setSize(size);
}

void buildBackdrop(eng::Scene& scene) {
    auto& cam = scene.create(std::string(obj::kMainCamera));
    cam.setPosition(kCameraAt);
    cam.addComponent<eng::Camera>(kCameraSize, kSky);

    auto& sky = scene.create("sky");
    // The camera looks from z -20, so the sky at 40 lies behind the scenery at 30. Both are 36
    // wide, 2 more than the pitch on either side.
    sky.setPosition({0, kCameraAt.y, 40});
    sky.addComponent<eng::SpriteRenderer>("sky_day", -100).size = {2 * kHalfWidth + 4, 19};
    auto& scenery = scene.create("scenery");
    scenery.setPosition({0, kGroundTop + 3.2f, 30});
    scenery.addComponent<eng::SpriteRenderer>("arena1_scenery", -90).size = {2 * kHalfWidth + 4, 7};
    auto& ground = scene.create("groundLook");
    // The picture is 6.6 high around y -7.1, so its upper edge is at -3.8, slightly above the
    // floor's surface at -4.
    ground.setPosition({0, kGroundTop - 3.1f, 0});
    ground.addComponent<eng::SpriteRenderer>("arena1_ground", 40).size = {2 * kHalfWidth + 4, 6.6f};
}

void buildSandboxPitch(eng::Scene& scene) {
    // The kicker's feet look for "Ground", the puncher's legs for "ground": the floor is both.
    addStatic(scene, "Ground", fighter::kGroundTag, {0, kGroundTop - 1.5f},
              {2 * kHalfWidth + 6, 3});
    // An object holds one tag, so the second tag needs a second box. It has the same place and
    // size as the first, and the two must be moved together or kickers and punchers would stand at
    // different heights.
    addStatic(scene, "groundSkin", fighter::kLowerGroundTag, {0, kGroundTop - 1.5f},
              {2 * kHalfWidth + 6, 3});
    // The centre at 12.5 less half the thickness puts the underside at kCeiling, 11.
    addStatic(scene, "ceiling", "", {0, kCeiling + 1.5f}, {2 * kHalfWidth + 6, 3});
    for (float side : {-1.0f, 1.0f}) {
        // The centre at 17.5 and a width of 3 put the inner face at 16, which is kHalfWidth. At 30
        // high, the walls run from -12 to 18 and overlap floor and ceiling, leaving no gap in the
        // corners.
        addStatic(scene, side < 0 ? "leftWall" : "rightWall", "", {side * (kHalfWidth + 1.5f), 3},
                  {3, 30});
        // Midway between goal line and wall, at 14.9. With a width of 2.6 the bar runs from 13.6
        // to 16.2, so it reaches a little in front of the goal line and into the wall, with no
        // slit behind it for the ball.
        const float barCentre = (kGoalLine + kHalfWidth) / 2;
        addStatic(scene, side < 0 ? "blueBar" : "redBar", "",
                  {side * barCentre, kBarBottom + kBarThickness / 2},
                  {kHalfWidth - kGoalLine + 0.4f, kBarThickness});
        auto& frame = scene.create(side < 0 ? "blueGoalFrame" : "redGoalFrame");
        // From the floor to 0.3 above the top of the bar: -0.05 + 4 + 0.3 = 4.25. The picture's
        // width follows from this height by a fixed ratio, about 2.62.
        const float height = kBarBottom + kBarThickness - kGroundTop + 0.3f;
        frame.setPosition({side * (barCentre + 0.2f), kGroundTop + height / 2, -1});
        // One picture serves both goals: the left one has scale 1, the right one -1, which mirrors
        // it.
        frame.setLocalScale({-side, 1, 1});
        frame.addComponent<eng::SpriteRenderer>("goal_frame", 45).size = {height * 410 / 665,
                                                                          height};
    }
}

// Returns the ball so that the caller can hand it to the referee. The picture is as wide as the
// collider, 1.6, so a bounce happens where the ball is seen to touch.
eng::GameObject& buildSandboxBall(eng::Scene& scene) {
    auto& ball = scene.create(std::string(obj::kTop));
    ball.setPosition({kBallSpawn, 0});
    auto& rb = ball.addComponent<eng::Rigidbody2D>();
    rb.setMass(1);
    rb.setLinearDrag(0.1f);
    auto& shape = ball.addComponent<eng::CircleCollider2D>();
    shape.setRadius(kBallRadius);
    shape.setBounciness(0.6f);
    shape.setFriction(0.4f);
    ball.addComponent<eng::SpriteRenderer>("ball", 30).size = {2 * kBallRadius, 2 * kBallRadius};
    return ball;
}

void buildFighters(eng::Scene& scene) {
    eng::Physics& physics = scene.engine().physics();
    // Turns off collisions within a layer, so the limbs of one fighter do not push each other
    // apart at the joints. Nothing is changed between two layers, which is why each fighter needs
    // a layer of its own.
    for (int layer : kFighterLayers) physics.setLayerCollision(layer, layer, false);
    // The sides mirror each other around x 0, with the punchers at 9 behind the kickers at 5, all
    // inside the goal lines at 13.8.
    buildKicker(scene, Side::Blue, 1, -5, kGroundTop, kFighterLayers[0]);
    buildPuncher(scene, Side::Blue, 2, -9, kGroundTop, kFighterLayers[1]);
    buildKicker(scene, Side::Red, 1, 5, kGroundTop, kFighterLayers[2]);
    buildPuncher(scene, Side::Red, 2, 9, kGroundTop, kFighterLayers[3]);
}

// Returns the label so that the caller can keep it and change its text later. The box height
// follows the font: size 46 gives 64.4.
eng::Label& addLabel(eng::GameObject& canvas, std::string_view name, eng::Vec2 at, float size,
                     std::string text) {
    auto& o = canvas.scene().create(std::string(name), &canvas);
    o.setLocalPosition({at, 0});
    auto& label = o.addComponent<eng::Label>();
    label.text = std::move(text);
    label.fontSize = size;
    label.size = {1000, size * 1.4f};
    label.effect = eng::TextEffect::Outline;
    return label;
}

// The texts are views, so they must point at constants that outlive the table. press and release
// are handler names, looked up by name and not called from here.
struct ButtonDesc {
    std::string_view name;
    eng::Vec2 at, size;
    std::string_view sprite, pressedSprite, press, release, text;
};
// Each side's one-button kick, and a punch for every puncher, for touch, mouse and pad; up in
// the sky's corners, clear of the fighters.
const ButtonDesc kButtons[] = {
    {FightersSandbox::kBlueKickButton,
     {-540, 230},
     {130, 130},
     sprites::kBlueJumpButton,
     sprites::kBlueJumpButtonPressed,
     kick_handler::kBlueHold,
     kick_handler::kBlueRelease,
     "KICK"},
    {FightersSandbox::kRedKickButton,
     {540, 230},
     {130, 130},
     sprites::kRedJumpButton,
     sprites::kRedJumpButtonPressed,
     kick_handler::kRedHold,
     kick_handler::kRedRelease,
     "KICK"},
    {FightersSandbox::kPunchButton,
     {0, 225},
     {220, 70},
     "button",
     "",
     FightersSandbox::kPunchHold,
     FightersSandbox::kPunchRelease,
     "PUNCH"},
};

void addButton(eng::GameObject& canvas, const ButtonDesc& desc) {
    auto& o = canvas.scene().create(std::string(desc.name), &canvas);
    o.setLocalPosition({desc.at, 0});
    auto& look = o.addComponent<eng::UiSprite>();
    look.sprite = desc.sprite;
    look.size = desc.size;
    auto& button = o.addComponent<eng::Button>();
    button.size = desc.size;
    button.pressedSprite = desc.pressedSprite;
    button.pressHandlers = {std::string(desc.press)};
    button.releaseHandlers = {std::string(desc.release)};
    // The kick buttons are 130 high and have their caption at -95, below their lower edge at -65,
    // clear of the picture. The punch button, 70 high, has it in the middle.
    addTextLabel(o, desc.text, 28, desc.size.x, desc.size.y > 100 ? -95 : 0);
}

} // namespace

void buildFightersSandbox(eng::Scene& scene) {
    buildBackdrop(scene);
    buildSoundObjects(scene);
    buildSandboxPitch(scene);
    auto& ball = buildSandboxBall(scene);
    buildFighters(scene);

    scene.create(std::string(obj::kPluginDeposu)).addComponent<Player_AI>();
    auto& referee =
        scene.create(std::string(FightersSandbox::kObjectName)).addComponent<FightersSandbox>();
    // The referee gets the numbers the pitch was built from, so its goal line and bar agree with
    // the colliders.
    referee.activeTop = &ball;
    referee.goalLineX = kGoalLine;
    referee.barBottomY = kBarBottom;
    referee.ballSpawn = kBallSpawn;

    eng::GameObject& canvas = canvasRoot(scene);
    referee.scoreLabel = &addLabel(canvas, "scoreLabel", {0, 310}, 46, "");
    addLabel(canvas, "keysLabel", {0, -330}, 24,
             "SPACE  KICK AND JUMP      RIGHT ARROW  PUNCH      ESC  QUIT");
    for (const ButtonDesc& b : kButtons) addButton(canvas, b);
    // Must come after the labels and buttons are made: it passes the layer down to the children
    // the canvas has at this moment.
    canvas.setLayerRecursive(layer::kUi);
}

} // namespace game
