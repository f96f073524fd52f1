// The main menu on the whole scene: a mode starts in three steps through the garage and the
// match settings, the ready and start buttons lock themselves, the sides are named and the
// arrows point at the person's buttons for five seconds, a tournament match is played without
// endless mode, the balance's coins spin only while nobody plays, the penalty practice keeps
// the ball inert, and the back key leads every screen back to the menu.

#include "customization/customization.h"
#include "match/pref_keys.h"
#include "platform/core/scene.h"
#include "platform/ui/widgets.h"
#include "tests/menus/menu_fixture.h"
#include "vehicles/car_controller_2d.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using game::MainScript;
using menutest::MenuScene;
namespace keys = game::keys;
namespace handler = game::handler;

namespace {

// One way to start a match and what must hold afterwards. The button is the handler to call and
// nick the nickname stored beforehand. status and customizePanel are checked as soon as the garage
// opens; the mode flag, side names, arrows and jump buttons are checked once the match runs.
struct ModeCase {
    const char* what;
    std::string_view button;
    const char* nick;
    std::string status;
    int customizePanel;
    bool MainScript::*flag;
    const char* red;
    const char* blue;
    bool blueArrows, redArrows;
    bool blueJump, redJump;
};

// Red is the person's side with one player: it shows the nickname, or "YOU" when none is stored,
// and only Red gets arrows and a jump button. With two players the stored nickname is ignored in
// favour of the team names. With no person playing, both sides read "CPU" and have neither arrows
// nor buttons.
const ModeCase kModes[] = {
    {"one player", handler::kOnePlayerStart, "", "1", 0, &MainScript::_1player, "YOU", "CPU", false,
     true, false, true},
    {"one player with a nickname", handler::kOnePlayerStart, "Deniz", "1", 0, &MainScript::_1player,
     "Deniz", "CPU", false, true, false, true},
    {"two players", handler::kTwoPlayerStart, "Deniz", "2", 2, &MainScript::_2players, "RED TEAM",
     "BLUE TEAM", true, true, true, true},
    {"computer against computer", handler::kCpuvscpuPlayerStart, "", "2", 2,
     &MainScript::_cpuvscpumode, "CPU", "CPU", false, false, false, false},
};

/// Browsing keys left elsewhere by an earlier visit to the garage.
void seedBrowsing(eng::Prefs& p) {
    // Both browsing keys get a leftover 5, so their later match with the equipped keys has to come
    // from opening the garage.
    for (std::string_view key : {keys::siraBluePivot2, keys::siraRedPivot2}) p.setInt(key, 5);
}

// A null car counts as having no button, so a failed spawn shows up as a failed expectation and
// not as a crash.
bool hasJumpButton(eng::GameObject* car) {
    return car && car->getComponent<game::CarController2D>()->thisJumpButton;
}

// A missing coin yields a text that cannot pass for a sprite name, so the caller's check on the
// "gold" prefix fails.
std::string coinSprite(MenuScene& s) {
    eng::GameObject* coin = s.find("goldBarCoin");
    return coin ? coin->getComponent<eng::UiSprite>()->sprite : "(missing)";
}

} // namespace

