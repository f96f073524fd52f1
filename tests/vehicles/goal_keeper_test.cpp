// The keeper's part of the computer's play: a ball on its way into the car's own goal is seen
// coming, and a car that the ball has already passed keeps off it instead of catching it up
// from behind and knocking it in; only a high ball is still worth a jump from there. A save
// jump is one that meets the ball while the car is still rising.

#include "match/main_script.h"
#include "platform/core/random.h"
#include "tests/vehicles/flat_car.h"
#include "vehicles/car_pilot.h"
#include "vehicles/goal_keeper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFrame = 1.0 / 60;

struct LookCase {
    const char* name;
    eng::Vec2 ball, velocity; // in the pilot's frame: its own goal at -x
    float carX;
    bool threatened, behind;
    bool jumpFutile; // a jump could only meet it with the car's back
};

const LookCase kLookCases[] = {
    {"RollingInPastTheCar", {-15, -3.55f}, {-6, 0}, -8, true, true, true},
    {"RollingInTowardTheCar", {-12, -3.55f}, {-8, 0}, -22, true, false, false},
    {"RollingInOverheadIsNotYetPast", {-9, -3.55f}, {-8, 0}, -8, true, false, false},
    {"HighOverThePastCar", {-15, 2}, {-8, 0}, -8, true, true, false},
    {"RollingAway", {-15, -3.55f}, {6, 0}, -8, false, false, false},
    {"GoingInTooLateToMatter", {10, -3.55f}, {-4, 0}, 12, false, false, false},
    {"DroppingOnTheRoofNotInTheMouth", {-26, 6}, {-1, 0}, -8, false, false, false},
};

class GoalKeeperLook : public testing::TestWithParam<LookCase> {};

TEST_P(GoalKeeperLook, SeesABallGoingInAndWhetherItIsPast) {
    const LookCase& c = GetParam();
    game::GoalKeeper keeper;
    keeper.look(game::BallPredictor{}, {c.ball, c.velocity});
    EXPECT_EQ(keeper.threatened(), c.threatened);
    EXPECT_EQ(keeper.behind(c.carX), c.behind);
    EXPECT_EQ(keeper.jumpIsFutile(c.carX), c.jumpFutile);
    const auto post = keeper.post(c.carX, {c.ball, c.velocity});
    EXPECT_EQ(post.has_value(), c.behind);
    if (post) {
        EXPECT_GT(*post, c.ball.x + 3) << "a post behind the ball, clear of the car's back";
    }
}

INSTANTIATE_TEST_SUITE_P(GoalKeeper, GoalKeeperLook, testing::ValuesIn(kLookCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GoalKeeper, AFutileTouchIsWorseThanTheGoalItself) {
    constexpr float kGoalAgainst = -150;
    EXPECT_LT(game::GoalKeeper::touchWorth(kGoalAgainst, kGoalAgainst), kGoalAgainst);
    EXPECT_EQ(game::GoalKeeper::touchWorth(-4, kGoalAgainst), -4);
}

/// The closest the car's centre came to the ball's while a ball rolled into the car's own goal
/// past it, the car driving back after it at full speed: the car moves as the pilot drives it
/// (picking up speed at 30 per second squared, braking at 22, topping out at 13).
float closestChasingBack(game::Side side, game::CpuLevel level) {
    const float s = side == game::Side::Blue ? 1.0f : -1.0f;
    game::CarPilot pilot(side, level);
    game::PilotView v;
    v.me.wheelsDown = v.me.landed = v.me.canJump = true;
    v.rival.position = {s * 20, -4};
    cartest::FlatCar car{{s * -6, -4}, {s * -13, 0}};
    v.ball = {{s * -12, -3.55f}, {s * -6, 0}};
    float closest = 1e9f;
    cartest::driveUntilGoalLine(pilot, v, car, [&] {
        closest = std::min(closest, std::fabs(car.position.x - v.ball.position.x));
        return true;
    });
    return closest;
}

TEST(GoalKeeper, KeepsOffABallGoingInPastIt) {
    // The car's back reaches 1.7 from its centre, the ball's radius is 1.25.
    for (game::Side side : {game::Side::Blue, game::Side::Red})
        for (game::CpuLevel level : {game::CpuLevel::Normal, game::CpuLevel::Hard})
            EXPECT_GT(closestChasingBack(side, level), 1.7f + 1.25f)
                << (side == game::Side::Blue ? "Blue" : "Red") << " at level "
                << game::cpuLevelName(level);
}

struct SaveCase {
    const char* name;
    eng::Vec2 ball, velocity; // in the pilot's frame, the car standing at -20 facing it
    bool jumps;
};

const SaveCase kSaveCases[] = {
    {"NearAndComingIn", {-16, 1}, {-8, 0}, true},
    {"FastAndHigh", {-16, 3}, {-12, 0}, true},
    // A jump now would be over its top before these came to the car: it would land on them.
    {"SlowFarAhead", {-12, 1}, {-4, 0}, false},
    {"DroppingSlowlyFarAhead", {-10, 6}, {-4, 0}, false},
    {"LowAndRollingSlowly", {-12, -1}, {-4, 4}, false},
};

/// Whether a pilot on its wheels at -20 (its own frame) jumps within half a second of seeing
/// the ball coming in so.
bool jumpsAt(const SaveCase& c, game::Side side) {
    const float s = side == game::Side::Blue ? 1.0f : -1.0f;
    game::CarPilot pilot(side, game::CpuLevel::Normal);
    eng::Random random(3);
    game::PilotView v;
    v.me.position = {s * -20, -4};
    v.me.wheelsDown = v.me.landed = v.me.canJump = true;
    v.rival.position = {s * 20, -4};
    v.ball = {{s * c.ball.x, c.ball.y}, {s * c.velocity.x, c.velocity.y}};
    for (int i = 0; i < 30; ++i) {
        v.now = i * kFrame;
        if (pilot.decide(v, random).jump) return true;
    }
    return false;
}

class GoalKeeperSave : public testing::TestWithParam<SaveCase> {};

TEST_P(GoalKeeperSave, JumpsOnlyToMeetTheBallOnTheWayUp) {
    for (game::Side side : {game::Side::Blue, game::Side::Red})
        EXPECT_EQ(jumpsAt(GetParam(), side), GetParam().jumps)
            << (side == game::Side::Blue ? "Blue" : "Red");
}

INSTANTIATE_TEST_SUITE_P(GoalKeeper, GoalKeeperSave, testing::ValuesIn(kSaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
