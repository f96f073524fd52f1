/*
 * Presses the back key in a running match scene and checks which named handlers answer, in what
 * order, and when the key pauses, resumes, starts the quit countdown or reloads the scene. The
 * tests set open flags on MainScript directly, press the key through the fixture and compare a
 * recorded list of handler names. kRows holds the expected priority order, and several tests index
 * into it, so its order is part of what is tested. Recording handlers stand in for the named
 * screen actions, while the countdown tests use the plain fixture without them.
 */
#include "match/pref_keys.h"
#include "platform/core/app.h"
#include "platform/core/scene.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "tests/match/match_fixture.h"

#include <memory>
#include <string>
#include <vector>

using game::MainScript;
using matchtest::MatchScene;

namespace {

/// Records the named handlers the back key calls.
struct Recorder {
    std::vector<std::string> calls;
    // Each handler captures the view n, not a copy of its text, and captures this. The characters
    // must therefore outlive the handlers, which holds for literals and for the strings in kRows,
    // and the Recorder must stay at its address.
    void listen(eng::Ui& ui, std::initializer_list<std::string_view> names) {
        for (std::string_view n : names)
            ui.registerHandler(std::string(n), [this, n] { calls.emplace_back(n); });
    }
};

// One priority level: set switches every flag the row needs, and calls lists the expected handlers
// in the order they run. The daily reward needs two flags at once, so its setter writes both. The
// setters capture nothing, which is what lets them convert to plain function pointers.
struct Row {
    const char* what;
    void (*set)(MainScript&, bool on);
    std::vector<std::string> calls;
};

// In priority order; each row's flags alone make it own the key.
const std::vector<Row> kRows = {
    {"first registration",
     [](MainScript& m, bool on) { m.firstRegistertoMultiplayer = on; },
     {"firstRegisterClose"}},
    {"gold panel",
     [](MainScript& m, bool on) { m.inClickGoldOpenFlag = on; },
     {"inGoldPanelClose"}},
    {"not enough gold (outfits)",
     [](MainScript& m, bool on) { m.insufficientGoldFormOpenFlag = on; },
     {"insuffGold_formClose"}},
    {"not enough gold",
     [](MainScript& m, bool on) { m.insufficientGoldOpenFlag = on; },
     {"insuffGoldClose"}},
    {"daily reward",
     [](MainScript& m, bool on) { m.dailyRewardOpenFlag = m.dailyRewardcanClosable = on; },
     {"closeDailyFull"}},
    {"cannot restart",
     [](MainScript& m, bool on) { m.youcantrestartFlag = on; },
     {"youCantRestartClose"}},
    {"leave tournament",
     [](MainScript& m, bool on) { m.tournamentSureQuitFlag = on; },
     {"tournamentSureQuitClose"}},
    {"need amateur",
     [](MainScript& m, bool on) { m.inNeedCompleteAmateur = on; },
     {"amateurNeedClose"}},
    {"need senior",
     [](MainScript& m, bool on) { m.inNeedCompleteSenior = on; },
     {"seniorNeedClose"}},
    {"fixture", [](MainScript& m, bool on) { m.inFixtureOpenFlag = on; }, {"fixturBack"}},
    {"country",
     [](MainScript& m, bool on) { m.inSelectCountryOpenFlag = on; },
     {"chooseCountryClose"}},
    {"tournament chooser",
     [](MainScript& m, bool on) { m.tournamentOpenFlag = on; },
     {"tournamentChooserClose"}},
    {"customize", [](MainScript& m, bool on) { m.redCostimizeEnable = on; }, {"closeCustomize"}},
    {"match settings",
     [](MainScript& m, bool on) { m.matchSettingsEnable = on; },
     {"MatchSettingsPanelPanelOut", "onePlayerStart"}},
    {"settings", [](MainScript& m, bool on) { m.settingsOpenFlag = on; }, {"settingsMenuOut"}},
    {"online menu",
     [](MainScript& m, bool on) { m.multiplayerOpenFlag = on; },
     {"MuliplayerMenuOut"}},
    // Row 17 (connection error) reloads the scene: tested on its own below.
    {"first connection error",
     [](MainScript& m, bool on) { m.firstconnectionErrorOpenFlag = on; },
     {"firstconnectionErrorFirstOut"}},
    {"server error",
     [](MainScript& m, bool on) { m.serverErrorOccurred = on; },
     {"serverErrorOccurredFirstOut"}},
    {"rooms", [](MainScript& m, bool on) { m.joinRoomFlag = on; }, {"openRoomsButtonOut"}},
    {"exit question",
     [](MainScript& m, bool on) { m.areyousureexitPanel = on; },
     {"areyousureexitButtonOut"}},
    {"leaderboard",
     [](MainScript& m, bool on) { m.inBigLeaderBoardFlag = on; },
     {"openBigLeaderBoardButtonOut"}},
    {"match", [](MainScript& m, bool on) { m._2players = on; }, {"stopFunction"}},
};

// Scene with a recorder on every handler name in kRows, plus the names that only single tests
// expect. Because the recorders only note the call, an open flag stays as the test set it after a
// press.
struct BackKeyScene : MatchScene {
    Recorder rec;
    BackKeyScene() {
        startUp();
        std::initializer_list<std::string_view> names = {"onePlayerStart", "twoPlayerStart",
                                                         "successcloseCustomize"};
        rec.listen(e.ui(), names);
        for (const Row& r : kRows)
            for (const std::string& n : r.calls) rec.listen(e.ui(), {n});
    }
    /// The handlers the key called; the match row pauses and resumes the controller
    /// directly, which shows here under the operation's name.
    std::vector<std::string> back() {
        // Clearing first makes the result cover this press alone; tests that call press directly
        // have to clear the list themselves.
        rec.calls.clear();
        bool paused = m().stoppedFlag;
        press(eng::Key::Back);
        // m() is asked again after the press instead of keeping a reference, because a press can
        // reload the scene. A change from false to true is recorded as stopFunction and the
        // reverse as contiuneFunction, after any named handlers.
        if (m().stoppedFlag != paused)
            rec.calls.emplace_back(paused ? "contiuneFunction" : "stopFunction");
        return rec.calls;
    }
};

// Needs the quittimercounter object and its Label to exist, since neither pointer is checked.
std::string quitCounter(MatchScene& s) {
    return s.find("quittimercounter")->getComponent<eng::Label>()->text;
}

} // namespace

