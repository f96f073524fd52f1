// The fighters in their sandbox: how they right themselves, how the kicker's motors turn, the
// kicker's one jump per press, freezing, and a punch taken knocking the puncher's righting out.

#include "characters/kick_handlers.h"
#include "field/effect_controller.h"
#include "platform/physics/joints.h"
#include "platform/ui/ui.h"
#include "tests/characters/sandbox_fixture.h"

#include <gtest/gtest.h>

namespace {

using fightertest::Sandbox;
namespace f = game::fighter;

struct RightingCase {
    float angle;
    float kicker; ///< PlayerController's balance torque
    float puncher;
};
// Tilted counter-clockwise (up to 100 degrees) both push clockwise, tilted the other way both
// push back; lying between 100 and 260 degrees, on the back or the face, nothing helps.
constexpr RightingCase kRighting[] = {
    {0, 0, 0},       {10, -50, -70},  {30, -150, -210}, {99, -495, -693},
    {100, 0, 0},     {180, 0, 0},     {-180, 0, 0},     {260, 0, 0},
    {270, 450, 630}, {330, 150, 210}, {-30, 150, 210},  {390, -150, -210},
};

TEST(Fighters, RightingTorqueByAngle) {
    Sandbox s;
    const game::PlayerController& kicker = s.kicker(f::kBluePlayer1);
    for (const RightingCase& c : kRighting) {
        EXPECT_FLOAT_EQ(kicker.balanceTorque(c.angle), c.kicker) << c.angle;
        EXPECT_FLOAT_EQ(game::PlayerScript::rightingTorque(c.angle), c.puncher) << c.angle;
    }
}

struct SwingCase {
    std::string_view kicker;
    bool hold;
    float leg, arms;
};
constexpr SwingCase kSwings[] = {
    {f::kBluePlayer1, true, -1100, 1540},
    {f::kBluePlayer1, false, 1100, -1540},
    {f::kRedPlayer1, true, 1100, -1540},
    {f::kRedPlayer1, false, -1100, 1540},
};

TEST(Fighters, KickMotorSpeedsPerSideOnHoldAndRelease) {
    Sandbox s;
    s.seconds(0.5);
    for (const SwingCase& c : kSwings) {
        game::PlayerController& k = s.kicker(c.kicker);
        c.hold ? k.KickHold() : k.KickRelease();
        const auto* leg = k.tekmebacak->getComponent<eng::HingeJoint2D>();
        EXPECT_FLOAT_EQ(leg->motorSpeed(), c.leg) << c.kicker << " hold " << c.hold;
        EXPECT_FLOAT_EQ(leg->maxMotorTorque(), 400);
        // The kicker's arm joints are on its torso, one to each arm.
        std::vector<eng::HingeJoint2D*> joints;
        s.fighter(c.kicker).getComponentsInChildren(joints);
        int arms = 0;
        for (eng::HingeJoint2D* j : joints) {
            if (&j->gameObject() != &s.fighter(c.kicker)) continue;
            EXPECT_FLOAT_EQ(j->motorSpeed(), c.arms) << c.kicker << " hold " << c.hold;
            EXPECT_FLOAT_EQ(j->maxMotorTorque(), 70);
            ++arms;
        }
        EXPECT_EQ(arms, 2);
    }
}

TEST(Fighters, HoldingSpaceJumpsOnce) {
    Sandbox s;
    // Only Space kicks here: the kick drivers' presses go nowhere.
    for (std::string_view name : {game::kick_handler::kBlueHold, game::kick_handler::kRedHold})
        s.e.ui().registerHandler(std::string(name), [] {});
    s.seconds(2);
    ASSERT_TRUE(s.kicker(f::kBluePlayer1).onGround());
    const std::string jump =
        s.e.scene().find("effectSource")->getComponent<game::effectController>()->Jump;
    const int before = s.plays(jump);
    s.e.input().pressKey(eng::Key::Space);
    s.seconds(1);
    // Both kickers jump together (one sound), once however long the key is held.
    EXPECT_EQ(s.plays(jump) - before, 1);
    s.e.input().releaseKey(eng::Key::Space);
    s.seconds(1.5);
    s.e.input().pressKey(eng::Key::Space);
    s.seconds(0.2);
    EXPECT_EQ(s.plays(jump) - before, 2) << "a new press jumps again";
}

TEST(Fighters, FreezeStopsAndPinsTheSixBodiesAndUnfreezeLetsThemGo) {
    Sandbox s;
    s.seconds(1);
    game::PlayerController& k = s.kicker(f::kRedPlayer1);
    eng::GameObject& root = s.fighter(f::kRedPlayer1);
    const std::string_view limbs[] = {f::kLeftLeg, f::kRightLeg, f::kLeftArm, f::kRightArm,
                                      f::kHead};
    k.freezePlayer();
    std::vector<eng::Rigidbody2D*> bodies{&s.body(root)};
    for (std::string_view limb : limbs) bodies.push_back(&s.body(*root.findChild(limb)));
    for (eng::Rigidbody2D* rb : bodies) {
        EXPECT_TRUE(rb->isKinematic()) << rb->gameObject().name();
        EXPECT_EQ(rb->angularVelocity(), 0) << rb->gameObject().name();
    }
    const eng::Vec2 at = root.position().xy();
    s.seconds(1);
    EXPECT_NEAR((root.position().xy() - at).length(), 0, 1e-4f) << "a frozen fighter hangs";
    k.unfreezePlayer();
    for (eng::Rigidbody2D* rb : bodies) EXPECT_FALSE(rb->isKinematic()) << rb->gameObject().name();
}

TEST(Fighters, PunchArrivedPausesRightingForOneToThreeSeconds) {
    Sandbox s;
    s.seconds(1);
    game::PlayerScript& p = s.puncher(f::kRedPlayer2);
    p.PunchArrived();
    EXPECT_TRUE(p.sleeping());
    s.seconds(0.95);
    EXPECT_TRUE(p.sleeping());
    s.seconds(2.15);
    EXPECT_FALSE(p.sleeping());
}

TEST(Fighters, RightArrowPunchesAndPullsBothArms) {
    Sandbox s;
    s.seconds(1);
    game::PlayerScript& p = s.puncher(f::kBluePlayer2);
    auto* upper =
        s.fighter(f::kBluePlayer2).findChild(f::kRightArm)->getComponent<eng::HingeJoint2D>();
    s.e.input().pressKey(eng::Key::Right);
    s.e.advanceFrames(1);
    EXPECT_TRUE(p.isPunching());
    EXPECT_FLOAT_EQ(upper->motorSpeed(), p.sign * -1000.0f);
    s.e.input().releaseKey(eng::Key::Right);
    s.e.advanceFrames(1);
    EXPECT_FALSE(p.isPunching());
    EXPECT_FLOAT_EQ(upper->motorSpeed(), p.sign * 1000.0f);
}

} // namespace
