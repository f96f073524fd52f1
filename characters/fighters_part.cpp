// The fighters as ragdolls. A fighter is a body (torso) with a head, two arms and two legs,
// each a body of its own on a hinge with limits:
//
//   BluePlayer1        torso body, kicker's hinges to both arms (driven by PlayerController)
//   ├ Head             circle, hinge to the torso, HeadCollider
//   │ └ Mouth          the mouth picture (the face turned the way the fighter looks)
//   ├ LeftArm, RightArm          kicker: one piece each; puncher: upper arm with a hinge
//   │ └ Leg1                     puncher's forearm, hinged to the upper arm
//   └ LeftLeg, RightLeg          hinge to the torso; the kicker's feet are GroundCheck triggers,
//                                the puncher's legs LegGraundCheck colliders
//
// Blue looks right and Red left: every position and limit of Red is Blue's mirrored, and the
// scripts turn their motors the other way round.
//
// The kicker's rest pose is its kicking leg pressed forward by the leg motor; holding Space
// winds it back and the release swings it through the ball. Masses are small beside the motor
// torques, so a kick sends the ball flying, and the puncher's keel (its centre of mass well
// below the torso) swings it back up after most falls.

#include "characters/character_parts.h"
#include "characters/fighter_names.h"
#include "characters/ground_check.h"
#include "characters/head_collider.h"
#include "characters/leg_graund_check.h"
#include "characters/player_controller.h"
#include "characters/player_script.h"
#include "match/main_script.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render.h"

#include <string>

