/*
 * Drives the match logic directly and checks what it does to the cars, ball, goals and flags. Each
 * test builds its own MatchScene, calls startUp, then writes MainScript's public fields and calls
 * its methods instead of pressing buttons. Some effects are immediate and are checked right after
 * the call; others are due later, so the test first advances engine time past them. State is put
 * into the wrong condition beforehand, so that a passing check shows the method under test did the
 * work.
 */
#include "match/pref_keys.h"
#include "platform/core/scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/widgets.h"
#include "powerups/power_ups.h"
#include "tests/match/match_fixture.h"
#include "vehicles/car_controller_2d.h"

using game::CarController2D;
using game::MainScript;
using matchtest::MatchScene;
namespace keys = game::keys;

namespace {

// The object must carry a Rigidbody2D, because the result is dereferenced without a null check.
eng::Rigidbody2D& body(eng::GameObject& o) {
    return *o.getComponent<eng::Rigidbody2D>();
}

// The reference must hold a live car with a CarController2D; neither step is checked.
CarController2D& controller(eng::Ref<eng::GameObject>& car) {
    return *car->getComponent<CarController2D>();
}

// Compares x and y only, within 1e-4 to absorb float rounding; a difference in z goes unnoticed.
void expectNear(eng::Vec3 a, eng::Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
}

} // namespace

// Cars spawned with no mode flag set get no jump button. The last check ties the two ways of
// reaching a car together: the name lookup and Car_1 must give the same object.
TEST(MatchSpawn, StartUpSpawnsTwoButtonlessMenuCars) {
    MatchScene s;
    s.startUp();
    MainScript& m = s.m();
    ASSERT_TRUE(m.Car_1 && m.Car_2);
    EXPECT_EQ(m.Car_1->name(), "RaceCar_1");
    EXPECT_EQ(m.Car_2->name(), "RaceCar_2");
    expectNear(m.Car_1->position(), {-12, -3, 0}, "blue");
    expectNear(m.Car_2->position(), {12, -3, 0}, "red");
    EXPECT_FALSE(controller(m.Car_1).thisJumpButton);
    EXPECT_FALSE(controller(m.Car_2).thisJumpButton);
    EXPECT_EQ(s.find("RaceCar_1"), m.Car_1.get());
}

// Side names are matched exactly, including case, so "blue" and "RED" count as unknown. The old
// pointers show that neither car was replaced, and the root count shows that no stray object was
// added.
TEST(MatchSpawn, CreateCarWithABadSideOrCarChangesNothing) {
    MatchScene s;
    s.startUp();
    MainScript& m = s.m();
    eng::GameObject *blue = m.Car_1.get(), *red = m.Car_2.get();
    size_t roots = s.e.scene().rootCount();
    for (const char* side : {"Green", "blue", "RED", ""}) m.createCar(side, 0);
    // These are the nearest indexes outside the valid range: -1 lies just below it, and size() is
    // one past the last stock car.
    m.createCar("Blue", -1);
    m.createCar("Red", static_cast<int>(m.stockRedCars.size()));
    s.e.advanceFrames(1);
    EXPECT_EQ(m.Car_1.get(), blue);
    EXPECT_EQ(m.Car_2.get(), red);
    EXPECT_EQ(s.e.scene().rootCount(), roots);
}

// Each row names the expected button as a pointer to a MainScript member, with nullptr for no
// button. With one player only Red gets a button, and with both mode flags set neither car does.
TEST(MatchSpawn, JumpButtonsFollowTheMode) {
    struct Case {
        const char* mode;
        bool onePlayer, twoPlayers;
        eng::Ref<eng::GameObject> MainScript::*blue;
        eng::Ref<eng::GameObject> MainScript::*red;
    } cases[] = {
        {"menu", false, false, nullptr, nullptr},
        {"one player", true, false, nullptr, &MainScript::oneplayerRedJumpButton},
        {"two players", false, true, &MainScript::twoPlayersBlueJumpButton,
         &MainScript::twoPlayersRedJumpButton},
        {"both flags", true, true, nullptr, nullptr},
    };
    MatchScene s;
    s.startUp();
    MainScript& m = s.m();
    ASSERT_TRUE(m.oneplayerRedJumpButton && m.twoPlayersBlueJumpButton &&
                m.twoPlayersRedJumpButton);
    // One scene serves all rows, and every row sets both mode flags before spawning, so nothing
    // carries over from the previous mode.
    for (const Case& c : cases) {
        m._1player = c.onePlayer;
        m._2players = c.twoPlayers;
        m.spawnCars(0, 0);
        eng::GameObject* blue = c.blue ? (m.*c.blue).get() : nullptr;
        eng::GameObject* red = c.red ? (m.*c.red).get() : nullptr;
        EXPECT_EQ(controller(m.Car_1).thisJumpButton.get(), blue) << c.mode;
        EXPECT_EQ(controller(m.Car_2).thisJumpButton.get(), red) << c.mode;
        // One frame runs between rows, so that work left to the frame by this spawn is done before
        // the next one.
        s.e.advanceFrames(1);
    }
}

