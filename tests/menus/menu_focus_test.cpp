// The keyboard and the pad on the whole scene: the arrows or the d-pad move the focus over the
// menu's buttons and over the panel that opens on top of it, Enter or A press the focused one,
// and while a match is played the focus steps aside for the driving keys.

#include "menus/menu_focus.h"
#include "platform/core/scene.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"
#include "tests/menus/menu_fixture.h"

#include <gtest/gtest.h>

#include <string>

using game::MainScript;
using menutest::MenuScene;

namespace {

struct Keys {
    const char* what;
    eng::Key left, right, up, down, press;
};
constexpr Keys kKeys[] = {
    {"keyboard", eng::Key::Left, eng::Key::Right, eng::Key::Up, eng::Key::Down, eng::Key::Enter},
    {"pad", eng::Key::PadLeft, eng::Key::PadRight, eng::Key::PadUp, eng::Key::PadDown,
     eng::Key::PadA},
};

struct FocusScene : MenuScene {
    FocusScene() { e.advanceSeconds(0.5); }
    eng::FocusNavigator& nav() {
        return find("menuFocus")->getComponent<game::MenuFocus>()->navigator;
    }
    std::string focused() {
        eng::Button* b = nav().focused();
        return b ? b->gameObject().name() : "none";
    }
    void tap(eng::Key k) {
        press(k);
        e.advanceSeconds(0.35);
    }
    /// Whether the focused button lies under the named object.
    bool focusUnder(std::string_view panel) {
        for (eng::GameObject* o = nav().focused() ? &nav().focused()->gameObject() : nullptr; o;
             o = o->parent())
            if (o->name() == panel) return true;
        return false;
    }
};

} // namespace

TEST(MenuFocus, TheArrowsOrTheDPadMoveOverTheMenuAndEnterOrAPresses) {
    for (const Keys& k : kKeys) {
        SCOPED_TRACE(k.what);
        FocusScene s;
        s.tap(k.right);
        EXPECT_EQ(s.focused(), "twoPlayersButton") << "the first key shows the focus";
        eng::GameObject* frame = s.find("focusFrame");
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->localPosition().xy(), s.find("twoPlayersButton")->position().xy());
        struct Step {
            eng::Key key;
            const char* to;
        } steps[] = {{k.right, "cpuVsCpuButton"},    {k.left, "twoPlayersButton"},
                     {k.left, "onePlayerButton"},    {k.down, "menuCupButton"},
                     {k.right, "penaltyButton"},     {k.down, "dailyRewardButton"},
                     {k.left, "menuSettingsButton"}, {k.up, "menuCupButton"},
                     {k.right, "penaltyButton"}};
        for (const Step& step : steps) {
            s.tap(step.key);
            EXPECT_EQ(s.focused(), step.to) << eng::keyName(step.key);
        }
        s.tap(k.press);
        EXPECT_TRUE(s.m()._penaltymode) << "the penalty button pressed";
        EXPECT_EQ(s.find("focusFrame"), nullptr) << "the keys drive now";
    }
}

TEST(MenuFocus, APanelOpenedOverTheMenuTakesTheFocus) {
    struct Case {
        const char* what;
        eng::Key opener;
        std::string_view panel;
    } cases[] = {{"settings", eng::Key::S, game::obj::kSettingsPanel},
                 {"online", eng::Key::N, game::obj::kMuliplayerMenuPanel}};
    for (const Keys& k : kKeys)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.what) + " " + c.what);
            FocusScene s;
            s.tap(k.down);
            ASSERT_TRUE(s.focusUnder(game::obj::kMainMenuButtonsPanel));
            s.tap(c.opener);
            EXPECT_TRUE(s.focusUnder(c.panel)) << s.focused();
            for (eng::Key move : {k.down, k.right, k.up, k.left}) {
                s.tap(move);
                EXPECT_TRUE(s.focusUnder(c.panel)) << s.focused();
            }
        }
}

TEST(MenuFocus, TheCalendarIsOpenedAndClaimedWithTheKeys) {
    FocusScene s;
    MainScript& m = s.m();
    for (eng::Key key : {eng::Key::Down, eng::Key::Down, eng::Key::Down}) s.tap(key);
    ASSERT_EQ(s.focused(), "dailyRewardButton");
    s.tap(eng::Key::Enter);
    ASSERT_TRUE(m.dailyRewardOpenFlag);
    ASSERT_TRUE(s.focusUnder(game::obj::kDailyRewPanel)) << s.focused();
    // From the middle card down to the buttons: the claim button.
    s.tap(eng::Key::Down);
    EXPECT_EQ(s.focused(), "dailyClaimButton");
    int gold = s.e.prefs().getInt("currentGold_");
    s.tap(eng::Key::Enter);
    s.e.advanceSeconds(1);
    EXPECT_GT(s.e.prefs().getInt("currentGold_"), gold);
}

// A mode starts with the keys alone: the real garage opens with its ready button in the focus
// and the match settings with their start, so that the press key three times plays.
TEST(MenuFocus, AModeStartsThroughTheGarageAndTheMatchSettingsWithThePressKey) {
    for (const Keys& k : kKeys) {
        SCOPED_TRACE(k.what);
        matchtest::MatchScene s;
        s.startUp();
        s.e.advanceSeconds(0.5);
        auto focused = [&] {
            eng::Button* b =
                s.find("menuFocus")->getComponent<game::MenuFocus>()->navigator.focused();
            return b ? b->gameObject().name() : "none";
        };
        auto tap = [&](eng::Key key, double wait) {
            s.press(key);
            s.e.advanceSeconds(wait);
        };
        tap(k.left, 0.35);
        tap(k.left, 0.35);
        ASSERT_EQ(focused(), "onePlayerButton");
        tap(k.press, 1);
        EXPECT_EQ(focused(), game::obj::k1playerStartButton) << "the garage's ready";
        tap(k.press, 1);
        EXPECT_EQ(focused(), game::obj::kStartMatchButton) << "the match settings' start";
        tap(k.press, 1);
        EXPECT_TRUE(s.m()._1player) << "the match started";
    }
}
