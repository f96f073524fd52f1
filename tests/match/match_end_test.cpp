#include "match/pref_keys.h"
#include "menus/main_menu_script.h"
#include "platform/ui/ui.h"
#include "tests/match/play_fixture.h"

#include <memory>
#include <string>

using game::MainScript;
using matchtest::PlayScene;
namespace keys = game::keys;

namespace {

/// A match whose deciding goal Red has just scored, its result screen in view.
struct DecidedScene : PlayScene {
    explicit DecidedScene(const char* mode = "1p") : PlayScene(mode) {
        m().redTeamScore = 2;
        putBallIn("blueGoalTrigger");
        e.advanceSeconds(7);
        EXPECT_TRUE(m().gameEndFlag);
        device->clearPlays();
        e.log().clearRecent();
    }
};

bool inMatch(MainScript& m) {
    return m._1player || m._2players || m._cpuvscpumode;
}

} // namespace

// The pause button stays on screen over the result; pressing it there opens no pause panel
// (an invisible one would lie over the result screen and take its touches).
TEST(MatchEndRematch, ThePauseButtonOnTheResultScreenPausesNothing) {
    DecidedScene s;
    MainScript& m = s.m();
    const double scale = s.e.time().timeScale();
    s.e.ui().call("stopFunction"); // as the pause button over the result screen does
    s.e.advanceSeconds(0.5);
    EXPECT_FALSE(s.active("InGamePanel"));
    EXPECT_FALSE(m.stoppedFlag);
    EXPECT_DOUBLE_EQ(s.e.time().timeScale(), scale);
    s.click("rematchButtonEndGame");
    EXPECT_FALSE(m.gameEndFlag) << "the result screen's buttons still answer";
}

TEST(MatchEndRematch, FromTheResultScreen) {
    DecidedScene s;
    MainScript& m = s.m();
    eng::Ref<eng::GameObject> blue = m.Car_1, red = m.Car_2;
    s.click("rematchButtonEndGame");
    EXPECT_TRUE(m.isRoutineRunning("requestVideoAds"));
    EXPECT_FALSE(m.gameEndFlag);
    EXPECT_FALSE(m.macBittimi);
    EXPECT_TRUE(m.canClickBack);
    EXPECT_EQ(m.redTeamScore, 0);
    EXPECT_EQ(s.text("redScoreLabel"), "0");
    EXPECT_EQ(s.plays("whistle"), 1);
    // The same cars, back at their places.
    EXPECT_EQ(m.Car_1.get(), blue.get());
    EXPECT_EQ(m.Car_2.get(), red.get());
    EXPECT_NEAR(m.Car_2->position().x, 12, 1e-3);
    EXPECT_NEAR(m.Car_2->position().y, -3, 1e-3);
    s.e.advanceSeconds(0.2); // fading out until it is switched off
    EXPECT_TRUE(s.active("EndGamePanel"));
    s.e.advanceSeconds(0.25);
    EXPECT_FALSE(s.active("EndGamePanel"));
    m.endgamePanel->setActive(true); // to read where the widgets went
    EXPECT_FLOAT_EQ(s.alpha("EndGamePanel"), 0);
    EXPECT_FLOAT_EQ(s.localY("RedWins"), 700);
    EXPECT_FLOAT_EQ(s.localY("BlueWins"), 700);
    EXPECT_FLOAT_EQ(s.localY("menuButtonEndGame"), 803);
    EXPECT_FLOAT_EQ(s.localY("rematchButtonEndGame"), 603);
    EXPECT_FLOAT_EQ(s.localY("fbShareButtonEndGame"), 701);
    EXPECT_TRUE(m._1player);
}

