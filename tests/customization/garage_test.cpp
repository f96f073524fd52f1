// The garage panel as a player goes through it from the stand-in menu: the tabs of each flow,
// browsing with wrap-around and counters, the buy button of a locked item, purchases with and
// without enough gold, cancel and confirm, and the rule that only a purchase equips a locked
// item, whichever way the garage is left.

#include "tests/customization/garage_fixture.h"

#include <string>
#include <vector>

using garagetest::GarageScene;
using garagetest::SlotId;
namespace keys = game::keys;

// The one-player flow offers the red car alone, while the other two open on the blue car and keep
// the red tab within reach. Title, counter and ready button all have to follow the flow.
TEST(Garage, EachFlowOpensOnItsCarTab) {
    struct Case {
        const char* menuButton;
        const char* title;
        bool blueTab;
        const char* readyButton;
        const char* counter;
    } cases[] = {
        {"onePlayerButton", "red car", false, "_1playerStartButton", "redpivot_Counterform"},
        {"twoPlayersButton", "blue car", true, "_2playersStartButton", "bluepivot_Counterform"},
        {"cpuVsCpuButton", "blue car", true, "_2playersStartButton", "bluepivot_Counterform"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menuButton);
        GarageScene s;
        s.open(c.menuButton);
        EXPECT_EQ(s.text("customizemainlabel"), c.title);
        EXPECT_TRUE(s.shows("redpivotTab"));
        EXPECT_EQ(s.shows("bluepivotTab"), c.blueTab);
        EXPECT_TRUE(s.shows(c.readyButton));
        // The two results add up as 0 or 1 each, so exactly one ready button may show.
        EXPECT_EQ(s.shows("_1playerStartButton") + s.shows("_2playersStartButton"), 1);
        // A first launch has item 0 equipped, and the counter counts from 1.
        EXPECT_EQ(s.text(c.counter), "1 / 12");
        EXPECT_TRUE(s.shows(c.counter));
        EXPECT_TRUE(s.shows("garageGoldLabel"));
        EXPECT_EQ(s.text("garageGoldLabel"), "150");
    }
}

TEST(Garage, BrowsingWrapsCountsAndSwapsReadyForBuyOnALockedCar) {
    // Items 0 and 11 are owned, the two ends of the 12 that can be browsed. A wrap in either
    // direction then lands on an owned car, and the cars next to item 0 on the right are locked.
    GarageScene s([](eng::Prefs& p) {
        p.setInt(keys::firstLogin, 1);
        for (const char* side : {"Blue", "Red"})
            for (const char* kind : {"Pivot", "Guard"})
                for (int n = 0; n < 40; ++n)
                    p.setInt(keys::formalarLockStatus(side, kind, n), n == 0 || n == 11 ? 0 : 1);
    });
    s.open();
    // The steps build on each other from item 0: left wraps to item 11, right wraps back to 0,
    // then items 1 and 2 and back again. An empty price is not compared, as the buy button is
    // hidden there.
    struct Step {
        const char* arrow;
        const char* counter;
        bool buyShown;
        const char* price;
    } steps[] = {
        {"redpivotLeftButton", "12 / 12", false, ""}, // item 11 is owned
        {"redpivotRightButton", "1 / 12", false, ""}, // wraps to item 0
        {"redpivotRightButton", "2 / 12", true, "250"},
        {"redpivotRightButton", "3 / 12", true, "650"},
        {"redpivotLeftButton", "2 / 12", true, "250"},
        {"redpivotLeftButton", "1 / 12", false, ""},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.counter);
        ASSERT_TRUE(s.tap(st.arrow));
        EXPECT_EQ(s.text("redpivot_Counterform"), st.counter);
        EXPECT_EQ(s.shows("BUYCURRENTFORMredpivot"), st.buyShown);
        // Ready and buy take turns: while a locked car is browsed there is no ready button to
        // confirm it with.
        EXPECT_EQ(s.shows("_1playerStartButton"), !st.buyShown);
        EXPECT_FALSE(s.shows("_2playersStartButton"));
        if (st.buyShown) {
            EXPECT_EQ(s.text("priceBUYCURRENTFORMredpivot"), st.price);
        }
    }
    // Browsing never equips.
    EXPECT_EQ(s.key(keys::siraRedPivot), 0);
}

