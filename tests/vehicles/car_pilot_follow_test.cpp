// The pilot behind a ball rolling toward the other goal: it plans to be a little behind where
// the ball will be when its plan ends, so it keeps up with the ball (and taps it in when it
// can catch it) instead of holding back behind where the ball was when it planned.

#include "match/main_script.h"
#include "tests/vehicles/flat_car.h"
#include "vehicles/car_pilot.h"
#include "vehicles/goal_keeper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

/// The car's front reaches 1.75 from its centre, the ball's radius is 1.25.
constexpr float kTouching = 1.75f + 1.25f;

struct RollCase {
    const char* name;
    float ballX, ballSpeed, carX, carSpeed; // in the pilot's frame: the other goal at +x
    bool catchable;                         // the car can reach it before it goes in
};

const RollCase kRollCases[] = {
    {"FarBehindAFastRoller", 11.3f, 8.7f, -1.7f, 12, false},
    {"CloseBehindASlowRoller", 12, 3.5f, 6, 3, true},
    {"MidfieldRoller", 0, 6, -8, 6, true},
};

struct Chase {
    float widestGap = 0; // beyond the gap it started at
    bool touched = false;
};

/// The car drives as the pilot says behind a ball rolling on into the other goal; the other
/// car stands far away behind them.
Chase chaseIn(const RollCase& c, game::Side side, game::CpuLevel level) {
    const float s = side == game::Side::Blue ? 1.0f : -1.0f;
    game::CarPilot pilot(side, level);
    game::PilotView v;
    v.me.wheelsDown = v.me.landed = v.me.canJump = true;
    v.rival.position = {s * -25, -4};
    cartest::FlatCar car{{s * c.carX, -4}, {s * c.carSpeed, 0}};
    v.ball = {{s * c.ballX, -3.55f}, {s * c.ballSpeed, 0}};
    const float startGap = c.ballX - c.carX;
    Chase result;
    cartest::driveUntilGoalLine(pilot, v, car, [&] {
        const float gap = (v.ball.position.x - car.position.x) * s;
        result.widestGap = std::max(result.widestGap, gap - startGap);
        result.touched = gap < kTouching;
        return !result.touched;
    });
    return result;
}

class CarPilotFollow : public testing::TestWithParam<RollCase> {};

TEST_P(CarPilotFollow, KeepsUpWithABallRollingIntoTheOtherGoal) {
    const RollCase& c = GetParam();
    for (game::Side side : {game::Side::Blue, game::Side::Red})
        for (game::CpuLevel level : {game::CpuLevel::Normal, game::CpuLevel::Hard}) {
            const Chase chase = chaseIn(c, side, level);
            const char* who = side == game::Side::Blue ? "Blue" : "Red";
            EXPECT_LT(chase.widestGap, 0.25f)
                << who << " at level " << game::cpuLevelName(level) << " fell behind the ball";
            EXPECT_EQ(chase.touched, c.catchable)
                << who << " at level " << game::cpuLevelName(level);
        }
}

INSTANTIATE_TEST_SUITE_P(CarPilot, CarPilotFollow, testing::ValuesIn(kRollCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