// Follows each mode through garage, match settings and start. garageCalls holds the garage calls
// in order, so comparing the whole list catches missing, extra and swapped calls. The mode flags
// must stay off until the last step, because choosing a mode only opens the garage.
TEST(MainMenu, EachModeStartsInThreeStepsThroughTheGarage) {
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(c.what);
        MenuScene s;
        MainScript& m = s.m();
        seedBrowsing(s.e.prefs());
        s.e.prefs().setString(keys::myUserNickName, c.nick);

        s.call(c.button);
        EXPECT_EQ(s.garageCalls, std::vector<std::string>{"openCustomize"});
        EXPECT_EQ(m.gameObject().getComponent<game::Customization>()->currentStartStatus, c.status);
        EXPECT_EQ(s.e.prefs().getInt(keys::siraCustomizePanel), c.customizePanel);
        EXPECT_EQ(s.e.prefs().getInt(keys::siraBluePivot2), s.e.prefs().getInt(keys::siraBluePivot))
            << "browsing starts from what is equipped";
        EXPECT_EQ(s.e.prefs().getInt(keys::siraRedPivot2), s.e.prefs().getInt(keys::siraRedPivot));
        EXPECT_FALSE(m._1player || m._2players) << "no match before the start button";

        s.e.advanceSeconds(0.3);
        s.call(handler::kReadyToGoMatchSettingsScreen);
        EXPECT_EQ(s.garageCalls, (std::vector<std::string>{"openCustomize", "successcloseCustomize",
                                                           "MatchSettingsPanelPanelIn"}));
        EXPECT_TRUE(m.matchSettingsEnable);

        s.e.advanceSeconds(0.3);
        s.call(handler::kStartAfterMatchSettings);
        // Sliding the settings out, making the ball live and fading the menu take time, so the
        // results are read after 0.6 s.
        s.e.advanceSeconds(0.6);
        EXPECT_TRUE(m.*c.flag);
        EXPECT_FALSE(m.matchSettingsEnable) << "the match settings slid out";
        EXPECT_EQ(m.activeTop->layer(), game::layer::kLiveBall);
        EXPECT_EQ(s.text("playerinfo_Red"), c.red);
        EXPECT_EQ(s.text("playerinfo_Blue"), c.blue);
        // Arrows 1 and 2 belong to Blue and arrows 3 and 4 to Red, so each pair shares one
        // expected value.
        EXPECT_EQ(s.active("controlArrow1"), c.blueArrows);
        EXPECT_EQ(s.active("controlArrow2"), c.blueArrows);
        EXPECT_EQ(s.active("controlArrow3"), c.redArrows);
        EXPECT_EQ(s.active("controlArrow4"), c.redArrows);
        EXPECT_EQ(hasJumpButton(m.Car_1.get()), c.blueJump);
        EXPECT_EQ(hasJumpButton(m.Car_2.get()), c.redJump);
        EXPECT_FLOAT_EQ(s.menuAlpha(), 0);
    }
}

TEST(MainMenu, TwoPressesOfStartWithinTheLockSpawnTheCarsOnce) {
    MenuScene s;
    MainScript& m = s.m();
    s.startThroughTheGarage(handler::kTwoPlayerStart);
    ASSERT_TRUE(m._2players);
    // The old references are kept to tell a respawn from no respawn: a reference turns false once
    // its object is destroyed.
    eng::Ref<eng::GameObject> blue = m.Car_1, red = m.Car_2;
    // The settings still shown, the start pressed again within 1.5 s: nothing.
    m.matchSettingsEnable = true;
    // The settings flag is forced on because a hidden settings panel would also refuse the press.
    // With the flag on, only the lock can stop it.
    s.e.advanceSeconds(1.3);
    s.call(handler::kStartAfterMatchSettings);
    s.e.advanceFrames(1);
    EXPECT_TRUE(blue && m.Car_1 == blue && m.Car_2 == red);
    // After the lock the same press starts again.
    s.e.advanceSeconds(0.3);
    // 1.3 + 0.3 = 1.6 s have now passed, beyond the 1.5 s lock, so the press is accepted and
    // spawns new cars.
    s.call(handler::kStartAfterMatchSettings);
    s.e.advanceFrames(1);
    // The first blue car has been destroyed, which shows that the cars were really replaced.
    EXPECT_FALSE(blue);
}