TEST(MatchBackKey, EachRowOwnsTheKeyOnlyWhenNoRowAboveHolds) {
    BackKeyScene s;
    // The condition tests i before lowering it, so the unsigned index runs from 21 down to 0 and
    // stops there. Going upwards from the last row also means the match row owns the key only in
    // the first pass, while the match is still running; later it would report contiuneFunction.
    MainScript& m = s.m();
    // Row i with every row below it holding as well: only row i acts.
    for (size_t i = kRows.size(); i-- > 0;) {
        // Writes every row on each pass: with i = 20 the leaderboard and match flags are on and
        // the twenty above are off, so only openBigLeaderBoardButtonOut may be recorded.
        for (size_t j = 0; j < kRows.size(); ++j) kRows[j].set(m, j >= i);
        EXPECT_EQ(s.back(), kRows[i].calls) << kRows[i].what;
    }
    for (const Row& r : kRows) r.set(m, false);
    s.rec.calls.clear();
    s.e.advanceFrames(3); // nothing happens without the key
    EXPECT_TRUE(s.rec.calls.empty());
}

TEST(MatchBackKey, TournamentPanelsGiveWayInAOnePlayerMatch) {
    BackKeyScene s;
    MainScript& m = s.m();
    m._1player = true;
    // The bounds are positions in kRows, so a row inserted before the tournament chooser shifts
    // them and they must be moved along.
    for (size_t i = 7; i <= 11; ++i) { // need amateur .. tournament chooser
        // The press of the previous pass left the match paused. Without this reset the next press
        // would resume it and be recorded as contiuneFunction.
        m.stoppedFlag = false;
        m.canClickBack = true;
        kRows[i].set(m, true);
        EXPECT_EQ(s.back(), std::vector<std::string>{"stopFunction"}) << kRows[i].what;
        kRows[i].set(m, false);
    }
}

