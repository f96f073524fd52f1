/*
 * Pauses and resumes a running match, through the on-screen button and the Back key or by calling
 * stopFunction and contiuneFunction directly, and reads what the player would see. Each case
 * builds its own PlayScene, already past the kick-off, so no flag or time scale carries over. A
 * pause sets the time scale to 0 while the frames keep running, so the panel can still slide and
 * fade during the waits. The last test covers the moments when canClickBack is false and a pause
 * must be refused.
 */
#include "platform/core/app.h"
#include "tests/match/play_fixture.h"

#include <string>

using game::MainScript;
using matchtest::PlayScene;

namespace {

constexpr const char* kPauseButtons[] = {"resumeButton", "rematchButton", "menuButton"};
// The three arrays share an index: resumeButton rests at y 97 while the panel shows and at 537
// once it has left.
constexpr float kShownY[] = {97, 0, -100};
constexpr float kHiddenY[] = {537, 638, 740};

} // namespace

TEST(PauseAndResume, PauseButtonThenBackKey) {
    PlayScene s;
    MainScript& m = s.m();
    // An inactive object is not found by name, which is how active() tells hidden from shown.
    EXPECT_FALSE(s.active("InGamePanel"));

    s.click("pauseButton");
    // Read after the click, whose two frames still let the ball move before the pause took hold.
    eng::Vec3 ballBefore = s.ball().position();
    EXPECT_TRUE(m.stoppedFlag);
    EXPECT_FALSE(m.canClickBack);
    s.e.advanceSeconds(0.5);
    EXPECT_FLOAT_EQ(s.alpha("InGamePanel"), 1);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(s.localY(kPauseButtons[i]), kShownY[i]);
    EXPECT_FALSE(s.active("onePlayer_twoButtonsMode")); // the controls hide
    EXPECT_FLOAT_EQ(s.alpha("playerinfo_Red"), 0);
    EXPECT_FLOAT_EQ(s.timeScale(), 0); // the match is frozen behind the panel
    EXPECT_EQ(s.ball().position(), ballBefore);

    // Back resumes here although canClickBack is false, so that flag alone does not decide what
    // the key does.
    s.press(eng::Key::Back);
    EXPECT_FALSE(m.stoppedFlag);
    EXPECT_TRUE(m.canClickBack);
    s.e.advanceSeconds(0.5);
    EXPECT_FALSE(s.active("InGamePanel"));
    EXPECT_TRUE(s.active("onePlayer_twoButtonsMode"));
    EXPECT_FLOAT_EQ(s.alpha("onePlayer_twoButtonsMode"), 1);
    EXPECT_FLOAT_EQ(s.alpha("playerinfo_Red"), 1);
    m.ingamePanel->setActive(true); // to read where the buttons went
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(s.localY(kPauseButtons[i]), kHiddenY[i]);
    EXPECT_FLOAT_EQ(s.timeScale(), 1);
    EXPECT_NE(s.ball().position(), ballBefore);
}

// A match paused at the kick-off stays exactly where it stopped, however long the pause, in
// every mode; resuming plays on from there.
TEST(PauseAndResume, PauseFreezesTheMatch) {
    for (const char* mode : {"1p", "2p", "cpu"}) {
        SCOPED_TRACE(mode);
        PlayScene s(mode);
        MainScript& m = s.m();
        m.stopFunction();
        // One frame passes before the readings, so they describe the match as the pause holds it.
        s.e.advanceFrames(1);
        const eng::Vec3 ball = s.ball().position(), red = m.Car_2->position();
        const double gameTime = s.e.time().time();
        s.e.advanceSeconds(120);
        EXPECT_EQ(s.ball().position(), ball);
        EXPECT_EQ(m.Car_2->position(), red);
        EXPECT_DOUBLE_EQ(s.e.time().time(), gameTime);
        EXPECT_EQ(m.blueTeamScore + m.redTeamScore, 0);
        EXPECT_FALSE(m.gameEndFlag);
        // The log was cleared when the scene was set up, so a line from before the kick-off cannot
        // count here.
        EXPECT_EQ(s.logged("ball watchdog"), 0);
        m.contiuneFunction();
        s.e.advanceSeconds(1);
        // Game time runs again at full speed; 0.9 of the 1 second leaves room for the frame in
        // which play restarts.
        EXPECT_GT(s.e.time().time(), gameTime + 0.9);
    }
}

// The goal's slow motion, paused and resumed, goes on at its own speed.
TEST(PauseAndResume, ResumeKeepsTheSlowMotion) {
    PlayScene s;
    MainScript& m = s.m();
    // Set by hand in place of a real goal. The two flags below put the script in the state from
    // which stopFunction accepts a pause.
    s.e.time().setTimeScale(0.25f);
    m.stoppedFlag = false;
    m.canClickBack = true;
    m.stopFunction();
    EXPECT_FLOAT_EQ(s.timeScale(), 0);
    m.contiuneFunction();
    EXPECT_FLOAT_EQ(s.timeScale(), 0.25f);
}

TEST(PauseAndResume, ResumeShowsTheControlsOfTheMode) {
    struct Case {
        const char* mode;
        bool oneButton;
        const char* layout;
    } cases[] = {{"1p", true, "onePlayer_oneButtonMode"},
                 {"2p", false, "twoPlayers_TwoButtonsMode"},
                 {"2p", true, "twoPlayers_oneButtonMode"},
                 {"cpu", false, "cpuvscpuModeButtons"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.oneButton ? " one button" : ""));
        PlayScene s(c.mode);
        MainScript& m = s.m();
        // Changed after the match has begun, so the layout must be picked from the mode and this
        // flag on resuming, not remembered from the start.
        m.oneButtonMode = c.oneButton;
        m.stopFunction();
        s.e.advanceSeconds(0.3);
        m.contiuneFunction();
        s.e.advanceSeconds(0.3);
        EXPECT_TRUE(s.active(c.layout));
        EXPECT_FLOAT_EQ(s.alpha(c.layout), 1);
    }
}

TEST(PauseRefused, WhileGoalsOutsOrTheResultScreenHoldTheBackKey) {
    struct Case {
        const char* what;
        void (*during)(PlayScene&);
    } cases[] = {
        {"goal",
         [](PlayScene& s) {
             s.putBallIn("blueGoalTrigger");
             s.step();
         }},
        {"out",
         [](PlayScene& s) {
             s.putBallIn("redAutTrigger");
             s.step();
         }},
        {"result screen", [](PlayScene& s) { s.m().redWins_InFunction(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayScene s;
        MainScript& m = s.m();
        c.during(s);
        // Without this state the refusals below would prove nothing.
        ASSERT_FALSE(m.canClickBack);
        s.press(eng::Key::Back);
        m.stopFunction(); // the pause button's operation refuses too
        s.e.advanceSeconds(0.5);
        EXPECT_FALSE(m.stoppedFlag);
        EXPECT_FLOAT_EQ(s.alpha("InGamePanel"), 0);
        // A refused Back must not fall through to leaving the game either.
        EXPECT_FALSE(m.quitFlag);
        EXPECT_FALSE(s.e.app().quitRequested());
    }
}
