// The computer driver: which driver flags it sets and when it presses jump, on stand-in cars
// that stay where they are put (no bodies), so that every frame's decision can be read off.

#include "match/main_script.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "tests/match/match_fixture.h"
#include "vehicles/car_ai.h"
#include "vehicles/car_controller_2d.h"
#include "vehicles/player_button_controls.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using game::CarController2D;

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
    static int jumpsSpent(const CarController2D& c) { return !c.canJump + !c.canJump2; }
};

// ---- One player: the computer drives Blue -----------------------------------------------

struct OnePlayerCase {
    const char* name;
    eng::Vec2 ball; // the Blue car stands at (0, -3)
    bool attacking, defending, randJump;
    Flags expected;
    bool jumps;
};

const OnePlayerCase kOnePlayerCases[] = {
    {"BallExactlyAbove", {0, 0}, true, false, false, {false, false}, true},
    {"NearRightAbove", {1.9f, 0}, true, false, false, {true, false}, true},
    {"NearLeftAbove", {-1.9f, 0}, true, false, false, {false, true}, true},
    {"TwoUnitsAsideStillNear", {2, 0}, true, false, false, {true, false}, true},
    {"JustTooFarAside", {2.1f, 0}, true, false, false, {true, false}, false},
    {"TooFarButRandomJump", {2.1f, 0}, true, false, true, {true, false}, true},
    {"FarSideHighRandomJump", {25, 12}, true, false, true, {true, false}, true},
    {"NearButBallLower", {1.9f, -4}, true, false, true, {true, false}, false},
    {"NearSameHeight", {1, -3}, true, false, false, {true, false}, false},
    {"DefendingBacksAway", {5, 0}, false, true, false, {false, true}, false},
    {"DefendingBacksAwayLeft", {-5, 0}, false, true, false, {true, false}, false},
    {"DefendingStillJumpsWhenNear", {1, 0}, false, true, false, {false, true}, true},
    {"DefendingBallAboveStops", {0, 0}, false, true, false, {false, false}, true},
    {"NeitherChoiceKeepsFlags", {5, 0}, true, true, false, {true, true}, false},
};

class CarAIOnePlayer : public testing::TestWithParam<OnePlayerCase> {};

TEST_P(CarAIOnePlayer, SteersAndJumpsBlueOnly) {
    const OnePlayerCase& c = GetParam();
    AiWorld w;
    w.m->_1player = true;
    w.blueObj->setPosition({0, -3, 0});
    w.redObj->setPosition({10, -3, 0});
    w.ball->setPosition({c.ball, 0});
    w.blue->firstHitGround = w.red->firstHitGround = true;
    w.ai->Attacking = c.attacking;
    w.ai->Defending = c.defending;
    w.ai->randJumpNow = c.randJump;
    w.holdBoth();
    w.e.advanceFrames(1);
    EXPECT_EQ(w.blueFlags(), c.expected);
    EXPECT_EQ(AiWorld::jumpsSpent(*w.blue), c.jumps ? 1 : 0);
    EXPECT_EQ(w.redFlags(), (Flags{true, true})) << "the person's car is left alone";
    EXPECT_EQ(AiWorld::jumpsSpent(*w.red), 0);
}

