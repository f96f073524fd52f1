// The computer driver: which driver flags it sets and when it presses jump, on stand-in cars
// that stay where they are put (no bodies), so that every frame's decision can be read off.

#include "match/main_script.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/rigidbody.h"
#include "tests/match/match_fixture.h"
#include "vehicles/car_ai.h"
#include "vehicles/car_controller_2d.h"
#include "vehicles/player_button_controls.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using game::CarController2D;

// AiWorld finds these objects by name, so a renamed one leaves it with a null pointer. MainScript
// is disabled, so that the fields a test writes into it are left alone, and the cars get no
// Rigidbody2D, so a position set once holds for the whole test.
void buildAiWorld(eng::Scene& s) {
    s.create("MainObj").addComponent<game::MainScript>().setEnabled(false);
    s.create("ControlButtonsPanel").addComponent<game::PlayerButtonControls>();
    for (auto [name, layer] : {std::pair{"RaceCar_1", 8}, std::pair{"RaceCar_2", 10}}) {
        auto& car = s.create(name);
        car.setLayer(layer);
        car.addComponent<CarController2D>();
    }
    s.create("Top");
    s.create("carAIObj").addComponent<game::carAI>();
}

struct Flags {
    bool right, left;
    bool operator==(const Flags&) const = default;
};

// The raw pointers reach into the scene that e owns and are good for as long as this object lives.
// A test builds its own AiWorld, so clocks, flags and draws start afresh.
struct AiWorld {
    eng::Engine e;
    game::MainScript* m = nullptr;
    game::carAI* ai = nullptr;
    eng::GameObject *blueObj = nullptr, *redObj = nullptr, *ball = nullptr;
    CarController2D *blue = nullptr, *red = nullptr;

    AiWorld() {
        e.loadScene(buildAiWorld);
        m = e.scene().find("MainObj")->getComponent<game::MainScript>();
        ai = e.scene().find("carAIObj")->getComponent<game::carAI>();
        blueObj = e.scene().find("RaceCar_1");
        redObj = e.scene().find("RaceCar_2");
        ball = e.scene().find("Top");
        blue = blueObj->getComponent<CarController2D>();
        red = redObj->getComponent<CarController2D>();
        // MainScript is switched off, so its links to the cars and the ball are filled in by hand,
        // before the first frame in which the driver runs.
        m->Car_1 = blueObj;
        m->Car_2 = redObj;
        m->activeTop = ball;
        // The first frame starts the draws; neither car has landed, so nothing is decided.
        e.advanceFrames(1);
    }

    Flags blueFlags() const { return {blue->arac1_sagbutonbasilimi, blue->arac1_solbutonbasilimi}; }
    Flags redFlags() const { return {red->arac2_sagbutonbasilimi, red->arac2_solbutonbasilimi}; }
    /// A state the driver never leaves behind (both held), so that untouched flags show.
    void holdBoth() {
        blue->arac1_sagbutonbasilimi = blue->arac1_solbutonbasilimi = true;
        red->arac2_sagbutonbasilimi = red->arac2_solbutonbasilimi = true;
    }
    // A cleared flag counts as a spent jump: 0 means both are still there, 2 means the second one
    // is used up as well.
    static int jumpsSpent(const CarController2D& c) { return !c.canJump + !c.canJump2; }
};

// ---- What one car does, on either side ----------------------------------------------------

/// A situation told for the Blue car; the Red car meets it mirrored (x negated).
struct DecisionCase {
    const char* name;
    eng::Vec2 car, ball; // the rival is out of the play, far behind
    float angle;         // of the car, degrees
    bool grounded, canAngleOnAir;
    int expected;  // Blue's flags: +1 right, -1 left, 0 none
    bool anyOther; // only "not toward its own goal" is asked
};

// Blue attacks toward +x, so 1 is forward and -1 is toward its own goal. With the car at -6 and
// the ball at -9, pressing left would push the ball home, which is why that row rules out -1 and
// accepts both 0 and 1.
const DecisionCase kDecisionCases[] = {
    {"BallAheadOnTheGround", {-6, -4}, {0, -3.55f}, 0, true, false, 1, false},
    {"BallJustBehindIsNotPushedHome", {-6, -4}, {-9, -3.55f}, 0, true, false, 1, true},
    {"NoseUpInTheAirTurnsDown", {-6, 2}, {0, -3.55f}, 60, false, true, 1, false},
    {"TailUpInTheAirTurnsUp", {-6, 2}, {0, -3.55f}, -60, false, true, -1, false},
    {"NearlyLevelInTheAirPressesNothing", {-6, 2}, {0, -3.55f}, 5, false, true, 0, false},
    {"OnItsRoofRollsTheShortWay", {-6, -3.5f}, {10, -3.55f}, 150, false, true, 1, false},
};

