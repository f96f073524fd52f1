/*
 * Checks how awarded gold reaches the stored balance and then the labels, and how the gold panels
 * open and close, on the whole scene under a manual clock. Tests work on a fresh GoldScene, start
 * a routine or handler of MainScript, advance time and read the state back. The expected sums all
 * build on the 150 gold such a scene starts with.
 */
#include "match/pref_keys.h"
#include "tests/career/gold_fixture.h"

#include <gtest/gtest.h>

#include <string>

using goldtest::GoldScene;

namespace {

/// Advances the manual clock to the given time since the mark, in frames of 1/100 s.
struct Stopwatch {
    GoldScene& s;
    double at = 0;
    void to(double seconds) {
        // The sum of 0.01 steps may end a hair under the target, and without the 1e-9 margin that
        // rounding would run one frame too many. A time already reached runs no frame, so times
        // have to be asked for in rising order.
        while (at + 1e-9 < seconds) {
            s.e.advanceFrames(1, 0.01);
            at += 0.01;
        }
    }
};

} // namespace

TEST(CoinAnimation, TheMatchCoinsCreditAfterTheirWaitAndTheLabelsChangeLast) {
    GoldScene s;
    game::MainScript& m = s.m();
    m.startRoutine("gainGoldAnim", m.gainGoldAnim(50));
    Stopwatch w{s};
    // The credit is bracketed between 0.6 and 0.7 s and the label change between 1.35 and 1.45 s,
    // so in between the stored balance is ahead of the one shown.
    w.to(0.6);
    EXPECT_EQ(s.gold(), 150);
    w.to(0.7);
    EXPECT_EQ(s.gold(), 200);
    w.to(1.35);
    EXPECT_TRUE(s.shownEverywhere(150));
    w.to(1.45);
    EXPECT_TRUE(s.shownEverywhere(200));
    w.to(2.2);
    for (const auto& coin : m.wallet().endGameWinSprites) {
        ASSERT_TRUE(coin);
        EXPECT_EQ(coin->localScale(), (eng::Vec3{0, 0, 0}));
        EXPECT_EQ(coin->localPosition(), (eng::Vec3{5, -7, 0}));
    }
}

TEST(CoinAnimation, EveryCreditLandsWhileOthersRun) {
    GoldScene s;
    game::MainScript& m = s.m();
    m.startRoutine("gainGoldAnim", m.gainGoldAnim(50));
    m.startRoutine("gainGoldAnimTournament", m.gainGoldAnimTournament(100));
    m.startRoutine("gainGoldAnimAfterTournamentMatch", m.gainGoldAnimAfterTournamentMatch(25));
    m.scclaimgold();
    EXPECT_EQ(s.gold(), 150 + 100 + 25); // these two credit at once
    s.e.advanceSeconds(3);
    // 150 + 50 + 100 + 25 + 120 = 445: a routine that wrote back a balance it had read before its
    // wait would lose another's credit and fall short.
    EXPECT_EQ(s.gold(), 150 + 50 + 100 + 25 + 120);
    EXPECT_TRUE(s.shownEverywhere(s.gold()));
}

TEST(CoinAnimation, AVideoPaysTwelveTenTimesWithACoinSoundEachStep) {
    GoldScene s;
    game::MainScript& m = s.m();
    // The device keeps counting from launch, so the sounds are compared with this baseline.
    int soundsBefore = s.plays("bigWin");
    m.scclaimgold();
    Stopwatch w{s};
    w.to(0.11);
    EXPECT_EQ(s.plays("bigWin") - soundsBefore, 1);
    for (int step = 1; step <= 10; ++step) {
        // Read 0.01 s after each step is due: step 1 at 0.31 s shows 162, step 10 at 2.11 s shows
        // 270.
        w.to(0.1 + 0.2 * step + 0.01);
        EXPECT_TRUE(s.shownEverywhere(150 + 12 * step)) << step;
    }
    EXPECT_EQ(s.gold(), 270);
    EXPECT_EQ(s.plays("bigWin") - soundsBefore, 11); // six labels: one more each step
}

TEST(GoldPanels, TheGaragePanelsMoveThePreviewsAwayAndBack) {
    struct Case {
        const char* what;
        void (game::MainScript::*open)();
        bool game::MainScript::*flag;
        const char* panel;
        bool movesPreviews;
    } cases[] = {
        {"gold panel", &game::MainScript::inGoldPanelOpen, &game::MainScript::inClickGoldOpenFlag,
         "ClickGoldPanel", true},
        {"not enough gold (garage)", &game::MainScript::insuffGold_formOpen,
         &game::MainScript::insufficientGoldFormOpenFlag, "InsuffGoldinFormPanel", true},
        {"not enough gold (cups)", &game::MainScript::insuffGoldOpen,
         &game::MainScript::insufficientGoldOpenFlag, "InsuffPanel", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GoldScene s;
        game::MainScript& m = s.m();
        auto& garage = s.garage();
        (m.*c.open)();
        s.e.advanceSeconds(0.4);
        EXPECT_TRUE(m.*c.flag);
        ASSERT_NE(s.e.scene().find(c.panel), nullptr);
        // Compared with the flag rather than just expected true, so the cups panel must also leave
        // the previews where they are.
        for (size_t i = 0; i < garage.slots.size(); ++i)
            EXPECT_EQ(garage.slots[i].dummy->position() == (eng::Vec3{1000, 1000, 1000}),
                      c.movesPreviews)
                << i;
        // The flag and the previews are restored with the key press; the panel object may stay up
        // to 0.4 s longer.
        s.press(eng::Key::Back);
        EXPECT_FALSE(m.*c.flag);
        for (size_t i = 0; i < garage.slots.size(); ++i)
            EXPECT_EQ(garage.slots[i].dummy->position(), garage.startDummyPositions[i]) << i;
        s.e.advanceSeconds(0.4);
        EXPECT_EQ(s.e.scene().find(c.panel), nullptr);
    }
}

TEST(GoldPanels, AWatchedVideoClosesThemAll) {
    GoldScene s;
    game::MainScript& m = s.m();
    m.insuffGold_formOpen();
    m.inGoldPanelOpen();
    m.insuffGoldOpen();
    s.e.advanceSeconds(0.4);
    m.scclaimgold();
    // Read before another frame runs, so the claim itself has to clear all three flags.
    EXPECT_FALSE(m.inClickGoldOpenFlag || m.insufficientGoldOpenFlag ||
                 m.insufficientGoldFormOpenFlag);
    s.e.advanceSeconds(2.5);
    EXPECT_EQ(s.gold(), 270);
    EXPECT_EQ(s.e.scene().find("ClickGoldPanel"), nullptr);
}

TEST(GoldPanels, TheMenuBalanceOpensTheGoldPanel) {
    GoldScene s;
    s.e.advanceSeconds(0.5);
    // Called by handler name, as the menu's widgets do, so the name's registration is tested too.
    s.e.ui().call("inGoldPanelOpen");
    EXPECT_TRUE(s.m().inClickGoldOpenFlag);
    s.e.ui().call("inGoldPanelClose");
    EXPECT_FALSE(s.m().inClickGoldOpenFlag);
}