TEST(Garage, ATabSwitchPutsALockedBrowsedCarBack) {
    GarageScene s;
    s.open("twoPlayersButton");
    ASSERT_TRUE(s.tap("bluepivotRightButton"));
    // Only the browsed number has moved; on a first launch item 1 is locked.
    EXPECT_EQ(s.key(keys::siraBluePivot2), 1);
    ASSERT_TRUE(s.tap("redCarTabButton"));
    EXPECT_EQ(s.text("customizemainlabel"), "red car");
    // Leaving the tab resets the browsed number to the equipped one. The dummy has to follow, or
    // the garage would show a car the player does not own.
    EXPECT_EQ(s.key(keys::siraBluePivot2), 0);
    EXPECT_EQ(s.key(keys::siraBluePivot), 0);
    const auto& blueCar = s.c().slot(SlotId::BluePivot).dummy;
    EXPECT_TRUE(blueCar->child(0)->activeSelf());
    EXPECT_FALSE(blueCar->child(1)->activeSelf());
    // The buy button belonged to the locked car, so it goes away with it and ready returns.
    EXPECT_TRUE(s.shows("_2playersStartButton"));
    EXPECT_FALSE(s.shows("BUYCURRENTFORMbluepivot"));
}

TEST(Garage, BuyingWithExactlyThePriceLeavesNothingAndUnlocksTheNumberEverywhere) {
    // The gold equals item 1's price of 250, the edge where a purchase must still succeed. With
    // firstLogin already at 1 the store counts as used, so the 250 stands instead of the 150 of a
    // first launch.
    GarageScene s([](eng::Prefs& p) {
        p.setInt(keys::firstLogin, 1);
        p.setInt(keys::currentGold, 250);
        for (const char* side : {"Blue", "Red"})
            for (const char* kind : {"Pivot", "Guard"})
                for (int n = 0; n < 40; ++n)
                    p.setInt(keys::formalarLockStatus(side, kind, n), n == 0 ? 0 : 1);
    });
    s.open();
    ASSERT_TRUE(s.tap("redpivotRightButton"));
    ASSERT_TRUE(s.tap("BUYCURRENTFORMredpivot"));
    EXPECT_EQ(s.gold(), 0);
    EXPECT_TRUE(s.shownEverywhere(0));
    // Buying also equips: no ready button has been tapped yet.
    EXPECT_EQ(s.key(keys::siraRedPivot), 1);
    // The purchase opens number 1 in all four slots, in memory and in the store, while number 2
    // stays locked.
    for (const auto& slot : s.c().slots) {
        EXPECT_FALSE(slot.locked[1]) << slot.side << slot.kind;
        EXPECT_EQ(s.key(keys::formalarLockStatus(slot.side, slot.kind, 1)), 0);
        EXPECT_TRUE(slot.locked[2]);
    }
    EXPECT_GT(s.plays("coinsSpent"), 0);
    // One tap must make one purchase, so the log line is counted exactly.
    EXPECT_EQ(s.logged("buy with gold"), 1);
    EXPECT_FALSE(s.shows("BUYCURRENTFORMredpivot"));
    EXPECT_TRUE(s.shows("_1playerStartButton"));
    EXPECT_TRUE(s.noLockedEquipped());
}

