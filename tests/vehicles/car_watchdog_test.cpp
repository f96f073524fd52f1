// The car watchdog in a two-player match whose people touch nothing: a car left turned over or
// against an end wall, with the ball far away, is put back on its wheels after 3 s; a car that
// is merely standing, or that the ball is near, is left alone, and one turned over beside the
// ball is put back after 8 s, clear of the ball.

#include "platform/physics/rigidbody.h"
#include "tests/match/play_fixture.h"
#include "vehicles/car_watchdog.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct StuckCase {
    const char* name;
    eng::Vec2 car; // where the Red car is put down
    float rotation;
    eng::Vec2 ball; // where the ball is put, at rest
    bool recovered;
    float putDownX; // where it is put back, when it is
};

const StuckCase kStuckCases[] = {
    {"TurnedOverInMidfield", {5, -3.5f}, 180, {-20, -3.5f}, true, 5},
    {"AgainstTheEndWall", {29.6f, -3.8f}, 0, {-20, -3.5f}, true, 24},
    {"TurnedOverInItsGoal", {29.6f, -3.5f}, 180, {-20, -3.5f}, true, 24},
    {"StandingInMidfield", {5, -3.8f}, 0, {-20, -3.5f}, false, 0},
    {"TurnedOverBesideTheBall", {5, -3.5f}, 180, {8, -3.5f}, false, 0},
};

class CarWatchdogStuck : public testing::TestWithParam<StuckCase> {};

TEST_P(CarWatchdogStuck, PutsBackOnlyACarOutOfTheGame) {
    const StuckCase& c = GetParam();
    matchtest::PlayScene s("2p");
    eng::GameObject& red = *s.m().Car_2;
    red.setPosition({c.car, 0});
    red.setRotation(c.rotation);
    s.putBallAt({c.ball, 0});
    s.e.advanceSeconds(2.5);
    auto* dog = s.find("CarWatchdog")->getComponent<game::CarWatchdog>();
    EXPECT_EQ(dog->recoveries, 0) << "not before 3 s";
    s.e.advanceSeconds(1.5);
    EXPECT_EQ(dog->recoveries, c.recovered ? 1 : 0);
    EXPECT_EQ(s.logged("car watchdog: RaceCar_2"), c.recovered ? 1 : 0);
    if (c.recovered) {
        EXPECT_NEAR(red.position().x, c.putDownX, 0.5f);
        float tilt = std::fmod(std::fabs(red.rotation()), 360.0f);
        EXPECT_LT(std::min(tilt, 360 - tilt), 30) << "on its wheels";
    }
}

TEST(CarWatchdog, PutsBackACarTurnedOverBesideTheBallLater) {
    matchtest::PlayScene s("2p");
    eng::GameObject& red = *s.m().Car_2;
    red.setPosition({{5, -3.5f}, 0});
    red.setRotation(180);
    s.putBallAt({{8, -3.5f}, 0});
    auto* dog = s.find("CarWatchdog")->getComponent<game::CarWatchdog>();
    s.e.advanceSeconds(7.5);
    EXPECT_EQ(dog->recoveries, 0) << "not before 8 s";
    s.e.advanceSeconds(1);
    EXPECT_EQ(dog->recoveries, 1);
    EXPECT_EQ(s.logged("car watchdog: RaceCar_2 turned over beside the ball"), 1);
    EXPECT_GE(distance(red.position().xy(), s.m().activeTop->position().xy()), 4)
        << "put down clear of the ball";
}

INSTANTIATE_TEST_SUITE_P(CarWatchdog, CarWatchdogStuck, testing::ValuesIn(kStuckCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
