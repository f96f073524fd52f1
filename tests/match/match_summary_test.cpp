// The match summary on a scripted two-player match whose cars stand still: the ball is dropped
// on the cars and thrown at them, goals are put in, and the counts and the result screen that
// shows them are read; a rematch counts afresh.

#include "match/match_stats.h"
#include "match/match_summary.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"
#include "tests/match/play_fixture.h"

#include <string>

using game::MatchStats;
using matchtest::PlayScene;
namespace obj = game::obj;

namespace {

struct SummaryScene : PlayScene {
    SummaryScene() : PlayScene("2p") {}

    const MatchStats& stats() { return *ball().getComponent<MatchStats>(); }
    int touches() { return stats().blue().touches + stats().red().touches; }
    /// Sends the ball from there at that speed and waits for the touch it makes; then the ball
    /// lies still in the middle of the pitch, out of every car's reach.
    void touchFrom(eng::Vec2 from, eng::Vec2 velocity) {
        const int before = touches();
        putBallAt({from, ball().position().z});
        ballBody().setVelocity(velocity);
        for (int i = 0; i < 120 && touches() == before; ++i) e.advanceFrames(1);
        ASSERT_EQ(touches(), before + 1);
        putBallAt({0, -3.5f, ball().position().z});
    }
    /// Puts the ball into the goal with that tag and waits until play restarts.
    void goalInto(std::string_view trigger) {
        const int goals = m().totalGoalCount;
        putBallIn(trigger);
        for (int i = 0; i < 30 && m().totalGoalCount == goals; ++i) e.advanceFrames(1);
        ASSERT_EQ(m().totalGoalCount, goals + 1);
        e.advanceSeconds(6.6);
    }
    std::string summaryText(std::string_view card, std::string_view path) {
        eng::GameObject* o = find(obj::kMatchSummary)->findChild(card)->findChild(path);
        return o ? o->getComponent<eng::Label>()->text : "(missing)";
    }
    float barWidth(size_t row, std::string_view bar) {
        eng::GameObject* o = find(obj::kMatchSummary)
                                 ->findChild("summaryStats")
                                 ->findChild("row" + std::to_string(row) + "/" + std::string(bar));
        return o->getComponent<eng::Panel>()->size.x;
    }
};

constexpr eng::Vec2 kOverRed{12, 1}, kOverBlue{-12, 1};

} // namespace

TEST(MatchSummary, CountsTouchesShotsPossessionAndGoalTimes) {
    SummaryScene s;
    auto now = [&s] { return s.e.time().time(); };
    s.touchFrom(kOverRed, {}); // Red has the ball
    const double redFrom = now();
    s.e.advanceSeconds(2);
    s.touchFrom(kOverRed, {}); // and keeps it
    s.e.advanceSeconds(1);
    s.touchFrom(kOverBlue, {}); // until Blue wins it
    const double blueFrom = now();
    s.e.advanceSeconds(1);
    // Red's car, driven before Blue's goal, takes the ball on its roof and sends it on into the
    // goal: a shot on goal.
    s.m().Car_2->setPosition({-20, -3, s.m().Car_2->position().z});
    s.e.advanceSeconds(0.5);
    s.touchFrom({-18.5f, 0}, {-4, -2});
    const double blueTo = now();
    const MatchStats& st = s.stats();
    EXPECT_EQ(st.red().touches, 3);
    EXPECT_EQ(st.blue().touches, 1);
    EXPECT_EQ(st.red().shots, 1);
    EXPECT_EQ(st.blue().shots, 0);
    EXPECT_NEAR(st.red().longestPossession, blueFrom - redFrom, 0.05);
    EXPECT_NEAR(st.blue().longestPossession, blueTo - blueFrom, 0.05);

    const double firstGoal = st.clock();
    s.goalInto(game::tag::kRedGoalTrigger); // Blue's
    const double secondGoal = st.clock();
    s.goalInto(game::tag::kBlueGoalTrigger); // Red's
    EXPECT_EQ(st.blue().shots, 1);           // the goals count as shots
    EXPECT_EQ(st.red().shots, 2);
    ASSERT_EQ(st.blue().goalTimes.size(), 1u);
    ASSERT_EQ(st.red().goalTimes.size(), 1u);
    // On the match's clock, game time: the slow motion of a goal runs it at a quarter speed.
    EXPECT_NEAR(st.blue().goalTimes[0], firstGoal, 0.05);
    EXPECT_NEAR(st.red().goalTimes[0], secondGoal, 0.05);

    // Two more of Blue's decide the match; the result screen shows the summary.
    s.goalInto(game::tag::kRedGoalTrigger);
    s.goalInto(game::tag::kRedGoalTrigger);
    ASSERT_TRUE(s.m().gameEndFlag);
    EXPECT_EQ(s.summaryText("summaryStats", "row0/blueValue"), "1");
    EXPECT_EQ(s.summaryText("summaryStats", "row0/redValue"), "3");
    EXPECT_EQ(s.summaryText("summaryStats", "row1/blueValue"), "3");
    EXPECT_EQ(s.summaryText("summaryStats", "row1/redValue"), "2");
    // The touches' bar: a quarter Blue's, three quarters Red's.
    EXPECT_FLOAT_EQ(s.barWidth(0, "blueBar"), game::MatchSummary::kBarWidth / 4);
    EXPECT_FLOAT_EQ(s.barWidth(0, "redBar"), game::MatchSummary::kBarWidth * 3 / 4);
    std::string blueTimes;
    for (double t : st.blue().goalTimes)
        blueTimes += (blueTimes.empty() ? "" : "  ") + game::MatchSummary::clockText(t);
    EXPECT_EQ(s.summaryText("summaryGoals", "BLUETimes"), blueTimes);
    EXPECT_EQ(st.blue().goalTimes.size(), 3u);

    // A rematch counts afresh from its kick-off.
    s.click(obj::kRematchButtonEndGame);
    s.e.advanceSeconds(2);
    EXPECT_EQ(s.touches(), 0);
    EXPECT_TRUE(st.blue().goalTimes.empty());
    EXPECT_LT(st.clock(), 2.5);
}

TEST(MatchSummary, ClockTextInMinutesAndSeconds) {
    EXPECT_EQ(game::MatchSummary::clockText(0), "0:00");
    EXPECT_EQ(game::MatchSummary::clockText(65.4), "1:05");
    EXPECT_EQ(game::MatchSummary::clockText(600), "10:00");
}
