// The computer's kick-off: in the match scene, both computer cars come up to the ball and face
// each other before either plays it, so that the first touch meets a car on the other side
// instead of flying into an open goal; and over seeded matches few goals come straight from a
// kick-off.

#include "match/exhibition.h"
#include "match/main_script.h"
#include "match/quick_start.h"
#include "platform/physics/rigidbody.h"
#include "powerups/power_ups.h"
#include "tests/match/match_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

float speedOf(const eng::GameObject& o) {
    const auto* body = o.getComponent<eng::Rigidbody2D>();
    return body ? std::fabs(body->velocity().x) : 0;
}

bool frozen(const eng::GameObject& ball) {
    const auto* body = ball.getComponent<eng::Rigidbody2D>();
    return body && body->isKinematic();
}

bool atCentre(const eng::GameObject& ball) {
    return std::fabs(ball.position().x) < 0.5f;
}

TEST(KickOffPlay, BothCarsFaceEachOtherAndTheFirstTouchFindsEachOnItsOwnSide) {
    matchtest::MatchScene s;
    s.startUp();
    ASSERT_TRUE(game::quickStart(s.e, "cpu"));
    game::MainScript& m = s.m();
    for (int kickOffs = 0; kickOffs < 3; ++kickOffs) {
        // An out freezes the ball too, where it dropped: only the centre spot is a kick-off.
        for (int i = 0;
             i < 6000 && !(m.activeTop && frozen(*m.activeTop) && atCentre(*m.activeTop)); ++i)
            s.e.advanceFrames(1);
        for (int i = 0; i < 300 && frozen(*m.activeTop); ++i) s.e.advanceFrames(1);
        ASSERT_FALSE(frozen(*m.activeTop)) << "kick-off " << kickOffs << " released";
        bool faced = false;
        for (int i = 0; i < 600 && m.u->lastHit.empty(); ++i) {
            s.e.advanceFrames(1);
            const float ballX = m.activeTop->position().x;
            faced = faced || (speedOf(*m.Car_1) < 1 && speedOf(*m.Car_2) < 1 &&
                              std::fabs(m.Car_1->position().x - ballX) < 8 &&
                              std::fabs(m.Car_2->position().x - ballX) < 8);
        }
        ASSERT_FALSE(m.u->lastHit.empty()) << "kick-off " << kickOffs << " played";
        EXPECT_TRUE(faced) << "kick-off " << kickOffs
                           << ": both cars stood at the ball before it was played";
        const float ballX = m.activeTop->position().x;
        EXPECT_LT(m.Car_1->position().x, ballX)
            << "kick-off " << kickOffs << ": Blue goal-side at the first touch";
        EXPECT_GT(m.Car_2->position().x, ballX)
            << "kick-off " << kickOffs << ": Red goal-side at the first touch";
    }
}

TEST(KickOffPlay, FewGoalsComeStraightFromAKickOff) {
    game::ExhibitionOptions options;
    int goals = 0, fromKickOffs = 0;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        const game::MatchRecord r = game::playExhibitionMatch(seed, options);
        goals += r.goals;
        fromKickOffs += r.kickoffGoals;
    }
    EXPECT_LT(fromKickOffs * 5, goals) << fromKickOffs << " of " << goals << " goals";
}

} // namespace
