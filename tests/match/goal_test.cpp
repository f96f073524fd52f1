/*
 * Follows a goal from the ball entering the goal mouth to the restart or the result screen.
 * PlayScene starts a match, score() puts the ball in a goal and steps frames until the goal is
 * counted, and the tests then sample the scene at chosen moments. advanceSeconds takes real
 * seconds, while the goal's own delays run in game time, which passes at a quarter speed during
 * the slow motion. Most waits therefore stop just before or just after a converted deadline.
 * RecordingAds replaces the advert component so that requests can be counted.
 */
#include "ads/ads_manager.h"
#include "match/pref_keys.h"
#include "powerups/power_ups.h"
#include "scene/contract.h"
#include "tests/match/play_fixture.h"
#include "vehicles/car_controller_2d.h"

#include <string>

using game::MainScript;
using matchtest::PlayScene;
namespace keys = game::keys;

namespace {

/// Stands in for the advert placement on "PluginDeposu" and counts the adverts asked for.
struct RecordingAds : game::adsManager {
    int shown = 0;
    void showIntAd() override { ++shown; }
    void requestIntAd() override {}

    // Removes the scene's own advert component before adding the recorder to the same object. Call
    // it before the goal under test, or that goal's advert goes uncounted.
    static RecordingAds& installIn(PlayScene& s) {
        eng::GameObject* plugins = s.find(game::obj::kPluginDeposu);
        s.e.scene().destroy(plugins->getComponent<game::adsManager>());
        return plugins->addComponent<RecordingAds>();
    }
};

// What a goal by one side changes, so that one test body can serve both sides. The score is a
// pointer to member, read as m.*side.score.
struct GoalSide {
    const char* what;
    const char* goalEntered;
    int MainScript::*score;
    const char* scoreLabel;
    std::string_view scorePref;
    const char* banner;
    const char* fireworks;
    bool redKicksOffNext;
};

// Red scores in Blue's goal, hence the blue trigger. Blue conceded and takes the next kick-off, so
// redKicksOffNext is false.
const GoalSide kRedGoal{"red",
                        "blueGoalTrigger",
                        &MainScript::redTeamScore,
                        "redScoreLabel",
                        keys::redScorePref,
                        "redGoal",
                        "redGoalFireworks",
                        false};
const GoalSide kBlueGoal{"blue",
                         "redGoalTrigger",
                         &MainScript::blueTeamScore,
                         "blueScoreLabel",
                         keys::blueScorePref,
                         "blueGoal",
                         "blueGoalFireworks",
                         true};

/// Puts the ball into the goal and runs frames until the goal counts; false if it never does.
bool score(PlayScene& s, const GoalSide& side) {
    // Compared with the count from before, so this also works when goals were already scored in
    // the scene.
    int before = s.m().totalGoalCount;
    s.putBallIn(side.goalEntered);
    // Gives the trigger up to 10 frames and stops at the first one that counts the goal, so the
    // caller's timing starts right at the goal.
    for (int i = 0; i < 10 && s.m().totalGoalCount == before; ++i) s.e.advanceFrames(1);
    return s.m().totalGoalCount != before;
}

eng::Vec3 scaleOf(PlayScene& s, const char* name) {
    return s.find(name)->localScale();
}

} // namespace

