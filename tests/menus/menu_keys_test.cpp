// The keys of the menus on the whole scene: each side panel opens, is worked and closes from
// the keyboard alone, and the menu's own buttons take no key while a panel is open.

#include "match/pref_keys.h"
#include "platform/core/scene.h"
#include "tests/match/match_fixture.h"

#include <gtest/gtest.h>

using game::MainScript;
using matchtest::MatchScene;
namespace keys = game::keys;

namespace {

struct KeyScene : MatchScene {
    KeyScene() {
        startUp();
        e.advanceSeconds(0.4);
    }
    void tap(eng::Key k) {
        press(k);
        e.advanceSeconds(0.35);
    }
};

} // namespace

TEST(MenuKeys, SettingsFromTheKeyboard) {
    KeyScene s;
    MainScript& m = s.m();
    s.tap(eng::Key::S);
    ASSERT_TRUE(m.settingsOpenFlag);
    s.tap(eng::Key::Num1);
    EXPECT_EQ(s.e.prefs().getInt(keys::musicToggleStatus), 0) << "music switched on";
    s.tap(eng::Key::Num5);
    EXPECT_TRUE(m.endlessMode);
    s.tap(eng::Key::N);
    EXPECT_FALSE(m.multiplayerOpenFlag) << "the menu under the panel takes no key";
    s.tap(eng::Key::Back);
    EXPECT_FALSE(m.settingsOpenFlag);
}

TEST(MenuKeys, OnlineToTheConnectionErrorAndBack) {
    KeyScene s;
    s.tap(eng::Key::N);
    ASSERT_TRUE(s.m().multiplayerOpenFlag);
    s.tap(eng::Key::Num1);
    ASSERT_TRUE(s.m().connectionErrorOpenFlag);
    eng::Ref<eng::GameObject> oldMain = s.find("MainObj");
    // The first Enter shows the focus on the panel's one button, the second presses it.
    s.tap(eng::Key::Enter);
    s.tap(eng::Key::Enter);
    EXPECT_FALSE(oldMain);
    s.startUp();
    EXPECT_FALSE(s.m().connectionErrorOpenFlag);
}

TEST(MenuKeys, ACupAndTheCountryAreChosenWithTheKeys) {
    KeyScene s;
    s.e.prefs().setInt(keys::currentGold, 100);
    s.tap(eng::Key::T);
    ASSERT_TRUE(s.m().tournamentOpenFlag);
    s.tap(eng::Key::Num1);
    ASSERT_TRUE(s.m().inSelectCountryOpenFlag);
    // Two flags to the right and a row down, in the grid of six a row: the ninth country.
    for (eng::Key k : {eng::Key::Right, eng::Key::Right, eng::Key::Down}) s.tap(k);
    s.tap(eng::Key::Enter);
    EXPECT_FALSE(s.m().inSelectCountryOpenFlag);
    EXPECT_EQ(s.e.prefs().getString(keys::currentCountry), s.m().countriesIOC[8]);
    EXPECT_TRUE(s.m().inFixtureOpenFlag);
    // The back key leaves the fixture for the chooser, and the chooser for the menu.
    s.tap(eng::Key::Back);
    EXPECT_FALSE(s.m().inFixtureOpenFlag);
    EXPECT_TRUE(s.m().tournamentOpenFlag);
    s.tap(eng::Key::Back);
    EXPECT_FALSE(s.m().tournamentOpenFlag);
}