// The stored map 2 selects entry 2 of carSpawnPoints. That entry is Red's position, and Blue's is
// the same point with x negated: {10, 2, 0} puts Red at 10 and Blue at -10.
TEST(MatchSpawn, CarsStartFromTheArenasSpawnPoint) {
    MatchScene s([](eng::Prefs& p) { p.setInt(keys::mapStatus, 2); });
    s.startUp();
    MainScript& m = s.m();
    m.carSpawnPoints[2] = {10, 2, 0};
    m.spawnCars(0, 0);
    expectNear(m.Car_1->position(), {-10, 2, 0}, "blue");
    expectNear(m.Car_2->position(), {10, 2, 0}, "red");
}

TEST(MatchKickOff, RestartTimeline) {
    MatchScene s;
    s.startUp();
    MainScript& m = s.m();
    m.Kale_InFunction();
    eng::GameObject& ball = *m.activeTop;
    // Ball, cars, velocity, button flag and last hit are all moved away from their kick-off
    // values, so each later check depends on the restart.
    ball.setPosition({5, 6, 0});
    m.Car_1->setPosition({-20, 0, 0});
    m.Car_2->setPosition({3, 1, 0});
    body(*m.Car_2).setVelocity({8, 4});
    controller(m.Car_2).arac2_sagbutonbasilimi = true;
    m.u->lastHit = "blue";
    s.e.advanceFrames(2);
    // Sounds played so far are dropped, so the single whistle counted below belongs to the
    // restart.
    s.device->clearPlays();

    m.nextRoundforBlue();
    // At once: cars snapped back with their motion and flags cleared, whistle, kicking side.
    expectNear(m.Car_1->position(), {-12, -3, 0}, "blue car");
    expectNear(m.Car_2->position(), {12, -3, 0}, "red car");
    EXPECT_EQ(body(*m.Car_2).velocity(), (eng::Vec2{0, 0}));
    EXPECT_FALSE(controller(m.Car_2).arac2_sagbutonbasilimi);
    EXPECT_EQ(s.plays("whistle"), 1);
    EXPECT_FALSE(m.sira_Red);
    EXPECT_EQ(m.u->lastHit, "");
    // The ball is not moved by the call itself, only by the delayed step at 0.1 s.
    EXPECT_NE(ball.position(), (eng::Vec3{0, -1, 0}));

    // 0.1 s: the ball freezes at the kick-off spot until 1.5 s.
    s.e.advanceSeconds(0.12);
    expectNear(ball.position(), {0, -1, 0}, "frozen ball");
    EXPECT_TRUE(body(ball).isKinematic());
    EXPECT_EQ(body(ball).velocity(), (eng::Vec2{0, 0}));
    // 0.12 + 1.3 = 1.42 s after the call, just before the release at 1.5 s.
    s.e.advanceSeconds(1.3);
    expectNear(ball.position(), {0, -1, 0}, "still frozen");
    // 1.5 s: released, it falls.
    s.e.advanceSeconds(0.3);
    // Now 1.72 s after the call, so the ball has been free for about 0.22 s and must have dropped
    // more than 0.05 below its spot at y = -1.
    EXPECT_FALSE(body(ball).isKinematic());
    EXPECT_LT(ball.position().y, -1.05f);

    m.nextRoundforRed();
    EXPECT_TRUE(m.sira_Red);
}

// A new round zeroes scores and end flags but keeps the mode, and spawning follows the powerUps
// setting: on when it is true, off when it is false.
TEST(MatchKickOff, NewRoundClearsTheMatchAndRestartsPowerUpSpawning) {
    for (bool powerUps : {false, true}) {
        MatchScene s;
        s.startUp();
        MainScript& m = s.m();
        m._2players = true;
        m.powerUps = powerUps;
        m.blueTeamScore = 2;
        m.redTeamScore = 1;
        m.totalGoalCount = 3;
        m.gameEndFlag = m.macBittimi = true;
        m.canGoal = false;
        m.newRound();
        EXPECT_EQ(m.u->spawning(), powerUps);
        EXPECT_EQ(m.blueTeamScore + m.redTeamScore + m.totalGoalCount, 0);
        EXPECT_FALSE(m.gameEndFlag || m.macBittimi);
        EXPECT_TRUE(m.canGoal);
        EXPECT_TRUE(m._2players);
        s.e.advanceSeconds(0.12);
        EXPECT_TRUE(m.sira_Red); // the first kick-off of a match is Red's
        expectNear(m.activeTop->position(), {0, -1, 0}, "ball");
    }
}