// Each mode's start names the sides by that mode, and so does its rematch, whatever the
// previous launch or match left in the store.
TEST(MatchEndRematch, SidesNamedByTheModeStarted) {
    struct Case {
        const char* mode;
        int leftBefore; // the customisation step a previous match left; -1: a fresh install
        const char* red;
        const char* blue;
    } cases[] = {{"cpu", -1, "CPU", "CPU"},
                 {"cpu", 0, "CPU", "CPU"},
                 {"1p", 2, "YOU", "CPU"},
                 {"2p", 0, "RED TEAM", "BLUE TEAM"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " after " + std::to_string(c.leftBefore));
        PlayScene s(c.mode, [&](eng::Prefs& p) {
            if (c.leftBefore >= 0) p.setInt(keys::siraCustomizePanel, c.leftBefore);
        });
        EXPECT_EQ(s.text("playerinfo_Red"), c.red);
        EXPECT_EQ(s.text("playerinfo_Blue"), c.blue);
        s.m().stopFunction();
        s.e.advanceSeconds(0.5);
        s.click("rematchButton");
        s.e.advanceSeconds(0.5);
        EXPECT_EQ(s.text("playerinfo_Red"), c.red);
        EXPECT_EQ(s.text("playerinfo_Blue"), c.blue);
    }
}

TEST(MatchEndRematch, FromThePausePanelNamesTheSides) {
    struct Case {
        int customizePanel;
        const char* nick;
        const char* red;
        const char* blue;
        int arrowsFor; // 0: the arrows are left alone
    } cases[] = {{0, "", "YOU", "CPU", 1},
                 {1, "Deniz", "Deniz", "CPU", 1},
                 {3, "", "RED TEAM", "BLUE TEAM", 2},
                 {7, "", "before", "before", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customizePanel);
        PlayScene s;
        MainScript& m = s.m();
        s.e.prefs().setInt(keys::siraCustomizePanel, c.customizePanel);
        s.e.prefs().setString(keys::myUserNickName, c.nick);
        for (const char* label : {"playerinfo_Red", "playerinfo_Blue"})
            s.find(label)->getComponent<eng::Label>()->text = "before";
        m.redTeamScore = 1;
        s.e.scene()
            .find("MainMenuButtonsPanel")
            ->getComponent<game::MainMenuScript>()
            ->arrowActivatorStop(0); // the start's arrows
        m.stopFunction();
        s.e.advanceSeconds(0.5);
        s.click("rematchButton");
        EXPECT_FALSE(m.stoppedFlag);
        EXPECT_TRUE(m.canClickBack);
        EXPECT_EQ(m.redTeamScore, 0);
        EXPECT_EQ(s.plays("whistle"), 1);
        EXPECT_EQ(s.text("playerinfo_Red"), c.red);
        EXPECT_EQ(s.text("playerinfo_Blue"), c.blue);
        // Blue's arrows for two players only, Red's for either.
        EXPECT_EQ(s.active("controlArrow1"), c.arrowsFor == 2);
        EXPECT_EQ(s.active("controlArrow3"), c.arrowsFor != 0);
        s.e.advanceSeconds(0.5);
        EXPECT_FALSE(s.active("InGamePanel"));
        EXPECT_TRUE(s.active("onePlayer_twoButtonsMode"));
    }
}

TEST(MatchEndTournament, RematchAndMenuLeaveTheMatchAlone) {
    PlayScene s;
    MainScript& m = s.m();
    s.e.prefs().setInt(keys::isThisTournamentMatch, 1);
    m.redTeamScore = 1;
    m.rematchButtonFunction_InGame();
    m.rematchButtonFunction_EndGame();
    EXPECT_EQ(s.logged("turnuvada rematch"), 2);
    m.returnMenuinGame();
    EXPECT_EQ(s.logged("turnuvada c"), 1);
    s.e.advanceSeconds(1);
    EXPECT_EQ(m.redTeamScore, 1);
    EXPECT_TRUE(m._1player);
    EXPECT_EQ(s.e.prefs().getInt(keys::turnedMenuCount), 0);
    EXPECT_EQ(s.plays("whistle"), 0);
}