TEST(Garage, TooLittleGoldOpensThePanelAndChangesNothing) {
    GarageScene s;
    s.open();
    ASSERT_TRUE(s.tap("redpivotRightButton"));
    ASSERT_TRUE(s.tap("BUYCURRENTFORMredpivot"));
    // A first launch has 150 gold and item 1 costs 250, so the purchase is refused. Gold, stored
    // lock, lock in memory, equipped item and sound are each checked, since a half-made purchase
    // could change just one of them.
    EXPECT_EQ(s.logged("no money"), 1);
    EXPECT_TRUE(s.m().insufficientGoldFormOpenFlag);
    EXPECT_EQ(s.gold(), 150);
    EXPECT_TRUE(s.lockStored(1));
    EXPECT_TRUE(s.c().slot(SlotId::RedPivot).locked[1]);
    EXPECT_EQ(s.key(keys::siraRedPivot), 0);
    EXPECT_EQ(s.plays("coinsSpent"), 0);
    // The panel's close brings the garage back with the buy button still there.
    s.press(eng::Key::Back);
    // The panel needs time to close before the flags and the garage behind it are read.
    s.e.advanceSeconds(0.4);
    EXPECT_FALSE(s.m().insufficientGoldFormOpenFlag);
    EXPECT_TRUE(s.m().redCostimizeEnable);
    EXPECT_TRUE(s.shows("BUYCURRENTFORMredpivot"));
}

TEST(Garage, CancelKeepsTheEquippedCarAndConfirmEquipsTheBrowsedOne) {
    struct Way {
        const char* what;
        bool confirm;
        const char* tap; // or the confirm key Y
    } ways[] = {{"back", false, "closeCustomizeButton"},
                {"ready", true, "_1playerStartButton"},
                {"key Y, as ready", true, nullptr}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        const bool confirm = way.confirm;
        // Items 0 to 2 are owned, so the browsed item 2 may be equipped without a purchase and
        // only the way out decides the result.
        GarageScene s([](eng::Prefs& p) {
            p.setInt(keys::firstLogin, 1);
            for (const char* side : {"Blue", "Red"})
                for (const char* kind : {"Pivot", "Guard"})
                    for (int n = 0; n < 40; ++n)
                        p.setInt(keys::formalarLockStatus(side, kind, n), n < 3 ? 0 : 1);
        });
        s.open();
        ASSERT_TRUE(s.tap("redpivotRightButton"));
        ASSERT_TRUE(s.tap("redpivotRightButton"));
        if (way.tap)
            ASSERT_TRUE(s.tap(way.tap));
        else
            s.press(eng::Key::Y);
        s.e.advanceSeconds(0.3);
        EXPECT_FALSE(s.m().redCostimizeEnable);
        EXPECT_FALSE(s.shows("blueCustPanel"));
        // Two taps to the right browse item 2. Confirming stores it as equipped; going back leaves
        // item 0.
        EXPECT_EQ(s.key(keys::siraRedPivot), confirm ? 2 : 0);
        // Only a confirmed garage leads on to the match settings.
        EXPECT_EQ(s.m().matchSettingsEnable, confirm);
    }
}

// Every way out of the garage with a locked item browsed: the locked item goes back to the
// equipped one, in the guard slots as in the car slots.
TEST(Garage, OnlyAPurchaseEquipsALockedItem) {
    // The taps are made in order, each of them required to work, and key Y follows where the path
    // asks for it.
    struct Path {
        const char* what;
        std::vector<const char*> taps;
        bool keyY;
    } paths[] = {
        {"a locked car browsed, then the guard tab and ready",
         {"redpivotRightButton", "redGuardTabButton", "_1playerStartButton"},
         false},
        {"key Y while the buy button shows", {"redpivotRightButton"}, true},
        {"key Y on a locked guard colour", {"redGuardTabButton", "redguardRightButton"}, true},
        {"a locked guard colour across a tab switch, then ready",
         {"redGuardTabButton", "redguardRightButton", "redCarTabButton", "_1playerStartButton"},
         false},
        {"a tab switch with a locked guard colour, then key Y",
         {"redGuardTabButton", "redguardLeftButton", "redCarTabButton"},
         true},
    };
    for (const Path& p : paths) {
        SCOPED_TRACE(p.what);
        GarageScene s;
        s.open();
        for (const char* t : p.taps) ASSERT_TRUE(s.tap(t)) << t;
        if (p.keyY) s.press(eng::Key::Y);
        // Key Y on a locked item may put the equipped one back and leave the garage open. Ready
        // must then be on show again and finish the way out, so every path ends with the garage
        // closed.
        if (s.m().redCostimizeEnable) {
            ASSERT_TRUE(s.tap("_1playerStartButton")) << "the ready button came back";
        }
        s.e.advanceSeconds(0.3);
        EXPECT_FALSE(s.m().redCostimizeEnable);
        // This reads the equipped item of all four slots and its lock, both in memory and in the
        // store.
        EXPECT_TRUE(s.noLockedEquipped());
        EXPECT_EQ(s.key(keys::siraRedPivot), 0);
        EXPECT_EQ(s.key(keys::siraRedGuard), 0);
        // The browsed number is stored under its own key, so it could stay on a locked colour even
        // with the equipped one correct.
        EXPECT_EQ(s.key(keys::siraRedGuard2), 0) << "the browsed colour went back too";
    }
}

