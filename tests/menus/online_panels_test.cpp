// The online panels on the whole scene: every online entry ends in the connection-error panel,
// whose close (button or back key) reloads the scene to a fresh menu with every stored value
// kept and nothing of the old scene left running; each of the other panels closes with the
// back key.

#include "match/pref_keys.h"
#include "match/quick_start.h"
#include "platform/core/app.h"
#include "platform/core/scene.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "tests/match/match_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <unistd.h>

using game::MainScript;
using matchtest::MatchScene;
namespace keys = game::keys;

namespace {

struct OnlineScene : MatchScene {
    explicit OnlineScene(const std::function<void(eng::Prefs&)>& seed = {}) : MatchScene(seed) {
        startUp();
        e.advanceSeconds(0.4);
    }
    /// Opens the online menu from the main menu and waits for its fade.
    void openOnline() {
        click("menuOnlineButton");
        e.advanceSeconds(0.35);
        ASSERT_TRUE(m().multiplayerOpenFlag);
    }
    float alpha(std::string_view name) {
        eng::GameObject* o = find(name);
        return o ? o->getComponent<eng::Widget>()->alpha() : -1;
    }
    /// Runs frames until the scene has been rebuilt; false if it never is.
    bool reloaded(const eng::Ref<eng::GameObject>& oldMain) {
        for (int i = 0; i < 3 && oldMain; ++i) e.advanceFrames(1);
        return !oldMain && find("MainObj");
    }
};

} // namespace

TEST(OnlinePanels, EveryOnlineEntryEndsInTheConnectionError) {
    for (const char* entry : {"findRoomButton", "startOnlineButton", "leaderboardButton"}) {
        SCOPED_TRACE(entry);
        OnlineScene s;
        s.openOnline();
        s.click(entry);
        s.e.advanceSeconds(0.35);
        MainScript& m = s.m();
        EXPECT_TRUE(m.connectionErrorOpenFlag);
        EXPECT_FLOAT_EQ(s.alpha("networkErrorPanel"), 1);
        // The online menu is put away, so that the back key answers the error at once.
        EXPECT_FALSE(m.multiplayerOpenFlag);
        EXPECT_EQ(s.find("MuliplayerMenuPanel"), nullptr);
        EXPECT_FALSE(m.inMultiOppSearching || m.inBigLeaderBoardFlag);
    }
}

TEST(OnlinePanels, ClosingTheConnectionErrorReloadsToAFreshMenu) {
    for (bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "button" : "back key");
        OnlineScene s([](eng::Prefs& p) { p.setInt(keys::currentGold, 777); });
        s.click("menuSettingsButton");
        s.click("endlessToggleButton");
        s.press(eng::Key::Back);
        s.e.advanceFrames(1); // the menu takes touches again from the next frame
        s.openOnline();
        s.click("findRoomButton");
        s.e.advanceSeconds(0.35);
        eng::Ref<eng::GameObject> oldMain = s.find("MainObj");
        if (byButton)
            s.click("networkErrorOkButton");
        else
            s.e.input().pressKey(eng::Key::Back);
        s.e.input().releaseKey(eng::Key::Back);
        ASSERT_TRUE(s.reloaded(oldMain));
        s.startUp();
        MainScript& m = s.m();
        EXPECT_FALSE(m.connectionErrorOpenFlag || m.multiplayerOpenFlag);
        EXPECT_EQ(s.find("networkErrorPanel"), nullptr);
        EXPECT_NE(s.find("onePlayerButton"), nullptr) << "back at the menu";
        EXPECT_EQ(s.e.prefs().getInt(keys::currentGold), 777);
        EXPECT_TRUE(m.endlessMode) << "the settings are read back";
    }
}

TEST(OnlinePanels, AHundredReloadsLeaveNothingBehind) {
    OnlineScene s;
    auto reload = [&s] {
        s.openOnline();
        s.click("findRoomButton");
        eng::Ref<eng::GameObject> oldMain = s.find("MainObj");
        s.click("networkErrorOkButton");
        ASSERT_TRUE(s.reloaded(oldMain));
        s.startUp();
        s.e.advanceSeconds(0.4);
    };
    reload();
    const size_t scripts = s.e.scene().scriptCount(), roots = s.e.scene().rootCount();
    auto rss = [] {
        long pages = 0, resident = 0;
        std::ifstream("/proc/self/statm") >> pages >> resident;
        return resident * sysconf(_SC_PAGESIZE);
    };
    const long before = rss();
    for (int i = 0; i < 100; ++i) {
        reload();
        ASSERT_EQ(s.e.scene().scriptCount(), scripts) << "reload " << i;
        ASSERT_EQ(s.e.scene().rootCount(), roots) << "reload " << i;
    }
    RecordProperty("residentGrowthBytes", std::to_string(rss() - before));
#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizer's quarantine keeps freed memory on purpose; elsewhere the resident size
    // stays where it was (a leak of one scene per reload would be megabytes).
    EXPECT_LT(rss() - before, 8L << 20);
#endif
    // A countdown of the old scene would write into the new one's label if it still ran.
    s.press(eng::Key::Back);
    ASSERT_TRUE(s.m().quitFlag);
    s.openOnline();
    s.click("findRoomButton");
    eng::Ref<eng::GameObject> oldMain = s.find("MainObj");
    s.click("networkErrorOkButton");
    ASSERT_TRUE(s.reloaded(oldMain));
    s.e.advanceSeconds(2);
    EXPECT_FALSE(s.m().quitFlag);
    EXPECT_EQ(s.find("quittimercounter")->getComponent<eng::Label>()->text, "3");
}