TEST(MatchEndBackToMenu, OnlyAnUndecidedMatchCountsTowardTheAdvert) {
    for (bool decided : {false, true}) {
        SCOPED_TRACE(decided ? "decided" : "undecided");
        std::unique_ptr<PlayScene> scene =
            decided ? std::make_unique<DecidedScene>() : std::make_unique<PlayScene>();
        PlayScene& s = *scene;
        MainScript& m = s.m();
        if (decided) {
            s.click("menuButtonEndGame");
        } else {
            s.press(eng::Key::Back);
            s.e.advanceSeconds(0.5);
            s.click("menuButton");
        }
        // The after-match rule attempts a video for the abandoned match only, and resets.
        EXPECT_EQ(s.e.prefs().getInt(keys::turnedMenuCount), 0);
        EXPECT_EQ(s.logged("ehe"), decided ? 0 : 1);
        EXPECT_FALSE(inMatch(m));
        EXPECT_FALSE(m.gameEndFlag);
        EXPECT_TRUE(m.canClickBack);
        s.e.advanceSeconds(0.6);
        EXPECT_FLOAT_EQ(s.alpha("MainMenuButtonsPanel"), 1);
        EXPECT_FALSE(s.active("InGamePanel"));
        EXPECT_FALSE(s.active("onePlayer_twoButtonsMode"));
        EXPECT_EQ(s.ball().layer(), 14);
        EXPECT_EQ(m.blueKale->position(), s.find("BlueKaleOutPoint")->position());
        EXPECT_EQ(m.redTeamScore, 0);
        // Back in the menu, the key starts the quit countdown.
        s.press(eng::Key::Back);
        EXPECT_TRUE(m.quitFlag);
    }
}

TEST(MatchEndBackToMenu, AfterWinButtonSkipsTheCountAndTheAdvert) {
    PlayScene s;
    MainScript& m = s.m();
    m.backMenuafterWinGameButtonFunc();
    EXPECT_FALSE(inMatch(m));
    EXPECT_FALSE(m.canClickBack);
    EXPECT_EQ(s.e.prefs().getInt(keys::turnedMenuCount), 0);
    EXPECT_EQ(s.logged("ehe"), 0);
    s.e.advanceSeconds(0.6);
    EXPECT_FLOAT_EQ(s.alpha("MainMenuButtonsPanel"), 1);
}

TEST(MatchEndBackToMenu, MenuMakesWayForAMatchStartedElsewhere) {
    PlayScene s("2p"); // as from the command line
    EXPECT_FLOAT_EQ(s.alpha("MainMenuButtonsPanel"), 0);
}