TEST(MatchReset, StartKeepsTheModeAndQuitEndsItAndParksGoalsAndBall) {
    MatchScene s;
    s.startUp();
    MainScript& m = s.m();
    m._1player = m.cpuMode = m.powerUps = m.oneButtonMode = true;
    m.Kale_InFunction();
    m.topAktifles();
    // The layer change is not immediate, so it is read after 0.6 s; the same wait precedes the
    // layer check after quitting.
    s.e.advanceSeconds(0.6);
    ASSERT_EQ(m.activeTop->layer(), 20);
    m.blueTeamScore = 1;
    m.redTeamScore = 2;
    m.totalBoundCount = 4;
    for (auto& l : m.blueScoreStatusLabel) l->text = "1";
    m.stoppedFlag = m.quitFlag = m.goalWidgetEnable = true;
    m.canClickBack = m.canAutTrig = false;

    m.resetAllVariablesForStart();
    EXPECT_TRUE(m._1player && m.cpuMode && m.powerUps);
    EXPECT_FALSE(m.stoppedFlag || m.quitFlag || m.goalWidgetEnable);
    EXPECT_TRUE(m.canClickBack && m.canAutTrig && m.canGoal);
    EXPECT_EQ(m.blueTeamScore + m.redTeamScore + m.totalBoundCount, 0);
    for (auto& l : m.blueScoreStatusLabel) EXPECT_EQ(l->text, "0");
    EXPECT_EQ(m.blueKale->position(), s.find("BlueKaleSpawnPoint")->position());

    // Set after the start reset, so the 0 read below can only come from the quit reset.
    s.e.prefs().setInt(keys::isThisTournamentMatch, 1);
    m.resetAllVariablesForQuit();
    EXPECT_FALSE(m._1player || m._2players || m._penaltymode || m._cpuvscpumode || m.cpuMode ||
                 m.powerUps);
    EXPECT_TRUE(m.oneButtonMode); // a setting, not a mode
    EXPECT_EQ(s.e.prefs().getInt(keys::isThisTournamentMatch), 0);
    EXPECT_EQ(m.blueKale->position(), s.find("BlueKaleOutPoint")->position());
    EXPECT_EQ(m.redKale->position(), s.find("RedKaleOutPoint")->position());
    EXPECT_EQ(m.activeTop->position(), s.find("BallOutPoint")->position());
    EXPECT_EQ(s.find("playerinfo_Red")->getComponent<eng::Label>()->text, "");
    s.e.advanceSeconds(0.6);
    EXPECT_EQ(m.activeTop->layer(), 14);
}

// The goals stay at their out points after launch until Kale_InFunction moves them to the spawn
// points. The positions are compared with the scene's own marker objects, so moving a marker does
// not break the test.
TEST(MatchReset, GoalMouthsStartParkedAndMoveIn) {
    MatchScene s;
    s.startUp();
    MainScript& m = s.m();
    EXPECT_EQ(m.blueKale->position(), s.find("BlueKaleOutPoint")->position());
    EXPECT_EQ(m.redKale->position(), s.find("RedKaleOutPoint")->position());
    m.Kale_InFunction();
    EXPECT_EQ(m.blueKale->position(), s.find("BlueKaleSpawnPoint")->position());
    EXPECT_EQ(m.redKale->position(), s.find("RedKaleSpawnPoint")->position());
}

// A flag's rest value is what it holds after launch. Every flag is flipped away from rest before a
// reset, so finding it at rest afterwards means the reset wrote it. For example,
// inMultiOppSearching is set to true; the start reset returns it to false, while the quit reset
// leaves it true.
TEST(MatchReset, EachResetReachesItsOwnFlags) {
    // One flag of each group, and whether the start of a match and leaving it put it back.
    struct Case {
        const char* what;
        bool MainScript::*flag;
        bool rest;
        bool byStart, byQuit;
    } cases[] = {
        {"a match screen", &MainScript::settingsOpenFlag, false, true, true},
        {"a guard", &MainScript::canAutTrig, true, true, true},
        {"the mode", &MainScript::_cpuvscpumode, false, false, true},
        {"the opponent search", &MainScript::inMultiOppSearching, false, true, false},
        {"a screen outside the match", &MainScript::tournamentOpenFlag, false, false, false},
        {"the back-key switch", &MainScript::escapeButtonStatusEnabled, true, false, false},
    };
    MatchScene s;
    s.startUp();
    MainScript& m = s.m();
    for (const Case& c : cases) EXPECT_EQ(m.*c.flag, c.rest) << c.what << " after the launch";
    for (bool quit : {false, true}) {
        // All flags are flipped again before the second pass, so the start reset's results cannot
        // leak into the quit checks.
        for (const Case& c : cases) m.*c.flag = !c.rest;
        quit ? m.resetAllVariablesForQuit() : m.resetAllVariablesForStart();
        for (const Case& c : cases)
            EXPECT_EQ(m.*c.flag == c.rest, quit ? c.byQuit : c.byStart)
                << c.what << (quit ? " on leaving" : " at the start");
    }
}