TEST(MatchBackKey, ConfirmKeyOnlyWhileTheCustomizeRowOwnsTheFrame) {
    BackKeyScene s;
    MainScript& m = s.m();
    m.redCostimizeEnable = true;
    s.rec.calls.clear();
    s.press(eng::Key::Y);
    EXPECT_EQ(s.rec.calls, std::vector<std::string>{"successcloseCustomize"});
    // Settings ranks below customize and would not take the frame by itself; the next flag, ranked
    // above it, is what silences Y.
    m.settingsOpenFlag = true;
    m.tournamentSureQuitFlag = true; // a row above owns the frame now
    s.rec.calls.clear();
    s.press(eng::Key::Y);
    EXPECT_TRUE(s.rec.calls.empty());
}

// The stored panel number picks the follow-up: 0 and 1 lead back to onePlayerStart, 2 and 3 to
// twoPlayerStart, and 7, outside both pairs, only closes the panel.
TEST(MatchBackKey, MatchSettingsReturnToTheStartOfTheirFlow) {
    struct Case {
        int panel;
        std::vector<std::string> calls;
    } cases[] = {{0, {"MatchSettingsPanelPanelOut", "onePlayerStart"}},
                 {1, {"MatchSettingsPanelPanelOut", "onePlayerStart"}},
                 {2, {"MatchSettingsPanelPanelOut", "twoPlayerStart"}},
                 {3, {"MatchSettingsPanelPanelOut", "twoPlayerStart"}},
                 {7, {"MatchSettingsPanelPanelOut"}}};
    BackKeyScene s;
    s.m().matchSettingsEnable = true;
    for (const Case& c : cases) {
        s.e.prefs().setInt(game::keys::siraCustomizePanel, c.panel);
        EXPECT_EQ(s.back(), c.calls) << c.panel;
    }
}

// Each case writes all three flags before its press, because a successful press flips stoppedFlag.
// A goal widget or the end screen blocks both directions: a running match stays running and a
// paused one stays paused.
TEST(MatchBackKey, PausesAndResumesOnlyOutsideGoalsAndTheEndScreen) {
    struct Case {
        bool stopped, gameEnd, goalWidget;
        std::vector<std::string> calls;
    } cases[] = {
        {false, false, false, {"stopFunction"}},
        {true, false, false, {"contiuneFunction"}},
        {false, false, true, {}},
        {true, false, true, {}},
        {false, true, false, {}},
        {true, true, false, {}},
    };
    // Pointers to members let one loop switch on each mode flag in a fresh scene, so no mode
    // carries over into the next.
    for (auto mode : {&MainScript::_1player, &MainScript::_2players, &MainScript::_penaltymode,
                      &MainScript::_cpuvscpumode}) {
        BackKeyScene s;
        MainScript& m = s.m();
        m.*mode = true;
        for (const Case& c : cases) {
            m.stoppedFlag = c.stopped;
            m.gameEndFlag = c.gameEnd;
            m.goalWidgetEnable = c.goalWidget;
            EXPECT_EQ(s.back(), c.calls);
        }
        // A press during a match must not start the menu's quit countdown, not even when it was
        // ignored.
        EXPECT_FALSE(m.quitFlag);
    }
}

TEST(MatchBackKey, ConnectionErrorReloadsTheScene) {
    BackKeyScene s;
    // The Ref turns false once its object is destroyed, so a false before together with a newly
    // found MainObj proves a reload. No MainScript reference is kept here, as it would dangle
    // after the press.
    eng::Ref<eng::GameObject> before = s.find("MainObj");
    s.m().connectionErrorOpenFlag = true;
    s.m().joinRoomFlag = true; // a row below: never reached
    EXPECT_TRUE(s.back().empty());
    EXPECT_FALSE(before);
    EXPECT_NE(s.find("MainObj"), nullptr);
}