// Start acts only while matchSettingsEnable is true. Here the ready step is skipped, so the press
// must leave the mode off, the menu cars in place and the ball inert, even half a second later.
TEST(MainMenu, StartIsRefusedWhileTheMatchSettingsAreHidden) {
    MenuScene s;
    MainScript& m = s.m();
    s.call(handler::kOnePlayerStart);
    eng::Ref<eng::GameObject> blue = m.Car_1;
    ASSERT_FALSE(m.matchSettingsEnable);
    s.call(handler::kStartAfterMatchSettings);
    s.e.advanceSeconds(0.5);
    EXPECT_FALSE(m._1player);
    EXPECT_TRUE(blue && m.Car_1 == blue) << "the menu cars play on";
    EXPECT_EQ(m.activeTop->layer(), game::layer::kInertBall);
}

TEST(MainMenu, TheReadyButtonLocksItselfForOneAndAHalfSeconds) {
    MenuScene s;
    s.call(handler::kOnePlayerStart);
    // Drops the openCustomize call made by the mode button, so the counts below cover only the
    // ready button.
    s.garageCalls.clear();
    s.call(handler::kReadyToGoMatchSettingsScreen);
    s.e.advanceSeconds(1.3);
    s.call(handler::kReadyToGoMatchSettingsScreen);
    // Each accepted press makes two garage calls, one closing the garage and one bringing in the
    // settings. One accepted press gives 2 and a second one, 1.6 s after the first, gives 4.
    EXPECT_EQ(s.garageCalls.size(), 2u) << "the second press within 1.5 s does nothing";
    s.e.advanceSeconds(0.3);
    s.call(handler::kReadyToGoMatchSettingsScreen);
    EXPECT_EQ(s.garageCalls.size(), 4u);
}

