// The settings panel on the whole scene: opened from the menu, its five switches pressed as a
// finger presses them, their stored values, markers and what they switch at once, and the
// panel closed by its button and by the back key.

#include "match/pref_keys.h"
#include "match/quick_start.h"
#include "platform/audio/audio.h"
#include "platform/core/app.h"
#include "platform/core/scene.h"
#include "platform/ui/widgets.h"
#include "tests/match/match_fixture.h"

#include <gtest/gtest.h>

#include <string>

using game::MainScript;
using matchtest::MatchScene;
namespace keys = game::keys;

namespace {

struct SettingsScene : MatchScene {
    explicit SettingsScene(const std::function<void(eng::Prefs&)>& seed = {}) : MatchScene(seed) {
        startUp();
        e.advanceSeconds(0.4); // the panel has been put away after the launch
    }
    // ASSERT_TRUE leaves just this function, not the calling test, so the test goes on after a
    // failure here. The 0.15 s lets the fade and the markers settle before they are read.
    void open() {
        click("menuSettingsButton");
        e.advanceSeconds(0.15);
        ASSERT_TRUE(m().settingsOpenFlag);
    }
    bool sourceOn(std::string_view name) {
        return find(name)->getComponent<eng::AudioSource>()->enabled();
    }
    /// The marker's look after its tween: shown is scale 1 and alpha 1, hidden 2 and 0.
    bool markerShown(std::string_view name) {
        eng::GameObject* o = find(name);
        EXPECT_NE(o, nullptr) << name;
        float a = o->getComponent<eng::Widget>()->alpha();
        float scale = o->localScale().x;
        // The exact comparisons hold once the tween has ended, so callers wait 0.15 s after a
        // press. A marker read at, say, alpha 0.5 and scale 1.5 fails here instead of passing as
        // hidden.
        EXPECT_TRUE((a == 1 && scale == 1) || (a == 0 && scale == 2)) << name << " half-way";
        return a == 1;
    }
};

struct Switch {
    const char* button;
    const char* marker;
    std::string_view key;
    // The stored number, not on or off, and its meaning differs by switch: music is off at 1,
    // effects are on at 0, replays are on at 1.
    int afterFirstLaunch;
    // Reads the running scene instead of the prefs, so a value stored but not applied is caught.
    // True means on, which is why the controls row negates oneButtonMode.
    bool (*applied)(SettingsScene&); // what the switch switches, read back
};
// The order of the rows is relied on: firstLaunchOn and afterFlip run parallel to it, and Case::sw
// below picks rows by index.
const Switch kSwitches[] = {
    {"musicToggleButton", "musicToggleSprite", keys::musicToggleStatus, 1,
     [](SettingsScene& s) { return s.sourceOn("musicSource"); }},
    {"effectsToggleButton", "effectsToggleSprite", keys::effectToggleStatus, 0,
     [](SettingsScene& s) { return s.sourceOn("effectSource") && s.sourceOn("effectSourceBall"); }},
    {"replaysToggleButton", "replaysToggleSprite", keys::replaysToggleStatus, 1,
     [](SettingsScene& s) { return s.m().replayMode; }},
    {"twoButtonsToggleButton", "twoButtonsToggleSprite", keys::twoButtonsToggleStatus, 0,
     [](SettingsScene& s) { return !s.m().oneButtonMode; }},
    {"endlessToggleButton", "endlessToggleSprite", keys::endlessToggleStatus, 0,
     [](SettingsScene& s) { return s.m().endlessMode; }},
};

} // namespace

TEST(SettingsSwitches, EachPressFlipsValueMarkerAndSettingAndTwoPressesReturn) {
    SettingsScene s;
    s.open();
    // First launch: music off, effects on, replays on, two buttons, endless off.
    const bool firstLaunchOn[] = {false, true, true, true, false};
    for (size_t i = 0; i < std::size(kSwitches); ++i) {
        const Switch& sw = kSwitches[i];
        SCOPED_TRACE(sw.button);
        EXPECT_EQ(s.e.prefs().getInt(sw.key), sw.afterFirstLaunch);
        EXPECT_EQ(s.markerShown(sw.marker), firstLaunchOn[i]);
        EXPECT_EQ(sw.applied(s), firstLaunchOn[i]);
        // Music starts off, so its two passes expect on, then off; effects start on and expect
        // off, then on. The second press must also bring back the first stored value, checked
        // after the loop.
        for (bool on : {!firstLaunchOn[i], firstLaunchOn[i]}) {
            s.click(sw.button);
            s.e.advanceSeconds(0.15);
            EXPECT_EQ(s.markerShown(sw.marker), on);
            EXPECT_EQ(sw.applied(s), on);
        }
        EXPECT_EQ(s.e.prefs().getInt(sw.key), sw.afterFirstLaunch);
    }
}