class CarAIDecision : public testing::TestWithParam<std::tuple<DecisionCase, bool>> {};

// The factor s mirrors the whole situation. For Red, BallJustBehindIsNotPushedHome puts the car at
// x = 6, the ball at 9 and the rival at 25, and a rotation of 60 becomes -60.
TEST_P(CarAIDecision, BothSidesPlayTheSameMirrored) {
    const auto& [c, red] = GetParam();
    const float s = red ? -1.0f : 1.0f;
    AiWorld w;
    eng::GameObject& me = red ? *w.redObj : *w.blueObj;
    CarController2D& car = red ? *w.red : *w.blue;
    (red ? w.blueObj : w.redObj)->setPosition({-s * 25, -4, 0});
    me.setPosition({s * c.car.x, c.car.y, 0});
    me.setRotation(s * c.angle);
    w.ball->setPosition({s * c.ball.x, c.ball.y, 0});
    w.blue->firstHitGround = w.red->firstHitGround = true;
    car.FrontWheel.IsGrounded = car.BackWheel.IsGrounded = c.grounded;
    if (c.canAngleOnAir) { // long enough off the ground for the rotation input
        car.carFirstHitGround = car.airHmmControlStarted = true;
        // The clock has run for one frame, so -10 makes the last wheel contact about ten seconds
        // old.
        car.lastWheelGroundTime = -10;
    }
    // This must come right before the frame: a driver that skipped the car would leave both flags
    // up and fail the check that they are not held together.
    w.holdBoth();
    w.e.advanceFrames(1);
    const Flags flags = red ? w.redFlags() : w.blueFlags();
    // Mirrored: Red's left is Blue's right.
    const int pressed = (flags.right ? 1 : 0) - (flags.left ? 1 : 0);
    // Red pressing left gives pressed = -1 and asBlue = 1, which then matches the expected 1 of a
    // Blue car pressing right.
    const int asBlue = red ? -pressed : pressed;
    EXPECT_FALSE(flags.right && flags.left);
    if (c.anyOther)
        EXPECT_NE(asBlue, -1) << "drives the ball toward its own goal";
    else
        EXPECT_EQ(asBlue, c.expected);
}

// Six situations times two sides make twelve tests, with names such as BallAheadOnTheGroundRed.
INSTANTIATE_TEST_SUITE_P(CarAI, CarAIDecision,
                         testing::Combine(testing::ValuesIn(kDecisionCases), testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Red" : "Blue");
                         });

TEST(CarAI, HoldsStillWhileTheBallIsFrozenForTheKickOff) {
    AiWorld w;
    // The kinematic body type is what marks the ball as frozen. The rest is ready for driving:
    // both cars have landed and have a wheel on the ground.
    w.ball->addComponent<eng::Rigidbody2D>().setBodyType(eng::BodyType::Kinematic);
    w.blueObj->setPosition({-12, -4, 0});
    w.redObj->setPosition({12, -4, 0});
    w.ball->setPosition({0, -1, 0});
    w.blue->firstHitGround = w.red->firstHitGround = true;
    for (CarController2D* c : {w.blue, w.red}) c->FrontWheel.IsGrounded = true;
    w.e.advanceSeconds(1);
    EXPECT_EQ(w.blueFlags(), (Flags{false, false}));
    EXPECT_EQ(w.redFlags(), (Flags{false, false}));
}