TEST(OnlinePanels, EachPanelClosesWithTheBackKey) {
    struct Case {
        const char* open; // the handler that opens it; the flag is set for panels without one
        const char* panel;
        bool MainScript::*flag;
    } cases[] = {
        {"MuliplayerMenuIn", "MuliplayerMenuPanel", &MainScript::multiplayerOpenFlag},
        {"firstRegisterOpen", "firstRegisterScreenPanel", &MainScript::firstRegistertoMultiplayer},
        {"areyousureexitButtonIn", "areyousureexit", &MainScript::areyousureexitPanel},
        {"firstconnectionErrorFirstIn", "firstnetworkErrorPanel",
         &MainScript::firstconnectionErrorOpenFlag},
        {"serverErrorOccurredFirstIn", "ServerErrorOccurred", &MainScript::serverErrorOccurred},
        {"openStartMatchButtonIn", "startingMultiplayerMatch", &MainScript::inMultiOppSearching},
        {"openBigLeaderBoardButtonIn", "startingMultiplayerMatch",
         &MainScript::inBigLeaderBoardFlag},
        {nullptr, "joinRoomPanel", &MainScript::joinRoomFlag},
        {nullptr, "MultiRematchRequestPanel", &MainScript::multiRematchRequestFlag},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        // With a connection the searches open their own panel.
        OnlineScene s([](eng::Prefs& p) { p.setString(keys::netStatus, "NetVerified"); });
        MainScript& m = s.m();
        if (c.open) {
            s.e.ui().call(c.open);
        } else {
            m.*c.flag = true;
            s.e.scene().findRoot("Canvas")->findChild(c.panel)->setActive(true);
        }
        s.e.advanceSeconds(0.35);
        ASSERT_TRUE(m.*c.flag);
        ASSERT_NE(s.find(c.panel), nullptr);
        s.press(eng::Key::Back);
        EXPECT_FALSE(m.*c.flag);
        EXPECT_FALSE(m.quitFlag) << "the panel took the key, not the menu";
        s.e.advanceSeconds(0.35);
        if (c.flag == &MainScript::joinRoomFlag) {
            EXPECT_TRUE(m.multiplayerOpenFlag) << "the rooms go back to the online menu";
            s.press(eng::Key::Back);
        }
        EXPECT_EQ(s.find(c.panel), nullptr);
        EXPECT_FALSE(m.connectionErrorOpenFlag);
    }
}

TEST(OnlinePanels, LeavingAsksFirstAndYesClosesTheOnlineMenu) {
    OnlineScene s;
    s.openOnline();
    s.click("leaveOnlineButton");
    s.e.advanceSeconds(0.35);
    EXPECT_TRUE(s.m().areyousureexitPanel);
    s.click("areyousureexitNoButton");
    EXPECT_FALSE(s.m().areyousureexitPanel);
    EXPECT_TRUE(s.m().multiplayerOpenFlag);
    s.e.advanceSeconds(0.35);
    s.click("leaveOnlineButton");
    s.e.advanceSeconds(0.35);
    s.click("areyousureexitYesButton");
    EXPECT_FALSE(s.m().areyousureexitPanel || s.m().multiplayerOpenFlag);
    s.e.advanceSeconds(0.35);
    EXPECT_EQ(s.find("MuliplayerMenuPanel"), nullptr);
}

// A match started while the online menu is open puts it away: its buttons would otherwise lie
// over the match and its result screen with nothing to close them.
TEST(OnlinePanels, AMatchStartedPutsTheOnlineMenuAway) {
    OnlineScene s;
    s.openOnline();
    game::quickStart(s.e, "cpu");
    s.e.advanceSeconds(0.5);
    EXPECT_FALSE(s.m().multiplayerOpenFlag);
    EXPECT_EQ(s.find("MuliplayerMenuPanel"), nullptr);
    EXPECT_EQ(s.find("leaveOnlineButton"), nullptr);
}