TEST(Garage, TheBackKeyClosesTheGarageAndTheMatchSettingsGoBackToIt) {
    GarageScene s;
    s.open();
    ASSERT_TRUE(s.tap("_1playerStartButton"));
    s.e.advanceSeconds(0.4);
    EXPECT_TRUE(s.m().matchSettingsEnable);
    EXPECT_TRUE(s.shows("MatchSettingsPanel"));
    // The first back key closes only the match settings and returns to the garage; the second
    // closes the garage. Each press is followed by a wait, so that the next one meets a settled
    // screen.
    s.press(eng::Key::Back);
    s.e.advanceSeconds(0.4);
    EXPECT_FALSE(s.m().matchSettingsEnable);
    EXPECT_FALSE(s.shows("MatchSettingsPanel"));
    EXPECT_TRUE(s.m().redCostimizeEnable) << "back in the one-player garage";
    // The garage comes back in the flow it was left in: a one-player garage has no blue tab.
    EXPECT_FALSE(s.shows("bluepivotTab"));
    s.press(eng::Key::Back);
    s.e.advanceSeconds(0.4);
    EXPECT_FALSE(s.m().redCostimizeEnable);
    EXPECT_FALSE(s.shows("blueCustPanel"));
    EXPECT_FALSE(s.m().quitFlag) << "the back key closed the garage, not the game";
    // A tap succeeds only if the button can be pressed and is the topmost one at its centre, so
    // this also shows that nothing invisible still covers the menu.
    EXPECT_TRUE(s.tap("onePlayerButton")) << "the menu takes touches again";
}

TEST(Garage, MashingTheButtonsNeverEquipsALockedItemNorLosesGold) {
    GarageScene s([](eng::Prefs& p) { p.setInt(keys::currentGold, 0); });
    const char* buttons[] = {
        "redpivotRightButton", "redpivotLeftButton",   "BUYCURRENTFORMredpivot",
        "redGuardTabButton",   "redguardRightButton",  "BUYCURRENTFORMredguard",
        "redCarTabButton",     "closeCustomizeButton", "_1playerStartButton",
        "onePlayerButton",     "twoPlayersButton",     "bluepivotRightButton",
        "blueGuardTabButton",  "blueguardLeftButton"};
    s.m().wallet().credit(400);
    for (int i = 0; i < 600; ++i) {
        s.tap(buttons[(i * 7) % std::size(buttons)]);
        if (i % 5 == 0) s.press(eng::Key::Y);
        // On rounds such as 0 and 55 both keys are pressed, Y first, and Back then acts on
        // whatever screen Y left open.
        if (i % 11 == 0) s.press(eng::Key::Back);
        // Checked after every round and not just at the end, because a later step could put a
        // wrongly equipped item back and hide the failure. The round number in the message tells
        // where it happened.
        ASSERT_TRUE(s.noLockedEquipped()) << i;
        ASSERT_GE(s.gold(), 0);
    }
}
