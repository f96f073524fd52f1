#include "scene/contract.h"
#include "tests/match/play_fixture.h"

#include <string>

using game::MainScript;
using matchtest::PlayScene;

TEST(OutSequence, BannerThenKickOffForTheSideNamedByTheArea) {
    struct Case {
        const char* area;
        const char* banner;
        bool redKicksOff;
    } cases[] = {
        {"redAutTrigger", "redAut", true},
        {"blueAutTrigger", "blueAut", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        PlayScene s;
        MainScript& m = s.m();
        m.sira_Red = !c.redKicksOff;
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

// Once the match is decided or left, the ball over a goal is no out, and an out already
// running ends with the match: no whistle, no kick-off, the ball stays where the menu has it.
TEST(OutSequence, NoneOnceTheMatchIsDecidedOrLeft) {
    struct Case {
        const char* what;
        void (*before)(PlayScene&);
        void (*after)(PlayScene&);
    } cases[] = {
        {"decided", [](PlayScene& s) { s.m().gameEndFlag = true; }, nullptr},
        {"inert ball", [](PlayScene& s) { s.ball().setLayerRecursive(14); }, nullptr},
        {"left during the out", nullptr,
         [](PlayScene& s) {
             s.e.advanceSeconds(0.5);
             s.m().returnMenuinGame();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayScene s;
        MainScript& m = s.m();
        if (c.before) c.before(s);
        s.putBallIn("redAutTrigger");
        s.step();
        if (c.after) c.after(s);
        const int outs = m.totalBoundCount;
        EXPECT_LE(outs, c.after ? 1 : 0);
        s.e.advanceSeconds(5);
        EXPECT_EQ(s.plays("whistle"), 0);
        EXPECT_EQ(m.totalBoundCount, outs);
        // The menu's cars may knock the ball about, but no kick-off makes it live again.
        if (c.after) {
            EXPECT_EQ(s.ball().layer(), game::layer::kInertBall) << "no kick-off";
        }
    }
}

TEST(GoalRoof, ABallOnItsFrontRollsBackIntoPlayOneByTheWallIsOut) {
    struct Case {
        float x, y; // where the ball is dropped, on the Red side (Blue mirrors x)
        bool out;
    } cases[] = {
        {28.6f, 4.0f, false}, // on the front of the roof
        {27.7f, 3.2f, false}, // laid on the bar's front end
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