// The timeline in real seconds, with the normal game speed 1: a quarter-speed slow motion of
// 1.25 s of game time (5 s), the banner, then play restarts with the side that conceded.
TEST(GoalSequence, SlowMotionBannerThenRestart) {
    for (const GoalSide& side : {kRedGoal, kBlueGoal}) {
        SCOPED_TRACE(side.what);
        // A new scene for each side, since the expected scores and sound counts start from zero.
        PlayScene s;
        MainScript& m = s.m();
        ASSERT_TRUE(score(s, side));

        EXPECT_EQ(m.*side.score, 1);
        EXPECT_EQ(m.totalGoalCount, 1);
        EXPECT_EQ(s.text(side.scoreLabel), "1");
        EXPECT_EQ(s.e.prefs().getInt(side.scorePref), 1);
        for (const char* clip : {"goalSwish", "applause", "stadiumHorn"})
            EXPECT_EQ(s.plays(clip), 1);
        EXPECT_EQ(s.plays("matchOver"), 0);
        EXPECT_FALSE(m.macBittimi);
        // At 0.25, the 1.25 s of game time last 1.25 / 0.25 = 5 s on the real clock.
        EXPECT_FLOAT_EQ(s.timeScale(), 0.25f);
        EXPECT_TRUE(m.goalWidgetEnable);
        EXPECT_FALSE(m.canClickBack);
        EXPECT_FALSE(m.canGoal);
        EXPECT_EQ(s.find("goalSprite")->getComponent<eng::UiSprite>()->sprite, side.banner);
        EXPECT_TRUE(s.active("cheerLight1"));
        EXPECT_TRUE(s.active(side.fireworks));
        EXPECT_TRUE(s.active("crowdFlashCelebObj"));

        s.e.advanceSeconds(1.0); // the banner has faded and stretched in
        EXPECT_FLOAT_EQ(s.alpha("GoalPanel"), 1);
        EXPECT_NEAR(scaleOf(s, "goalSprite").y, 1.914153f, 1e-5);
        s.e.advanceSeconds(2.9); // 3.9 s: still slow, banner still up
        EXPECT_FLOAT_EQ(s.timeScale(), 0.25f);
        EXPECT_FLOAT_EQ(s.alpha("GoalPanel"), 1);
        // The banner ends ahead of the slow motion, which still has 0.15 s to run at this point.
        s.e.advanceSeconds(0.95); // 4.85 s: the banner is gone, the slow motion is not over
        EXPECT_FLOAT_EQ(s.alpha("GoalPanel"), 0);
        EXPECT_FLOAT_EQ(scaleOf(s, "goalSprite").x, 0);
        EXPECT_FLOAT_EQ(s.timeScale(), 0.25f);
        EXPECT_FALSE(m.canClickBack);
        EXPECT_EQ(s.plays("whistle"), 0);

        s.e.advanceSeconds(0.3); // 5.15 s: play restarts
        EXPECT_FLOAT_EQ(s.timeScale(), 1);
        EXPECT_TRUE(m.canClickBack);
        EXPECT_FALSE(m.goalWidgetEnable);
        EXPECT_EQ(s.plays("whistle"), 1);
        // The side that conceded has the turn: after a Red goal this is false.
        EXPECT_EQ(m.sira_Red, side.redKicksOffNext);
        // By now 5 s x 0.25 + 0.15 s = 1.4 s of game time have passed, short of the 2.3 s.
        EXPECT_FALSE(m.canGoal); // 2.3 s of game time after the goal
        EXPECT_FALSE(s.active("cheerLight1"));
        EXPECT_FALSE(s.active(side.fireworks));
        // Brings the game time to 1.4 + 1.1 = 2.5 s, past the 2.3 s, so goals count again.
        s.e.advanceSeconds(1.1);
        EXPECT_TRUE(m.canGoal);
        EXPECT_FALSE(m.gameEndFlag);
    }
}