TEST(CarAI, WaitsUntilTheBlueCarHasLanded) {
    AiWorld w;
    w.m->_1player = true;
    w.blueObj->setPosition({-6, -4, 0});
    w.redObj->setPosition({20, -4, 0});
    w.ball->setPosition({0, -3.55f, 0});
    // The wheel is grounded from the start while firstHitGround is still false, so the five idle
    // frames show that the driver waits for the landing flag and not for wheel contact.
    w.blue->FrontWheel.IsGrounded = true;
    w.holdBoth();
    w.e.advanceFrames(5);
    EXPECT_EQ(w.blueFlags(), (Flags{true, true}));
    w.blue->firstHitGround = true;
    w.e.advanceFrames(1);
    EXPECT_NE(w.blueFlags(), (Flags{true, true})) << "the computer drives once landed";
    EXPECT_EQ(w.redFlags(), (Flags{true, true})) << "the person's car is left alone";
}

TEST(CarAI, TwoPlayerMatchTouchesNothing) {
    // The second round sets both mode flags and shows that _2players wins over _1player.
    for (bool onePlayerToo : {false, true}) {
        AiWorld w;
        w.m->_2players = true;
        w.m->_1player = onePlayerToo;
        w.blue->firstHitGround = w.red->firstHitGround = true;
        w.blueObj->setPosition({0, -3, 0});
        w.redObj->setPosition({0.5f, -3, 0});
        w.ball->setPosition({0, 0, 0});
        // The cars are half a unit apart below the ball and the random jump is on, so there is
        // plenty for the driver to react to if the mode did not hold it back.
        w.ai->randJumpNow = true;
        w.holdBoth();
        w.e.advanceSeconds(1);
        EXPECT_EQ(w.blueFlags(), (Flags{true, true}));
        EXPECT_EQ(w.redFlags(), (Flags{true, true}));
        EXPECT_EQ(AiWorld::jumpsSpent(*w.blue), 0);
        EXPECT_EQ(AiWorld::jumpsSpent(*w.red), 0);
    }
}

TEST(CarAI, NoDecisionWithoutBothCars) {
    AiWorld w;
    w.m->_1player = true;
    w.blue->firstHitGround = true;
    w.blueObj->setPosition({0, -3, 0});
    w.ball->setPosition({1, 0, 0});
    w.holdBoth();
    // Blue has landed and it is a one-player match, so the missing second car is what holds the
    // decision back. The frames must also get past the null link.
    w.m->Car_2 = nullptr;
    w.e.advanceFrames(3);
    EXPECT_EQ(w.blueFlags(), (Flags{true, true}));
    EXPECT_EQ(AiWorld::jumpsSpent(*w.blue), 0);
}

TEST(CarAI, AttackDrawFavoursAttackingAndRandomJumpIsHalfTheTime) {
    AiWorld w;
    int attacking = 0, randJump = 0;
    constexpr int kDraws = 200;
    for (int i = 0; i < kDraws; ++i) {
        w.e.advanceSeconds(10); // two attack draws, one jump draw
        // The bools add up as 0 or 1, so a sample records the state left by the latest draw.
        attacking += w.ai->Attacking;
        randJump += w.ai->randJumpNow;
        EXPECT_NE(w.ai->Attacking, w.ai->Defending);
    }
    // The band of 0.1 accepts 120 to 160 attacking samples out of 200. For independent draws the
    // standard deviation is about 0.03, so the band is roughly three of them wide on either side.
    EXPECT_NEAR(attacking / double(kDraws), 0.7, 0.1);
    EXPECT_NEAR(randJump / double(kDraws), 0.5, 0.1);
}

// ---- In the whole scene -------------------------------------------------------------------

TEST(CarAI, DrivesTheMenuCarsOfTheMatchScene) {
    matchtest::MatchScene s;
    s.startUp();
    s.e.advanceSeconds(2);
    game::MainScript& m = s.m();
    // The next line dereferences both cars, so the test has to stop here if a link is missing.
    ASSERT_TRUE(m.Car_1 && m.Car_2 && m.activeTop);
    const float blue = m.Car_1->position().x, red = m.Car_2->position().x;
    float blueMoved = 0, redMoved = 0;
    for (int i = 0; i < 60; ++i) {
        s.e.advanceSeconds(0.1);
        // The largest distance over six seconds is kept, because a car that drove off and came
        // back would look unmoved at the end.
        blueMoved = std::max(blueMoved, std::fabs(m.Car_1->position().x - blue));
        redMoved = std::max(redMoved, std::fabs(m.Car_2->position().x - red));
    }
    EXPECT_GT(blueMoved, 1);
    EXPECT_GT(redMoved, 1);
}

} // namespace