TEST(MatchEndBackToMenu, MenuStartsEachModeThroughTheGarageOnce) {
    struct Case {
        const char* button;
        const char* ready;
        bool MainScript::*mode;
        bool modeAtGarage; // the computer's match is chosen with its garage
    } cases[] = {{"onePlayerButton", "_1playerStartButton", &MainScript::_1player, false},
                 {"twoPlayersButton", "_2playersStartButton", &MainScript::_2players, false},
                 {"cpuVsCpuButton", "_2playersStartButton", &MainScript::_cpuvscpumode, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        matchtest::MatchScene s;
        s.startUp();
        MainScript& m = s.m();
        auto tap = [&s](const char* name) {
            eng::GameObject* button = s.find(name);
            ASSERT_NE(button, nullptr) << name;
            eng::Vec2 at = button->position().xy();
            s.e.input().pointerDown(1, at);
            s.e.advanceFrames(1);
            s.e.input().pointerUp(1, at);
            s.e.advanceSeconds(0.4);
        };
        // The menu's button opens the garage, its ready button the match settings, whose start
        // button plays.
        const eng::Vec2 at = s.find(c.button)->position().xy();
        tap(c.button);
        EXPECT_TRUE(m.redCostimizeEnable);
        EXPECT_EQ(m.*c.mode, c.modeAtGarage);
        tap(c.ready);
        EXPECT_TRUE(m.matchSettingsEnable);
        tap("startAfterMatchSettingsButton");
        EXPECT_TRUE(m.*c.mode);
        auto* menu = s.find("MainMenuButtonsPanel")->getComponent<eng::Widget>();
        EXPECT_FLOAT_EQ(menu->alpha(), 0);
        // The faded-out menu under the match catches nothing.
        eng::Ref<eng::GameObject> car = m.Car_1;
        s.e.input().pointerDown(2, at);
        s.e.advanceFrames(1);
        s.e.input().pointerUp(2, at);
        s.e.advanceFrames(1);
        EXPECT_EQ(m.Car_1.get(), car.get());
        EXPECT_FALSE(m.redCostimizeEnable);
    }
}

// A one-player match to its end: a scripted player holds Red's drive button toward the Blue
// goal and presses the jump button for a ball in the air ahead; a ball that stays out of the
// goal for 12 s is shot at the goal from close by.
TEST(MatchEndOnePlayer, WholeMatchOnTheButtons) {
    PlayScene s;
    MainScript& m = s.m();
    auto centre = [&](const char* name) { return s.find(name)->position().xy(); };
    const eng::Vec2 left = centre("oneplayerRedLeftButton");
    const eng::Vec2 jump = centre("oneplayerRedJumpButton");
    bool driving = false;
    // The player lets go while play restarts and drives again after, since a kick-off
    // clears the drive of a held button.
    auto drive = [&](bool on) {
        if (on == driving) return;
        if (on)
            s.e.input().pointerDown(1, left);
        else
            s.e.input().pointerUp(1, left);
        driving = on;
    };
    int lastGoals = 0, lastJump = -1000;
    double sinceGoal = 0;
    const double frame = 1.0 / 60;
    for (int f = 0; f < 60 * 240 && !m.gameEndFlag; ++f) {
        // Jumps for a ball in the air just ahead, at most every 1.5 s.
        eng::Vec3 car = m.Car_2->position(), ball = s.ball().position();
        if (f - lastJump > 90 && ball.x < car.x && car.x - ball.x < 5 && ball.y > car.y + 2) {
            s.e.input().pointerDown(2, jump);
            lastJump = f;
        }
        if (f == lastJump + 6) s.e.input().pointerUp(2, jump);
        s.e.advanceFrames(1);
        sinceGoal = m.totalGoalCount == lastGoals ? sinceGoal + frame : 0;
        lastGoals = m.totalGoalCount;
        if (sinceGoal > 12 && m.canGoal && m.canAutTrig && !s.ballBody().isKinematic()) {
            s.putBallAt({-24, -2.5f, 0});
            s.ballBody().setVelocity({-20, 0});
            sinceGoal = 0;
        }
        drive(m.canClickBack);
    }
    s.e.input().pointerCancelAll();
    ASSERT_TRUE(m.gameEndFlag);
    EXPECT_TRUE(m.redTeamScore == 3 || m.blueTeamScore == 3);
    EXPECT_EQ(s.e.prefs().getInt(keys::playedGameCount), 1);
    s.e.advanceSeconds(1.5);
    EXPECT_EQ(s.e.prefs().getInt(keys::currentGold), m.redTeamScore == 3 ? 50 : 0);
    EXPECT_FLOAT_EQ(s.localY(m.redTeamScore == 3 ? "RedWins" : "BlueWins"), 178);
    s.click("menuButtonEndGame");
    EXPECT_FALSE(m._1player);
    EXPECT_EQ(s.e.prefs().getInt(keys::turnedMenuCount), 0);
}

// A nickname is shown as typed, tags and all, and a very long one is cut to fit its label.
TEST(SideNames, NicknameShownAsTypedAndCutToFit) {
    struct Case {
        std::string nick, shown;
    } cases[] = {
        {"[ff0000]Bob[-]", "[ff0000]Bob[-]"},
        {"<color=#0f0>E</color>", "<color=#0f0>E</color>"},
        {std::string(300, 'W'), std::string(20, 'W') + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nick.substr(0, 20));
        PlayScene s("1p", [&](eng::Prefs& p) { p.setString(keys::myUserNickName, c.nick); });
        auto* label = s.find("playerinfo_Red")->getComponent<eng::Label>();
        EXPECT_EQ(label->text, c.shown);
        EXPECT_FALSE(label->markup);
        EXPECT_EQ(label->plainText(), c.shown);
    }
}