namespace game {

namespace {

struct Box {
    eng::Vec2 size;
    float mass;
};
constexpr Box kTorso{{0.9f, 1.3f}, 3}, kArm{{0.26f, 1.0f}, 0.25f}, kUpperArm{{0.26f, 0.6f}, 0.2f},
    kForearm{{0.24f, 0.6f}, 0.15f}, kLeg{{0.32f, 1.2f}, 0.5f};
constexpr float kHeadRadius = 0.45f, kHeadMass = 0.4f, kFootRadius = 0.2f;
constexpr eng::Vec2 kNeck{0, 0.6f}, kShoulder{0, 0.5f};
constexpr float kHipY = -0.55f, kHipX = 0.18f;
constexpr float kFriction = 0.6f;
constexpr float kJump = 1800;
constexpr int kBackOrder = 18, kLegOrder = 19, kTorsoOrder = 20, kHeadOrder = 21, kFrontOrder = 22;

/// Blue's limits, in degrees; Red's are mirrored.
struct Limits {
    float lower, upper;
};
constexpr Limits kKickingLeg{-65, 35}, kStandingLeg{-20, 20}, kHeadTurn{-25, 25};
// The kicker's arm joints sit on the torso, so their angle is the torso's turn against the arm.
constexpr Limits kKickerArm{-150, 40};
constexpr Limits kUpperArmSwing{-30, 110}, kForearmBend{-5, 130}, kPuncherLeg{-25, 25};

const char* const kMouths[] = {"fighter_mouth_0", "fighter_mouth_1", "fighter_mouth_2"};

struct Look {
    float facing; ///< +1 looks right
    std::string prefix;
    std::string bodySprite, limbSprite;
};

Look lookOf(Side side) {
    if (side == Side::Blue) return {1, "BluePlayer", "fighter_body_blue", "fighter_limb_blue"};
    return {-1, "RedPlayer", "fighter_body_red", "fighter_limb_red"};
}

Limits mirrored(Limits l, float facing) {
    return facing > 0 ? l : Limits{-l.upper, -l.lower};
}

eng::Rigidbody2D& addBody(eng::GameObject& o, float mass) {
    auto& rb = o.addComponent<eng::Rigidbody2D>();
    rb.setMass(mass);
    rb.setAngularDrag(0.5f);
    return rb;
}

eng::GameObject& addBoxPart(eng::Scene& scene, eng::GameObject& parent, std::string_view name,
                            eng::Vec2 at, const Box& box, const std::string& sprite, int order) {
    auto& o = scene.create(std::string(name), &parent);
    o.setLocalPosition({at, 0});
    addBody(o, box.mass);
    auto& shape = o.addComponent<eng::BoxCollider2D>();
    shape.setSize(box.size);
    shape.setFriction(kFriction);
    o.addComponent<eng::SpriteRenderer>(sprite, order).size = box.size * 1.08f;
    return o;
}

/// A hinge on `limb` about `anchor` (in the limb's space) to `to`.
eng::HingeJoint2D& hinge(eng::GameObject& limb, eng::Vec2 anchor, eng::GameObject& to,
                         Limits limits, float facing) {
    auto& joint = limb.addComponent<eng::HingeJoint2D>();
    joint.setAnchor(anchor);
    joint.setConnectedBody(to.getComponent<eng::Rigidbody2D>());
    const Limits l = mirrored(limits, facing);
    joint.setUseLimits(true);
    joint.setLimits(l.lower, l.upper);
    return joint;
}

eng::GameObject& buildTorso(eng::Scene& scene, const Look& look, int number, float x, float feet) {
    auto& root = scene.create(look.prefix + std::to_string(number));
    const float hipsAboveFeet = kLeg.size.y - kHipY;
    root.setPosition({x, feet + hipsAboveFeet + kTorso.size.y / 2 - 0.1f, 0});
    addBody(root, kTorso.mass);
    auto& shape = root.addComponent<eng::BoxCollider2D>();
    shape.setSize(kTorso.size);
    shape.setFriction(kFriction);
    root.addComponent<eng::SpriteRenderer>(look.bodySprite, kTorsoOrder).size = kTorso.size * 1.1f;
    return root;
}

void buildHead(eng::Scene& scene, eng::GameObject& root, const Look& look) {
    auto& head = scene.create(std::string(fighter::kHead), &root);
    head.setLocalPosition({kNeck + eng::Vec2{0, kHeadRadius - 0.05f}, 0});
    addBody(head, kHeadMass);
    head.addComponent<eng::CircleCollider2D>().setRadius(kHeadRadius);
    head.addComponent<HeadCollider>().tag = std::string(fighter::kGroundTag);
    hinge(head, {0, -kHeadRadius + 0.05f}, root, kHeadTurn, look.facing);

    auto& face = scene.create("Face", &head);
    face.setLocalScale({look.facing, 1, 1});
    face.addComponent<eng::SpriteRenderer>("fighter_head", kHeadOrder).size = {1.0f, 1.0f};
    auto& mouth = scene.create("Mouth", &head);
    mouth.setLocalPosition({0.18f * look.facing, -0.2f, 0});
    mouth.setLocalScale({look.facing, 1, 1});
    mouth.addComponent<eng::SpriteRenderer>(kMouths[1], kHeadOrder + 1).size = {0.34f, 0.22f};
}

/// The two legs; returns the front one (the kicking leg).
eng::GameObject& buildLegs(eng::Scene& scene, eng::GameObject& root, const Look& look,
                           Limits frontLimits, Limits backLimits) {
    eng::GameObject* front = nullptr;
    for (bool left : {true, false}) {
        // The left leg is the far one, behind the torso; the right leg kicks.
        const float hipX = (left ? -kHipX : kHipX) * look.facing;
        auto& leg = addBoxPart(scene, root, left ? fighter::kLeftLeg : fighter::kRightLeg,
                               {hipX, kHipY - kLeg.size.y / 2 + 0.15f}, kLeg, "fighter_leg",
                               left ? kBackOrder : kLegOrder);
        hinge(leg, {0, kLeg.size.y / 2 - 0.15f}, root, left ? backLimits : frontLimits,
              look.facing);
        if (!left) front = &leg;
    }
    return *front;
}

} // namespace

eng::GameObject& buildKicker(eng::Scene& scene, Side side, int number, float x, float feet,
                             int layer) {
    const Look look = lookOf(side);
    auto& root = buildTorso(scene, look, number, x, feet);
    buildHead(scene, root, look);
    auto& controller = root.addComponent<PlayerController>();
    controller.ziplama_factor = kJump;
    eng::GameObject* hands[2] = {};
    for (bool left : {true, false}) {
        auto& arm = addBoxPart(scene, root, left ? fighter::kLeftArm : fighter::kRightArm,
                               kShoulder + eng::Vec2{0, -kArm.size.y / 2 + 0.1f}, kArm,
                               look.limbSprite, left ? kBackOrder : kFrontOrder);
        auto& joint = root.addComponent<eng::HingeJoint2D>();
        joint.setAnchor(kShoulder);
        joint.setConnectedBody(arm.getComponent<eng::Rigidbody2D>());
        joint.setUseMotor(true);
        const Limits l = mirrored(kKickerArm, look.facing);
        joint.setUseLimits(true);
        joint.setLimits(l.lower, l.upper);
        hands[left ? 0 : 1] = &arm;
    }
    auto& kickingLeg = buildLegs(scene, root, look, kKickingLeg, kStandingLeg);
    kickingLeg.getComponent<eng::HingeJoint2D>()->setUseMotor(true);
    for (bool left : {true, false}) {
        auto* leg = root.findChild(left ? fighter::kLeftLeg : fighter::kRightLeg);
        auto& foot = scene.create("Foot", leg);
        foot.setLocalPosition({0, -kLeg.size.y / 2, 0});
        auto& sole = foot.addComponent<eng::CircleCollider2D>();
        sole.setRadius(kFootRadius);
        sole.setTrigger(true);
        foot.addComponent<GroundCheck>().isLeft = left;
    }
    controller.tekmebacak = &kickingLeg;
    controller.tekmeel1 = hands[0];
    controller.tekmeel2 = hands[1];
    root.setLayerRecursive(layer);
    return root;
}

eng::GameObject& buildPuncher(eng::Scene& scene, Side side, int number, float x, float feet,
                              int layer) {
    const Look look = lookOf(side);
    auto& root = buildTorso(scene, look, number, x, feet);
    buildHead(scene, root, look);
    for (bool left : {true, false}) {
        auto& upper = addBoxPart(scene, root, left ? fighter::kLeftArm : fighter::kRightArm,
                                 kShoulder + eng::Vec2{0, -kUpperArm.size.y / 2 + 0.1f}, kUpperArm,
                                 look.limbSprite, left ? kBackOrder : kFrontOrder);
        hinge(upper, {0, kUpperArm.size.y / 2 - 0.1f}, root, kUpperArmSwing, look.facing);
        auto& forearm = addBoxPart(scene, upper, fighter::kForearm,
                                   {0, -kUpperArm.size.y / 2 - kForearm.size.y / 2 + 0.15f},
                                   kForearm, look.limbSprite, left ? kBackOrder : kFrontOrder);
        hinge(forearm, {0, kForearm.size.y / 2 - 0.05f}, upper, kForearmBend, look.facing);
    }
    buildLegs(scene, root, look, kPuncherLeg, kPuncherLeg);
    for (bool left : {true, false})
        root.findChild(left ? fighter::kLeftLeg : fighter::kRightLeg)
            ->addComponent<LegGraundCheck>()
            .LeftOrLeg = left;
    auto& puncher = root.addComponent<PlayerScript>();
    puncher.sign = look.facing > 0 ? -1 : 1;
    puncher.mouths.assign(std::begin(kMouths), std::end(kMouths));
    root.setLayerRecursive(layer);
    return root;
}

} // namespace game
