#include "tests/match/play_fixture.h"

#include <string>

using game::MainScript;
using matchtest::PlayScene;

TEST(OutSequence, BannerThenKickOffForTheSideNamedByTheArea) {
    struct Case {
        const char* area;
        const char* banner;
        bool redKicksOff;
        int ballLayer;
        bool decided;
    } cases[] = {
        {"redAutTrigger", "redAut", true, 20, false},
        {"blueAutTrigger", "blueAut", false, 20, false},
        // Whatever the ball's layer, and even behind the result screen.
        {"redAutTrigger", "redAut", true, 14, false},
        {"blueAutTrigger", "blueAut", false, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.area) + " layer " + std::to_string(c.ballLayer) +
                     (c.decided ? " decided" : ""));
        PlayScene s;
        MainScript& m = s.m();
        m.sira_Red = !c.redKicksOff;
        m.gameEndFlag = c.decided;
        s.ball().setLayerRecursive(c.ballLayer);
        s.putBallIn(c.area);
        s.step();
        EXPECT_EQ(m.totalBoundCount, 1);
        EXPECT_FALSE(m.canClickBack);
        EXPECT_FALSE(m.canAutTrig);
        EXPECT_TRUE(m.canGoal);
        EXPECT_EQ(s.find("autSprite")->getComponent<eng::UiSprite>()->sprite, c.banner);
        s.e.advanceSeconds(0.3);
        EXPECT_FLOAT_EQ(s.alpha("AutPanel"), 1);
        EXPECT_FLOAT_EQ(s.find("autSprite")->localScale().x, 1);
        EXPECT_FLOAT_EQ(s.timeScale(), 1); // no slow motion for an out

        s.e.advanceSeconds(1.8); // 2.1 s: the banner has gone
        EXPECT_FLOAT_EQ(s.alpha("AutPanel"), 0);
        EXPECT_FLOAT_EQ(s.find("autSprite")->localScale().x, 0);
        EXPECT_EQ(s.plays("whistle"), 0);
        s.e.advanceSeconds(0.85); // 2.95 s: the kick-off
        EXPECT_TRUE(m.canClickBack);
        EXPECT_EQ(s.plays("whistle"), 1);
        EXPECT_EQ(m.sira_Red, c.redKicksOff);
        EXPECT_FALSE(m.canAutTrig);
        s.e.advanceSeconds(0.7);
        EXPECT_TRUE(m.canAutTrig);
        EXPECT_EQ(m.totalGoalCount, 0);
    }
}

TEST(OutSequence, NoSecondOutWhileOneRuns) {
    PlayScene s;
    s.putBallIn("redAutTrigger");
    s.step();
    s.putBallIn("blueAutTrigger");
    s.step();
    EXPECT_EQ(s.m().totalBoundCount, 1);
    s.e.advanceSeconds(4);
    EXPECT_EQ(s.plays("whistle"), 1);
    EXPECT_TRUE(s.m().sira_Red);
}

TEST(GoalRoof, ABallOnItsFrontRollsBackIntoPlayOneByTheWallIsOut) {
    struct Case {
        float x, y; // where the ball is dropped, on the Red side (Blue mirrors x)
        bool out;
    } cases[] = {
        {28.6f, 4.0f, false}, // on the front of the roof
        {30.9f, 7.0f, true},  // down by the wall
    };
    for (const Case& c : cases)
        for (float side : {1.0f, -1.0f}) {
            SCOPED_TRACE(std::to_string(side * c.x));
            PlayScene s("2p");
            s.m().Car_1->setPosition({-12, -4, 0});
            s.m().Car_2->setPosition({12, -4, 0});
            s.putBallAt({side * c.x, c.y, 0});
            s.e.advanceSeconds(2);
            EXPECT_EQ(s.m().totalBoundCount, c.out ? 1 : 0);
            EXPECT_EQ(s.m().totalGoalCount, 0);
            if (!c.out) {
                EXPECT_LT(std::fabs(s.ball().position().x), 27) << "back on the pitch";
            }
        }
}