TEST(MatchBackKey, MenuCountdownThenQuitOnASecondPress) {
    MatchScene s;
    s.startUp();
    MainScript& m = s.m();
    s.press(eng::Key::Back);
    EXPECT_TRUE(m.quitFlag);
    EXPECT_EQ(quitCounter(s), "3");
    // The label counts 3, 2, 1, 0 over 1.4 + 2 + 2 s, and the countdown ends 1 s later.
    struct Step {
        double wait;
        const char* label;
        bool running;
    } steps[] = {
        {1.3, "3", true}, {0.2, "2", true}, {2.0, "1", true}, {2.0, "0", true}, {1.0, "0", false}};
    // The waits add up to 1.3, 1.5, 3.5, 5.5 and 6.5 s, just around the changes at 1.4, 3.4 and
    // 5.4 s and the end at 6.4 s. The last step keeps the label 0 while quitFlag drops.
    for (const Step& st : steps) {
        s.e.advanceSeconds(st.wait);
        EXPECT_EQ(quitCounter(s), st.label);
        EXPECT_EQ(m.quitFlag, st.running);
    }
    // Running out only ends the countdown; it does not quit the application.
    EXPECT_FALSE(s.e.app().quitRequested());

    // After the countdown a press starts a new one; a second press within it quits.
    s.press(eng::Key::Back);
    EXPECT_TRUE(m.quitFlag);
    EXPECT_EQ(quitCounter(s), "3");
    EXPECT_FALSE(s.e.app().quitRequested());
    s.e.advanceSeconds(1);
    s.press(eng::Key::Back);
    EXPECT_TRUE(s.e.app().quitRequested());
}

TEST(MatchBackKey, CancelledCountdownStartsAgainFromThree) {
    MatchScene s;
    s.startUp();
    MainScript& m = s.m();
    s.press(eng::Key::Back);
    s.e.advanceSeconds(2);
    EXPECT_EQ(quitCounter(s), "2");
    m.quitBackFunction();
    EXPECT_FALSE(m.quitFlag);
    // Five seconds after the press a live countdown would have passed 3.4 s and shown 1, so a
    // label still at 2 shows that it stopped.
    s.e.advanceSeconds(3); // the stopped countdown never writes again
    EXPECT_EQ(quitCounter(s), "2");
    s.press(eng::Key::Back);
    EXPECT_TRUE(m.quitFlag);
    EXPECT_EQ(quitCounter(s), "3");
    EXPECT_FALSE(s.e.app().quitRequested());
}

// Covers both outcomes of a press, the countdown with nothing open and a row's handler. The
// settings flag stays set throughout, so switching the key on again is enough to reach its row.
TEST(MatchBackKey, SwitchedOffTheKeyDoesNothing) {
    BackKeyScene s;
    MainScript& m = s.m();
    m.escapeButtonStatusDisable();
    EXPECT_TRUE(s.back().empty());
    EXPECT_FALSE(m.quitFlag);
    m.settingsOpenFlag = true;
    EXPECT_TRUE(s.back().empty());
    m.escapeButtonStatusEnable();
    EXPECT_EQ(s.back(), std::vector<std::string>{"settingsMenuOut"});
}

TEST(MatchBackKey, AScreenRegistersItsOwnRowAtItsPlace) {
    BackKeyScene s;
    MainScript& m = s.m();
    bool open = true;
    auto screen = std::make_unique<eng::Object>();
    // Passing the screen as owner ties the row's life to it, so the row is removed before the
    // captured open goes out of scope.
    m.backKeys().add({game::backkey::kSettings - 50, [&open] { return open; },
                      [&s] { s.rec.calls.emplace_back("newScreenClose"); }},
                     *screen);
    m.settingsOpenFlag = true; // the row after it
    EXPECT_EQ(s.back(), std::vector<std::string>{"newScreenClose"});
    m.matchSettingsEnable = true; // the row before it
    // Panel 7 has no follow-up start, which keeps the expected list to the closing call.
    s.e.prefs().setInt(game::keys::siraCustomizePanel, 7);
    EXPECT_EQ(s.back(), std::vector<std::string>{"MatchSettingsPanelPanelOut"});
    m.matchSettingsEnable = false;
    screen.reset(); // the screen is gone, and its row with it
    EXPECT_EQ(s.back(), std::vector<std::string>{"settingsMenuOut"});
}