INSTANTIATE_TEST_SUITE_P(CarAI, CarAIOnePlayer, testing::ValuesIn(kOnePlayerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CarAI, WaitsUntilTheBlueCarHasLanded) {
    AiWorld w;
    w.m->_1player = true;
    w.blueObj->setPosition({0, -3, 0});
    w.ball->setPosition({1, 0, 0});
    w.holdBoth();
    w.e.advanceFrames(5);
    EXPECT_EQ(w.blueFlags(), (Flags{true, true}));
    EXPECT_EQ(AiWorld::jumpsSpent(*w.blue), 0);
    w.blue->firstHitGround = true;
    w.e.advanceFrames(1);
    EXPECT_EQ(w.blueFlags(), (Flags{true, false}));
    EXPECT_EQ(AiWorld::jumpsSpent(*w.blue), 1);
}

TEST(CarAI, PressesAgainForTheDoubleJumpAfterTheCooldown) {
    AiWorld w;
    w.m->_1player = true;
    w.blue->firstHitGround = true;
    w.blueObj->setPosition({0, -3, 0});
    w.ball->setPosition({0, 0, 0});
    w.e.advanceFrames(1);
    EXPECT_EQ(AiWorld::jumpsSpent(*w.blue), 1);
    w.e.advanceFrames(5); // 0.083 s: shorter than any cooldown
    EXPECT_EQ(AiWorld::jumpsSpent(*w.blue), 1);
    w.e.advanceSeconds(0.2); // past the longest, 0.25 s
    EXPECT_EQ(AiWorld::jumpsSpent(*w.blue), 2);
}

TEST(CarAI, TwoPlayerMatchTouchesNothing) {
    for (bool onePlayerToo : {false, true}) {
        AiWorld w;
        w.m->_2players = true;
        w.m->_1player = onePlayerToo;
        w.blue->firstHitGround = w.red->firstHitGround = true;
        w.blueObj->setPosition({0, -3, 0});
        w.redObj->setPosition({0.5f, -3, 0});
        w.ball->setPosition({0, 0, 0});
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
        attacking += w.ai->Attacking;
        randJump += w.ai->randJumpNow;
        EXPECT_NE(w.ai->Attacking, w.ai->Defending);
    }
    EXPECT_NEAR(attacking / double(kDraws), 0.7, 0.1);
    EXPECT_NEAR(randJump / double(kDraws), 0.5, 0.1);
}

// ---- Computer against computer: both cars chase ------------------------------------------

struct ChaseCase {
    const char* name;
    eng::Vec2 ball; // Blue at (-5, -3), Red at (5, -3)
    bool blueLanded, redLanded;
    Flags blue, red;
    bool blueJumps, redJumps;
};

const ChaseCase kChaseCases[] = {
    {"BallBetween", {0, 0}, true, true, {true, false}, {false, true}, false, false},
    {"BallOverBlue", {-5, 0}, true, true, {false, false}, {false, true}, true, false},
    {"BallOverRed", {5, 0}, true, true, {true, false}, {false, false}, false, true},
    {"BallBehindRedNear", {6.5f, 0}, true, true, {true, false}, {true, false}, false, true},
    {"BallBehindBlueLow", {-6, -4}, true, true, {false, true}, {false, true}, false, false},
    {"RedNotLanded", {5, 0}, true, false, {true, false}, {true, true}, false, false},
    {"BlueNotLanded", {-5, 0}, false, true, {true, true}, {false, true}, false, false},
};

class CarAIChase : public testing::TestWithParam<ChaseCase> {};

TEST_P(CarAIChase, BothCarsChaseAndJumpWhenNearAndUnder) {
    const ChaseCase& c = GetParam();
    AiWorld w;
    w.blueObj->setPosition({-5, -3, 0});
    w.redObj->setPosition({5, -3, 0});
    w.ball->setPosition({c.ball, 0});
    w.blue->firstHitGround = c.blueLanded;
    w.red->firstHitGround = c.redLanded;
    w.ai->randJumpNow = true; // counts only when one person plays
    w.holdBoth();
    w.e.advanceFrames(1);
    EXPECT_EQ(w.blueFlags(), c.blue);
    EXPECT_EQ(w.redFlags(), c.red);
    EXPECT_EQ(AiWorld::jumpsSpent(*w.blue), c.blueJumps ? 1 : 0);
    EXPECT_EQ(AiWorld::jumpsSpent(*w.red), c.redJumps ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(CarAI, CarAIChase, testing::ValuesIn(kChaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- In the whole scene -------------------------------------------------------------------

TEST(CarAI, DrivesTheMenuCarsOfTheMatchScene) {
    matchtest::MatchScene s;
    s.startUp();
    s.e.advanceSeconds(2);
    game::MainScript& m = s.m();
    ASSERT_TRUE(m.Car_1 && m.Car_2 && m.activeTop);
    auto* blue = m.Car_1->getComponent<CarController2D>();
    auto* red = m.Car_2->getComponent<CarController2D>();
    ASSERT_TRUE(blue->firstHitGround && red->firstHitGround);
    const float ball = m.activeTop->position().x;
    EXPECT_EQ(blue->arac1_sagbutonbasilimi, ball > m.Car_1->position().x);
    EXPECT_EQ(blue->arac1_solbutonbasilimi, ball < m.Car_1->position().x);
    EXPECT_EQ(red->arac2_sagbutonbasilimi, ball > m.Car_2->position().x);
    EXPECT_EQ(red->arac2_solbutonbasilimi, ball < m.Car_2->position().x);
}

} // namespace