TEST(SettingsSwitches, ValuesOtherThanZeroAndOneFollowEachSwitchsOwnTest) {
    // 2 counts as off for music and replays and as one button for the controls; pressed, each
    // switch stores its opposite.
    struct Case {
        size_t sw;
        int stored, afterPress;
        bool onBefore;
    } cases[] = {{0, 2, 0, false}, {2, 2, 1, false}, {3, 2, 0, false}, {4, 2, 0, true}};
    // Replays with 2 stored are off, so the press stores 1 and turns them on; endless with 2
    // stored is on, so the press stores 0 and turns it off.
    for (const Case& c : cases) {
        const Switch& sw = kSwitches[c.sw];
        SCOPED_TRACE(sw.button);
        SettingsScene s([&](eng::Prefs& p) {
            // Makes this a later launch, so that the scene reads the seeded 2 and not the
            // first-launch value.
            p.setInt(keys::firstStartStatus, 1);
            p.setInt(sw.key, c.stored);
        });
        EXPECT_EQ(sw.applied(s), c.onBefore);
        s.open();
        s.click(sw.button);
        EXPECT_EQ(s.e.prefs().getInt(sw.key), c.afterPress);
        EXPECT_EQ(sw.applied(s), !c.onBefore);
    }
}

TEST(SettingsSwitches, MusicStartsAndStopsTheLoopAtOnce) {
    SettingsScene s;
    auto& music = *s.find("musicSource")->getComponent<eng::AudioSource>();
    EXPECT_FALSE(music.isPlaying());
    // Compared as a difference, so plays made during the start-up don't matter.
    int before = s.plays("music");
    s.open();
    s.click("musicToggleButton");
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(s.plays("music"), before + 1);
    s.click("musicToggleButton");
    EXPECT_FALSE(music.isPlaying());
}

TEST(SettingsSwitches, ControlsAndEndlessApplyToTheNextMatch) {
    SettingsScene s;
    s.open();
    s.click("twoButtonsToggleButton");
    s.click("endlessToggleButton");
    s.press(eng::Key::Back);
    // One press each from the first-launch state gives one button and endless on; both must reach
    // a match begun afterwards in the same scene.
    ASSERT_TRUE(game::quickStart(s.e, "1p"));
    s.e.advanceSeconds(0.5);
    EXPECT_EQ(s.m().goalThreshold, 500);
    EXPECT_NE(s.find("onePlayer_oneButtonMode"), nullptr);
    EXPECT_EQ(s.find("onePlayer_twoButtonsMode"), nullptr);
}

TEST(SettingsSwitches, SurviveARestart) {
    SettingsScene s;
    s.open();
    for (const Switch& sw : kSwitches) s.click(sw.button);
    // The old scene's objects go with the reload, so nothing found before it may be used after it;
    // applied() looks everything up again through s.
    s.e.app().reloadScene();
    s.e.advanceFrames(1);
    s.startUp();
    s.e.advanceSeconds(0.2);
    const bool afterFlip[] = {true, false, false, false, true};
    for (size_t i = 0; i < std::size(kSwitches); ++i)
        EXPECT_EQ(kSwitches[i].applied(s), afterFlip[i]) << kSwitches[i].button;
}

TEST(SettingsPanel, OpensFromTheMenuAndClosesByButtonOrBackKey) {
    for (bool byButton : {true, false}) {
        SettingsScene s;
        MainScript& m = s.m();
        // Asked through the script's own reference, because find() gives null for a panel that has
        // been put away.
        EXPECT_FALSE(m.settingsPanel->activeSelf());
        s.open();
        EXPECT_FLOAT_EQ(s.find("SettingsPanel")->getComponent<eng::Widget>()->alpha(), 1);
        // The menu's buttons below the open panel catch nothing.
        s.click("cpuVsCpuButton");
        EXPECT_FALSE(m._cpuvscpumode);
        if (byButton)
            s.click("settingsCloseButton");
        else
            s.press(eng::Key::Back);
        EXPECT_FALSE(m.settingsOpenFlag);
        EXPECT_FALSE(m.quitFlag) << "the back key closed the panel, not the menu";
        // The flag must drop at once, while the object is given time for its fade before it has to
        // be inactive.
        s.e.advanceSeconds(0.35);
        EXPECT_FALSE(m.settingsPanel->activeSelf());
    }
}
