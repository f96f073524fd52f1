// The computer's pilot on its own, fed the view a frame at a time: it plays on the ball as it
// saw it a reaction time ago, answers a knock as soon as it can see it, and reads a ball going
// into its own goal, or one between it and its own goal, without its level's misjudging.

#include "match/main_script.h"
#include "platform/core/random.h"
#include "vehicles/car_pilot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60;

/// Blue standing on its wheels at -6 with the ball lying ahead at 0; at frame `knock` the ball
/// is sent rolling at the car. The pilot's drive, one character a frame.
std::string drivesAroundAKnock(game::CpuLevel level, int knock, int frames) {
    game::CarPilot pilot(game::Side::Blue, level);
    eng::Random random(3);
    game::PilotView v;
    v.me.position = {-6, -4};
    v.me.wheelsDown = v.me.landed = v.me.canJump = true;
    v.rival.position = {25, -4};
    v.ball = {{0, -3.55f}, {0, 0}};
    std::string drives;
    for (int i = 0; i < frames; ++i) {
        v.now = i * kFrame;
        if (i == knock) v.ball.velocity = {-15, 0};
        if (i >= knock) v.ball.position += v.ball.velocity * static_cast<float>(kFrame);
        const game::PilotCommand c = pilot.decide(v, random);
        drives += c.drive > 0 ? '+' : (c.drive < 0 ? '-' : '0');
    }
    return drives;
}

class CarPilotReaction : public testing::TestWithParam<game::CpuLevel> {};

TEST_P(CarPilotReaction, AnswersAKnockOnceItCanSeeItAndNotBefore) {
    constexpr int kKnock = 47;
    const int seen =
        kKnock +
        static_cast<int>(std::lround(game::pilotLevel(GetParam()).reactionSeconds / kFrame));
    const std::string drives = drivesAroundAKnock(GetParam(), kKnock, seen + 20);
    // The first frame whose drive differs from the one before the knock: the knock is seen
    // `seen` frames in, or a frame later when the clock's rounding puts it just short.
    const size_t answer = drives.find_first_not_of(drives[kKnock - 1], kKnock);
    EXPECT_GE(answer, static_cast<size_t>(seen)) << "answers a knock it cannot see yet: " << drives;
    EXPECT_LE(answer, static_cast<size_t>(seen + 1)) << "answers late: " << drives;
}

INSTANTIATE_TEST_SUITE_P(CarPilot, CarPilotReaction,
                         testing::Values(game::CpuLevel::Normal, game::CpuLevel::Hard),
                         [](const auto& info) {
                             return info.param == game::CpuLevel::Hard ? "Hard" : "Normal";
                         });

/// Blue on its wheels at `carX` playing a low ball rolling from `ballX` at `speed` for a second,
/// its misjudging drawn from `seed`: the drive and jump of each frame.
std::string playsARollingBall(int seed, float carX, float ballX, float speed) {
    game::CarPilot pilot(game::Side::Blue, game::CpuLevel::Normal);
    eng::Random random(static_cast<std::uint64_t>(seed));
    game::PilotView v;
    v.me.position = {carX, -4};
    v.me.wheelsDown = v.me.landed = v.me.canJump = true;
    v.rival.position = {25, -4};
    v.ball = {{ballX, -3.55f}, {speed, 0}};
    std::string plays;
    for (int i = 0; i < 60; ++i) {
        v.now = i * kFrame;
        v.ball.position += v.ball.velocity * static_cast<float>(kFrame);
        const game::PilotCommand c = pilot.decide(v, random);
        plays += c.jump ? 'J' : (c.drive > 0 ? '+' : (c.drive < 0 ? '-' : '0'));
    }
    return plays;
}

TEST(CarPilotAim, ABallGoingIntoItsOwnGoalIsReadAlikeWhateverTheDraw) {
    // Going in from in front of the car, from behind it, and from across the pitch.
    struct Case {
        float carX, ballX, speed;
    };
    for (const Case c : {Case{-18, -8, -10}, Case{-12, -4, -14}, Case{-22, 6, -16}}) {
        const std::string first = playsARollingBall(1, c.carX, c.ballX, c.speed);
        for (int seed = 2; seed <= 8; ++seed)
            EXPECT_EQ(playsARollingBall(seed, c.carX, c.ballX, c.speed), first)
                << "car at " << c.carX << ", ball from " << c.ballX << ", seed " << seed;
    }
}

TEST(CarPilotAim, ABallBetweenItAndItsOwnGoalIsReadAlikeWhateverTheDraw) {
    // None of these goes in if left alone: rolling slowly home, rolling into the car's back
    // fast and slowly.
    struct Case {
        float carX, ballX, speed;
    };
    for (const Case c : {Case{12, 2, -3}, Case{6, -1, 4}, Case{14, 9, 2}}) {
        const std::string first = playsARollingBall(1, c.carX, c.ballX, c.speed);
        for (int seed = 2; seed <= 8; ++seed)
            EXPECT_EQ(playsARollingBall(seed, c.carX, c.ballX, c.speed), first)
                << "car at " << c.carX << ", ball from " << c.ballX << ", seed " << seed;
    }
}

} // namespace
