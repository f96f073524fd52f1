#include "match/quick_start.h"
#include "platform/core/app.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "tests/match/match_fixture.h"

#include <string>

using game::MainScript;
using matchtest::MatchScene;

namespace {

float quitPanelAlpha(MatchScene& s) {
    return s.find("quitPanel")->getComponent<eng::Widget>()->alpha();
}

std::string counter(MatchScene& s) {
    return s.find("quittimercounter")->getComponent<eng::Label>()->text;
}

} // namespace

// The countdown reads 3, 2, 1, 0 over 6.4 s with the panel shown, then the panel fades.
TEST(QuitCountdown, PanelShowsForTheCountdownOnly) {
    MatchScene s;
    s.startUp();
    MainScript& m = s.m();
    EXPECT_FLOAT_EQ(quitPanelAlpha(s), 0);
    s.press(eng::Key::Back);
    s.e.advanceSeconds(0.35);
    EXPECT_FLOAT_EQ(quitPanelAlpha(s), 1);
    EXPECT_EQ(counter(s), "3");
    s.e.advanceSeconds(5.95); // 6.3 s
    EXPECT_EQ(counter(s), "0");
    EXPECT_TRUE(m.quitFlag);
    EXPECT_FLOAT_EQ(quitPanelAlpha(s), 1);
    s.e.advanceSeconds(0.5); // 6.8 s: ended and faded
    EXPECT_FALSE(m.quitFlag);
    EXPECT_FLOAT_EQ(quitPanelAlpha(s), 0);
    EXPECT_FALSE(s.e.app().quitRequested());
}

TEST(QuitCountdown, CancelFadesThePanelAndAPressStartsAgainFromThree) {
    MatchScene s;
    s.startUp();
    MainScript& m = s.m();
    s.press(eng::Key::Back);
    s.e.advanceSeconds(3.5);
    EXPECT_EQ(counter(s), "1");
    s.e.ui().call("quitBackFunction"); // the panel's cancel button
    EXPECT_FALSE(m.quitFlag);
    s.e.advanceSeconds(0.35);
    EXPECT_FLOAT_EQ(quitPanelAlpha(s), 0);
    s.e.advanceSeconds(3);
    EXPECT_EQ(counter(s), "1"); // the cancelled countdown never writes again

    s.press(eng::Key::Back);
    EXPECT_EQ(counter(s), "3");
    s.e.advanceSeconds(0.35);
    EXPECT_FLOAT_EQ(quitPanelAlpha(s), 1);
    s.press(eng::Key::Back);
    EXPECT_TRUE(s.e.app().quitRequested());
}

// A match started during the countdown ends it: the panel goes, the counter stops, and the
// back key in the match pauses instead of quitting.
TEST(QuitCountdown, AMatchStartCancelsIt) {
    for (const char* mode : {"1p", "2p", "cpu"}) {
        SCOPED_TRACE(mode);
        MatchScene s;
        s.startUp();
        MainScript& m = s.m();
        s.press(eng::Key::Back);
        s.e.advanceSeconds(1.5);
        ASSERT_TRUE(m.quitFlag);
        ASSERT_TRUE(game::quickStart(s.e, mode));
        s.e.advanceSeconds(0.5);
        EXPECT_FALSE(m.quitFlag);
        EXPECT_FLOAT_EQ(quitPanelAlpha(s), 0);
        const std::string shown = counter(s);
        s.e.advanceSeconds(2);
        s.press(eng::Key::Back);
        s.e.advanceSeconds(6);
        EXPECT_EQ(counter(s), shown);
        EXPECT_FALSE(s.e.app().quitRequested());
        EXPECT_FLOAT_EQ(quitPanelAlpha(s), 0);
    }
}