// Endless mode is stored as on in every row, and starting a tournament match must switch it off
// both in MainScript and in the preferences. tournamentMatchStatus records which match is played:
// 1 or 2 for the ready flag that is set, 0 outside a tournament.
TEST(MainMenu, ATournamentMatchIsPlayedWithoutEndlessModeAndThatIsStored) {
    struct Case {
        const char* what;
        int tournament, match1, match2;
        bool endlessAfter;
        int matchStatus;
        const char* logLine;
    } cases[] = {
        {"first tournament match", 1, 1, 0, false, 1, "blueRandomCust Tournament"},
        {"second tournament match", 1, 0, 1, false, 2, "blueRandomCust Tournament"},
        {"not a tournament match", 0, 0, 0, true, 0, "blueRandomCust"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuScene s([](eng::Prefs& p) { p.setInt(keys::endlessToggleStatus, 1); });
        MainScript& m = s.m();
        // The fixture screen's start button writes these (a launch clears them).
        s.e.prefs().setInt(keys::isThisTournamentMatch, c.tournament);
        s.e.prefs().setInt(keys::turnuvaReadymatch1Start, c.match1);
        s.e.prefs().setInt(keys::turnuvaReadymatch2Start, c.match2);
        // Confirms that endless mode really was on, as otherwise finding it off later would prove
        // nothing.
        ASSERT_TRUE(m.endlessMode);
        s.startThroughTheGarage(handler::kOnePlayerStart);
        EXPECT_TRUE(m._1player);
        EXPECT_EQ(m.endlessMode, c.endlessAfter);
        EXPECT_EQ(s.e.prefs().getInt(keys::endlessToggleStatus) != 0, c.endlessAfter);
        EXPECT_EQ(s.e.prefs().getInt(keys::tournamentMatchStatus), c.matchStatus);
        EXPECT_FALSE(m.settingsPanel->activeSelf()) << "the settings panel was only lent";
        int lines = 0;
        // Whole lines are compared, so "blueRandomCust" does not also count the longer
        // "blueRandomCust Tournament".
        for (const std::string& line : s.e.log().recent()) lines += line == c.logLine;
        EXPECT_EQ(lines, 1);
    }
}

TEST(MainMenu, ArrowsShowFiveSecondsAndARematchStartsTheFiveSecondsAgain) {
    MenuScene s;
    MainScript& m = s.m();
    s.startThroughTheGarage(handler::kTwoPlayerStart);
    EXPECT_TRUE(s.active("controlArrow1") && s.active("controlArrow4"));
    s.e.advanceSeconds(3);
    // The rematch comes 3 s in. If the first timer kept running, it would hide the arrows 2 s
    // later, well before the check at 4.5 s.
    m.rematchButtonFunction_InGame();
    s.e.advanceSeconds(4.5);
    for (const char* a : {"controlArrow1", "controlArrow2", "controlArrow3", "controlArrow4"})
        EXPECT_TRUE(s.active(a)) << a << " 7.5 s after the start, 4.5 s after the rematch";
    // 4.5 + 0.7 = 5.2 s after the rematch, so the restarted five seconds are over.
    s.e.advanceSeconds(0.7);
    for (const char* a : {"controlArrow1", "controlArrow2", "controlArrow3", "controlArrow4"})
        EXPECT_FALSE(s.active(a)) << a;
}

TEST(MainMenu, LeavingAMatchTakesItsArrowsAlong) {
    MenuScene s;
    s.startThroughTheGarage(handler::kOnePlayerStart);
    ASSERT_TRUE(s.active("controlArrow3"));
    // Only 1 s of the five has passed, so the arrows disappear because the match was left and not
    // because their time ran out.
    s.e.advanceSeconds(1);
    s.m().returnMenuinGame();
    s.e.advanceFrames(2);
    EXPECT_FALSE(s.active("controlArrow3"));
    EXPECT_FALSE(s.active("controlArrow4"));
}

// A match between two computers counts as nobody playing, so the coins spin there as they do in
// the menu.
TEST(MainMenu, TheBalanceCoinsSpinOnlyWhileNobodyPlays) {
    struct Case {
        const char* what;
        std::string_view button; // empty: the menu
        bool spins;
    } cases[] = {
        {"menu", {}, true},
        {"one player", handler::kOnePlayerStart, false},
        {"two players", handler::kTwoPlayerStart, false},
        {"computer against computer", handler::kCpuvscpuPlayerStart, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuScene s;
        if (!c.button.empty()) s.startThroughTheGarage(c.button);
        std::set<std::string> frames;
        // Twelve samples 0.1 s apart are collected in a set, which keeps only distinct sprite
        // names. A spinning coin gives at least eight of them and a still one exactly one.
        for (int i = 0; i < 12; ++i) {
            s.e.advanceSeconds(0.1);
            frames.insert(coinSprite(s));
        }
        if (c.spins)
            EXPECT_GE(frames.size(), 8u) << "all eight frames within 1.2 s";
        else
            EXPECT_EQ(frames.size(), 1u);
        // The set is sorted and "(" comes before letters, so a single "(missing)" sample would be
        // first and fail this check.
        EXPECT_TRUE(frames.begin()->starts_with("gold"));
    }
}

// Penalty practice is a mode of its own: neither player flag is set, and the ball stays on the
// inert layer. Leaving it through its own button must hide its controls, bring the menu back and
// return the back key to the menu.
TEST(MainMenu, PenaltyPracticeKeepsTheBallInertAndItsMenuButtonReturns) {
    MenuScene s;
    MainScript& m = s.m();
    s.e.advanceSeconds(0.5);
    s.click("penaltyButton");
    s.e.advanceSeconds(2);
    EXPECT_TRUE(m._penaltymode);
    EXPECT_FALSE(m._1player || m._2players);
    EXPECT_EQ(m.activeTop->layer(), game::layer::kInertBall) << "no goal can count";
    EXPECT_FLOAT_EQ(s.find("penaltyMode_oneButtonMode")->getComponent<eng::Widget>()->alpha(), 1);
    EXPECT_FLOAT_EQ(s.menuAlpha(), 0);
    EXPECT_TRUE(s.active("penaltyCaption"));
    s.click("penaltyMenuButton");
    s.e.advanceSeconds(0.5);
    EXPECT_FALSE(m._penaltymode);
    EXPECT_FLOAT_EQ(s.menuAlpha(), 1);
    EXPECT_FALSE(s.active("penaltyMode_oneButtonMode"));
    EXPECT_FALSE(s.active("penaltyMenuButton"));
    EXPECT_EQ(m.backKeys().owner(), game::backkey::kMenu);
}

TEST(MainMenu, TheBackKeyLeadsEveryScreenBackToTheMenu) {
    struct Case {
        const char* what;
        std::string_view open; // a handler, or the button to click when it ends in "Button"
        int presses;
    } cases[] = {
        {"garage", handler::kOnePlayerStart, 1},
        {"tournament", game::obj::kMenuCupButton, 1},
        {"calendar", "dailyRewardButton", 1},
        {"settings", game::obj::kMenuSettingsButton, 1},
        {"online", game::obj::kMenuOnlineButton, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuScene s;
        s.e.advanceSeconds(0.5);
        // The name's ending decides how the screen opens: names ending in "Button" are clicked as
        // scene objects, others are called as handlers.
        if (c.open.ends_with("Button"))
            s.click(c.open);
        else
            s.call(c.open);
        s.e.advanceSeconds(0.5);
        // Without this check, a screen that failed to open would pass, since the menu would own
        // the back key all along.
        ASSERT_NE(s.m().backKeys().owner(), game::backkey::kMenu) << "the screen is open";
        for (int i = 0; i < c.presses; ++i) {
            s.press(eng::Key::Back);
            s.e.advanceSeconds(0.5);
        }
        EXPECT_EQ(s.m().backKeys().owner(), game::backkey::kMenu);
        // In the menu itself the back key starts the quit countdown, so a set flag would mean that
        // a press went past the screen.
        EXPECT_FALSE(s.m().quitFlag) << "no press reached the quit countdown";
    }
}

TEST(MainMenu, FromTheMatchSettingsTheBackKeyReopensTheGarageOfTheLastMode) {
    struct Case {
        std::string_view button;
        std::string status;
    } cases[] = {{handler::kOnePlayerStart, "1"},
                 {handler::kTwoPlayerStart, "2"},
                 {handler::kCpuvscpuPlayerStart, "2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        MenuScene s;
        s.call(c.button);
        s.call(handler::kReadyToGoMatchSettingsScreen);
        ASSERT_TRUE(s.m().matchSettingsEnable);
        // Clears the calls made on the way in, so the list below holds only what the back key
        // caused.
        s.garageCalls.clear();
        s.press(eng::Key::Back);
        // The settings must slide out before the garage reopens, and the garage keeps the start
        // status of the chosen mode: "1" for one player, "2" for the other two.
        EXPECT_EQ(s.garageCalls,
                  (std::vector<std::string>{"MatchSettingsPanelPanelOut", "openCustomize"}));
        EXPECT_EQ(s.m().gameObject().getComponent<game::Customization>()->currentStartStatus,
                  c.status);
        s.press(eng::Key::Back);
        s.e.advanceFrames(1);
        EXPECT_FALSE(s.m().redCostimizeEnable) << "and the garage back to the menu";
        EXPECT_EQ(s.m().backKeys().owner(), game::backkey::kMenu);
    }
}

// Clicks the cancel button itself, where quit_test.cpp calls the handler by name, so this also
// covers the link from button to handler.
TEST(MainMenu, TheQuitCountdownsCancelButtonStopsIt) {
    MenuScene s;
    MainScript& m = s.m();
    s.e.advanceSeconds(0.5);
    s.press(eng::Key::Back);
    s.e.advanceSeconds(0.5);
    ASSERT_TRUE(m.quitFlag);
    EXPECT_EQ(s.text("quittimercounter"), "3");
    s.click("quitCancelButton");
    s.e.advanceSeconds(0.5);
    EXPECT_FALSE(m.quitFlag);
    EXPECT_FLOAT_EQ(s.find("quitPanel")->getComponent<eng::Widget>()->alpha(), 0);
    s.click("quitCancelButton"); // hidden: no longer pressable
    EXPECT_FALSE(m.quitFlag);
}