TEST(GoalGuards, GoalsThatDoNotCount) {
    struct Case {
        const char* what;
        // Puts the scene into the state that should block the goal. The lambdas capture nothing,
        // which lets them convert to a plain function pointer.
        void (*before)(PlayScene&);
        int redScore;
    } cases[] = {
        {"a plain goal counts", [](PlayScene&) {}, 1},
        {"within 2.3 s of a goal",
         [](PlayScene& s) {
             // A Blue goal, so Red's score stays at 0 and can still show whether the second goal
             // counted. A failed ASSERT here leaves the lambda, not the whole test.
             ASSERT_TRUE(score(s, kBlueGoal));
             s.e.advanceSeconds(2); // half a second of game time in the slow motion
         },
         0},
        {"within 3.6 s of an out",
         [](PlayScene& s) {
             s.putBallIn("redAutTrigger");
             s.step();
             ASSERT_EQ(s.m().totalBoundCount, 1);
             s.e.advanceSeconds(1);
         },
         0},
        {"the match is decided", [](PlayScene& s) { s.m().gameEndFlag = true; }, 0},
        {"the ball is inert", [](PlayScene& s) { s.ball().setLayerRecursive(14); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayScene s;
        c.before(s);
        s.putBallIn(kRedGoal.goalEntered);
        // One step is enough for the plain goal in the first case to count, so a 0 in the others
        // comes from the guard and not from too short a wait.
        s.step();
        EXPECT_EQ(s.m().redTeamScore, c.redScore);
    }
}

TEST(GoalDeciding, ThirdGoalEndsTheMatch) {
    struct Case {
        const char* what;
        const char* mode;
        // A reference to one of the two constants above, which outlive the table.
        const GoalSide& side;
        bool tournament;
        const char* winBanner; // nullptr: no result screen
        int gold;
    } cases[] = {
        {"person wins", "1p", kRedGoal, false, "RedWins", 50},
        {"computer wins", "1p", kBlueGoal, false, "BlueWins", 0},
        {"two players", "2p", kRedGoal, false, "RedWins", 0},
        {"tournament", "1p", kRedGoal, true, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayScene s(c.mode);
        MainScript& m = s.m();
        RecordingAds& ads = RecordingAds::installIn(s);
        // The start-up clears the tournament key: a tournament match sets it when it starts.
        if (c.tournament)
            for (auto key :
                 {keys::isThisTournamentMatch, keys::isInTournament, keys::whichTournament,
                  keys::countrySelected, keys::tournamentMatchStatus})
                s.e.prefs().setInt(key, 1);
        // One goal short of the limit of 3, so the single goal scored next decides the match.
        m.*c.side.score = 2;
        ASSERT_TRUE(score(s, c.side));
        // The match is marked as won at the goal itself, but gameEndFlag waits until the slow
        // motion is over.
        EXPECT_TRUE(m.macBittimi);
        EXPECT_EQ(s.plays("matchOver"), 1);
        EXPECT_FALSE(m.gameEndFlag);

        // 4.85 s x 0.25 is about 1.21 s of game time, just before the 1.25 s at which the match is
        // closed.
        s.e.advanceSeconds(4.85);
        EXPECT_FALSE(s.active("EndGamePanel"));
        EXPECT_EQ(s.e.prefs().getInt(keys::playedGameCount), 0);
        s.e.advanceSeconds(0.3); // 1.25 s of game time after the goal
        EXPECT_TRUE(m.gameEndFlag);
        EXPECT_EQ(s.e.prefs().getInt(keys::playedGameCount), 1);
        EXPECT_EQ(ads.shown, 1);
        EXPECT_FALSE(m.u->spawning());
        EXPECT_EQ(s.plays("whistle"), 0);                    // no restart
        EXPECT_EQ(s.e.prefs().getInt(keys::currentGold), 0); // the coins come first
        EXPECT_EQ(s.active("EndGamePanel"), c.winBanner != nullptr);
        EXPECT_EQ(s.logged("ilk mac win"), c.tournament ? 1 : 0);
        EXPECT_EQ(s.active("fixturPanel"), c.tournament) << "a tournament shows its fixture";
        // A tournament match has no result screen, so the coins, banners and buttons below do not
        // apply to it.
        if (!c.winBanner) continue;

        // Time for the coins to be paid and for the panel to fade in and its widgets to slide into
        // place.
        s.e.advanceSeconds(1.1);
        EXPECT_EQ(s.e.prefs().getInt(keys::currentGold), c.gold);
        EXPECT_FLOAT_EQ(s.alpha("EndGamePanel"), 1);
        EXPECT_FLOAT_EQ(s.localY(c.winBanner), 178);
        // The loser's banner stays at its parked height of 700. The first letter of the side's
        // name, 'r' for red, tells which banner that is.
        EXPECT_FLOAT_EQ(s.localY(c.side.what[0] == 'r' ? "BlueWins" : "RedWins"), 700);
        EXPECT_FLOAT_EQ(s.localY("menuButtonEndGame"), -244);
        EXPECT_FLOAT_EQ(s.localY("rematchButtonEndGame"), -44);
        EXPECT_FLOAT_EQ(s.localY("fbShareButtonEndGame"), -144);
        EXPECT_FALSE(m.canClickBack);
        s.press(eng::Key::Back); // neither pause nor quit on the result screen
        EXPECT_FALSE(m.stoppedFlag);
        EXPECT_FALSE(m.quitFlag);
    }
}

TEST(GoalEndless, AdvertAfterEverySeventhGoalAndFiveHundredToWin) {
    struct Case {
        // Red's score before the goal. From 5 the goal is the 6th and brings no advert, from 6 and
        // 13 it is the 7th and 14th and brings one. From 499 it is the 500th, which is no multiple
        // of 7 but ends the match, with an advert and without the goal sounds.
        int before;
        int adverts;
        bool sounds, decided;
    } cases[] = {
        {5, 0, true, false}, {6, 1, true, false}, {13, 1, true, false}, {499, 1, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        PlayScene s;
        MainScript& m = s.m();
        RecordingAds& ads = RecordingAds::installIn(s);
        m.endlessMode = true;
        // The goal limit follows endlessMode on the next frame, so one must pass before it reads
        // 500.
        s.e.advanceFrames(1);
        ASSERT_EQ(m.goalThreshold, 500);
        // Set on the score while totalGoalCount starts at 0 in each case, so the differing advert
        // counts show that the score is what matters.
        m.redTeamScore = c.before;
        ASSERT_TRUE(score(s, kRedGoal));
        EXPECT_EQ(s.plays("goalSwish"), c.sounds ? 1 : 0);
        EXPECT_EQ(s.plays("matchOver"), 0);
        EXPECT_FALSE(m.macBittimi);
        // Past the 5 s of slow motion, so either the restart whistle or the result screen has
        // come.
        s.e.advanceSeconds(5.5);
        EXPECT_EQ(ads.shown, c.adverts);
        EXPECT_EQ(m.gameEndFlag, c.decided);
        EXPECT_EQ(s.active("EndGamePanel"), c.decided);
        EXPECT_EQ(s.plays("whistle"), c.decided ? 0 : 1);
        // An endless match adds nothing to the played games and pays no coins, even when it is
        // decided.
        EXPECT_EQ(s.e.prefs().getInt(keys::playedGameCount), 0);
        EXPECT_EQ(s.e.prefs().getInt(keys::currentGold), 0);
    }
}

TEST(GoalMissed, BallLeavingTheGoalAreaGroansInMatchesPeoplePlay) {
    struct Case {
        const char* mode;
        bool goalsAllowed;
        int groans;
    } cases[] = {{"1p", true, 1}, {"2p", true, 1}, {"cpu", true, 0}, {"1p", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.goalsAllowed ? "" : " after a goal"));
        PlayScene s(c.mode);
        s.putBallAt({-26, -3, 0}); // in front of the Blue goal, not in it
        // The ball has to be seen inside the goal area first, as the groan comes from its leaving.
        s.step();
        // Set between the two steps so that it holds at the moment the ball leaves the area.
        s.m().canGoal = c.goalsAllowed;
        s.putBallAt({0, 5, 0});
        s.step();
        EXPECT_EQ(s.plays("goalMissed"), c.groans);
        EXPECT_EQ(s.m().totalGoalCount, 0);
    }
}

// Called on their own, at the normal game speed.
TEST(GoalCelebrations, LightsFireworksAndCrowdFlashesKeepTheirTimes) {
    PlayScene s;
    MainScript& m = s.m();
    // Nothing may score meanwhile: a real goal would start the celebrations again.
    s.ballBody().setKinematic(true);
    // The cars are held still as well, so nothing disturbs the scene while the times are sampled.
    for (auto* car : {m.Car_1.get(), m.Car_2.get()})
        car->getComponent<game::CarController2D>()->freezePlayer();
    m.goalCheer("Red");
    m.blueGoalCelebrate();
    // (seconds from the start, lights, fireworks, crowd flashes)
    struct Sample {
        double at;
        bool lights, fireworks, flashes;
    } samples[] = {{0.05, true, true, true},   {0.15, false, true, true},
                   {0.25, true, true, true},   {0.35, false, true, false},
                   {0.65, true, true, true},   {0.95, false, true, false},
                   {1.05, true, false, false}, {1.15, false, false, false},
                   {2.5, false, false, true},  {2.75, false, false, false}};
    double now = 0;
    for (const Sample& sample : samples) {
        // The times count from the start, so each wait is the gap since the last sample, such as
        // 0.15 - 0.05 = 0.1 s.
        s.e.advanceSeconds(sample.at - now);
        now = sample.at;
        SCOPED_TRACE(now);
        EXPECT_EQ(s.active("cheerLight1"), sample.lights);
        EXPECT_EQ(s.active("cheerLight4"), sample.lights);
        EXPECT_EQ(s.active("blueGoalFireworks"), sample.fireworks);
        EXPECT_EQ(s.active("crowdFlashCelebObj"), sample.flashes);
    }
    EXPECT_FALSE(s.active("redGoalFireworks"));
}
