/*
 * Checks when the ball watchdog restarts play: soon after the ball leaves the pitch, and after a
 * longer wait when it stays on one spot no car can reach. Menu balls and an untouched kick-off
 * must leave its restarts count at zero. The tests place the ball and cars by hand, advance game
 * time and read that count and the log.
 */
#include "match/ball_watchdog.h"
#include "match/quick_start.h"
#include "platform/physics/rigidbody.h"
#include "tests/match/match_fixture.h"
#include "vehicles/car_controller_2d.h"

#include <gtest/gtest.h>

namespace {

struct Watched : matchtest::MatchScene {
    Watched() {
        startUp();
        EXPECT_TRUE(game::quickStart(e, "cpu"));
        e.advanceSeconds(2); // kick-off over, ball live
    }
    game::BallWatchdog& dog() { return *find("BallWatchdog")->getComponent<game::BallWatchdog>(); }
    eng::Rigidbody2D& ball() { return *m().activeTop->getComponent<eng::Rigidbody2D>(); }
};

} // namespace

TEST(BallWatchdog, BallOutsideThePitchRestartsPlay) {
    Watched w;
    ASSERT_EQ(w.m().activeTop->layer(), 20);
    // A kinematic body is not pulled by gravity, so the ball cannot fall back onto the pitch
    // before the watchdog acts.
    w.ball().setKinematic(true); // hold it out there
    w.m().activeTop->setPosition({0, 40, 0});
    w.e.advanceSeconds(0.6);
    EXPECT_EQ(w.dog().restarts, 1);
    EXPECT_TRUE(w.e.log().contains("ball watchdog: ball left the pitch"));
    w.e.advanceSeconds(0.2);
    EXPECT_NEAR(w.m().activeTop->position().y, -1, 0.01) << "back on the kick-off spot";
}

TEST(BallWatchdog, BallOnOneSpotOutOfReachRestartsOnlyAfterItsTime) {
    for (bool bouncing : {false, true}) {
        SCOPED_TRACE(bouncing ? "bouncing in place" : "lying still");
        Watched w;
        // Freezing the cars keeps them from driving to the ball; the nearest then stays 40 units
        // away, at x -20 against 20.
        for (auto* car : {w.m().Car_1.get(), w.m().Car_2.get()})
            car->getComponent<game::CarController2D>()->freezePlayer();
        w.m().Car_1->setPosition({-25, -3.5f, 0});
        w.m().Car_2->setPosition({-20, -3.5f, 0});
        w.m().activeTop->setPosition({20, -3.5f, 0});
        w.ball().setVelocity({0, 0});
        auto run = [&](double seconds) {
            for (int f = 0; f < seconds * 60; ++f) {
                // At 60 frames a second the ball is moved every tenth frame, between -3.5 and
                // -2.8, so neither its height nor its speed settles while x stays 20.
                if (bouncing && f % 10 == 0) { // hops on the spot, never at rest
                    w.m().activeTop->setPosition({20, f % 20 ? -2.8f : -3.5f, 0});
                    w.ball().setVelocity({0, 0.8f});
                }
                w.e.advanceFrames(1);
            }
        };
        // No restart after 5 s and exactly one after 7 s places the limit between the two.
        run(5);
        EXPECT_EQ(w.dog().restarts, 0);
        run(2);
        EXPECT_EQ(w.dog().restarts, 1);
        EXPECT_TRUE(w.e.log().contains("out of every car's reach"));
    }
}

TEST(BallWatchdog, MenuBallIsNotWatched) {
    matchtest::MatchScene s;
    s.startUp();
    // The same height triggers a restart within 0.6 s in a live match.
    s.m().activeTop->setPosition({0, 40, 0});
    s.e.advanceSeconds(2);
    EXPECT_EQ(s.find("BallWatchdog")->getComponent<game::BallWatchdog>()->restarts, 0);
}

// Nobody touches the keys in a match of people: the ball rests where the kick-off dropped it,
// which every car can reach, so no safety kick-off comes.
TEST(BallWatchdog, IdleKickOffIsNotStuck) {
    for (const char* mode : {"2p", "1p"}) {
        SCOPED_TRACE(mode);
        matchtest::MatchScene s;
        s.startUp();
        ASSERT_TRUE(game::quickStart(s.e, mode));
        s.e.advanceSeconds(60);
        EXPECT_EQ(s.find("BallWatchdog")->getComponent<game::BallWatchdog>()->restarts, 0);
    }
}
