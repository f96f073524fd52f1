// The match-settings panel: it slides in after the garage's ready button, its pickers toggle
// and wrap and leave values they do not know alone, the computer's level shows only for a
// one-player match, and its start button starts the flow's match with the equipped cars.

#include "tests/customization/garage_fixture.h"

#include "platform/render/render.h"
#include "vehicles/cpu_level.h"

#include <string>
#include <vector>

using garagetest::GarageScene;
namespace keys = game::keys;

namespace {

/// The garage of the flow, confirmed: the match settings are in.
void toSettings(GarageScene& s, const char* menuButton, const char* ready) {
    // A failed ASSERT leaves only this helper, not the test that called it; the caller then goes
    // on with its own checks.
    s.open(menuButton);
    ASSERT_TRUE(s.tap(ready));
    // The panel slides in, so 0.4 s of game time pass before the flag is read and before a caller
    // taps a picker.
    s.e.advanceSeconds(0.4);
    ASSERT_TRUE(s.m().matchSettingsEnable);
}

/// The model of a spawned car, read from its body's sprite.
std::string bodyOf(const eng::GameObject* car) {
    // Gives the first child sprite whose name starts with "car_body_". A null car or one without
    // such a sprite gives an empty string, so a comparison with an expected body fails instead of
    // crashing.
    std::vector<eng::SpriteRenderer*> sprites;
    if (car) car->getComponentsInChildren(sprites);
    for (auto* r : sprites)
        if (r->sprite.starts_with("car_body_")) return r->sprite;
    return "";
}

} // namespace

// Each row stores a value, taps one arrow, and compares both the new stored number and the text
// beside it. The rows at the ends of a list prove the wrap: weather runs 0 to 4, so left from 0
// gives 4 and right from 4 gives 0. Arenas are stored from 0 but shown from 1, so 5 reads ARENA 6.
TEST(MatchSettings, PickersStepWrapAndShowTheirValue) {
    struct Case {
        const char* button;
        std::string_view key;
        int before, after;
        const char* label;
        const char* shown;
    } cases[] = {
        {"powerUpPickerRightButton", keys::powerUpStatus, 0, 1, "powerUpPicker", "OFF"},
        {"powerUpPickerLeftButton", keys::powerUpStatus, 1, 0, "powerUpPicker", "ON"},
        {"weatherPickerLeftButton", keys::weatherStatus, 0, 4, "weatherPicker", "LIGHTNING"},
        {"weatherPickerRightButton", keys::weatherStatus, 4, 0, "weatherPicker", "NORMAL"},
        {"weatherPickerRightButton", keys::weatherStatus, 1, 2, "weatherPicker", "SNOW"},
        {"arenaPickerRightButton", keys::mapStatus, 5, 0, "arenaPicker", "ARENA 1"},
        {"arenaPickerLeftButton", keys::mapStatus, 0, 5, "arenaPicker", "ARENA 6"},
        // The computer's levels run EASY, NORMAL, HARD (stored 1, 0, 2).
        {"cpuLevelPickerRightButton", keys::cpuLevel, 0, 2, "cpuLevelPicker", "HARD"},
        {"cpuLevelPickerRightButton", keys::cpuLevel, 2, 1, "cpuLevelPicker", "EASY"},
        {"cpuLevelPickerLeftButton", keys::cpuLevel, 1, 2, "cpuLevelPicker", "HARD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A new scene for each row keeps one picker's change out of the next row, and the starting
        // value is stored before the garage is opened.
        GarageScene s([&](eng::Prefs& p) { p.setInt(c.key, c.before); });
        toSettings(s, "onePlayerButton", "_1playerStartButton");
        ASSERT_TRUE(s.tap(c.button));
        EXPECT_EQ(s.key(c.key), c.after);
        EXPECT_EQ(s.text(std::string(c.label) + "Value"), c.shown);
    }
}

// Here the start button is never pressed: after each tap the match script's own fields, or the
// stored level, must already hold the choice. All four taps share one scene, so they also show
// that one picker leaves the others usable.
TEST(MatchSettings, PickersApplyAtOnce) {
    GarageScene s;
    toSettings(s, "onePlayerButton", "_1playerStartButton");
    ASSERT_TRUE(s.tap("powerUpPickerRightButton"));
    EXPECT_FALSE(s.m().powerUps);
    ASSERT_TRUE(s.tap("weatherPickerRightButton"));
    EXPECT_EQ(s.m().weatherStatus_, "rain");
    ASSERT_TRUE(s.tap("arenaPickerRightButton"));
    EXPECT_EQ(s.m().MapStatus_, "ARENA 2");
    // The level starts at NORMAL when nothing was stored. One step left in the order EASY, NORMAL,
    // HARD is therefore Easy.
    ASSERT_TRUE(s.tap("cpuLevelPickerLeftButton"));
    EXPECT_EQ(game::storedCpuLevel(s.prefs()), game::CpuLevel::Easy);
}

TEST(MatchSettings, StoredValuesOutsideAPickerStayAndItsLabelIsLeft) {
    // The launch repairs such values; these came afterwards.
    GarageScene s;
    // These writes come after the scene is built and before the garage opens. Stored any earlier,
    // they would meet the launch's repair and the pickers would never see them.
    s.prefs().setInt(keys::powerUpStatus, 7);
    s.prefs().setInt(keys::weatherStatus, -3);
    s.prefs().setInt(keys::mapStatus, 9);
    toSettings(s, "onePlayerButton", "_1playerStartButton");
    // The texts that belong to the stored value 0 of each picker. The labels must keep them,
    // because neither opening the panel nor a tap finds a known value to show.
    const char* shownAtLaunch[] = {"ON", "NORMAL", "ARENA 1"};
    const char* pickers[] = {"powerUpPicker", "weatherPicker", "arenaPicker"};
    // The arena is tapped both ways because 9 lies past the last arena, 5: a plain step right
    // would wrap and a plain step left would give 8. Weather is tapped left from -3, which a
    // simple wrap would turn into 4.
    for (const char* b : {"powerUpPickerRightButton", "weatherPickerLeftButton",
                          "arenaPickerRightButton", "arenaPickerLeftButton"})
        ASSERT_TRUE(s.tap(b)) << b;
    EXPECT_EQ(s.key(keys::powerUpStatus), 7);
    EXPECT_EQ(s.key(keys::weatherStatus), -3);
    EXPECT_EQ(s.key(keys::mapStatus), 9);
    for (size_t i = 0; i < std::size(pickers); ++i)
        EXPECT_EQ(s.text(std::string(pickers[i]) + "Value"), shownAtLaunch[i]) << pickers[i];
    // A level the computer does not know plays as the normal one, and shows so.
    GarageScene level([](eng::Prefs& p) { p.setInt(keys::cpuLevel, 12); });
    // Unlike the other three pickers, this one does step away from an unknown value: 12 counts as
    // NORMAL, and one step right from there is HARD.
    toSettings(level, "onePlayerButton", "_1playerStartButton");
    EXPECT_EQ(level.text("cpuLevelPickerValue"), "NORMAL");
    ASSERT_TRUE(level.tap("cpuLevelPickerRightButton"));
    EXPECT_EQ(level.text("cpuLevelPickerValue"), "HARD");
}

// Both modes without a level picker leave the garage by the same ready button, so the difference
// must come from the menu button that opened the flow.
TEST(MatchSettings, TheComputersLevelShowsOnlyForOnePlayer) {
    struct Case {
        const char* menuButton;
        const char* ready;
        bool shown;
    } cases[] = {{"onePlayerButton", "_1playerStartButton", true},
                 {"twoPlayersButton", "_2playersStartButton", false},
                 {"cpuVsCpuButton", "_2playersStartButton", false}};
    for (const Case& c : cases) {
        GarageScene s;
        toSettings(s, c.menuButton, c.ready);
        EXPECT_EQ(s.shows("cpuLevelPicker"), c.shown) << c.menuButton;
    }
}

TEST(MatchSettings, StartPlaysTheFlowsModeWithTheEquippedCars) {
    struct Case {
        const char* menuButton;
        const char* ready;
        // Points at the match script's flag that has to be set once this mode is running.
        bool game::MainScript::*mode;
    } cases[] = {{"onePlayerButton", "_1playerStartButton", &game::MainScript::_1player},
                 {"twoPlayersButton", "_2playersStartButton", &game::MainScript::_2players},
                 {"cpuVsCpuButton", "_2playersStartButton", &game::MainScript::_cpuvscpumode}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menuButton);
        // Cars 0 to 39 are locked (1) in both slots of both sides except number 4, which is
        // unlocked (0) and equipped as each side's pivot. A start that used another car than the
        // equipped one would show in the body's sprite name.
        GarageScene s([](eng::Prefs& p) {
            p.setInt(keys::firstLogin, 1);
            for (const char* side : {"Blue", "Red"})
                for (const char* kind : {"Pivot", "Guard"})
                    for (int n = 0; n < 40; ++n)
                        p.setInt(keys::formalarLockStatus(side, kind, n), n == 4 ? 0 : 1);
            p.setInt(keys::siraBluePivot, 4);
            p.setInt(keys::siraRedPivot, 4);
        });
        toSettings(s, c.menuButton, c.ready);
        // Moves the arena off its first entry, so the ARENA 2 check after the start proves that
        // the panel's choice reached the match.
        ASSERT_TRUE(s.tap("arenaPickerRightButton"));
        ASSERT_TRUE(s.tap("startAfterMatchSettingsButton"));
        s.e.advanceSeconds(0.5);
        EXPECT_TRUE(s.m().*c.mode);
        EXPECT_FALSE(s.m().matchSettingsEnable);
        EXPECT_FALSE(s.shows("MatchSettingsPanel"));
        EXPECT_EQ(bodyOf(s.m().Car_2.get()), "car_body_red_4");
        // The blue car's model is compared only in the two-player and computer-only modes; for a
        // one-player match this test leaves it open.
        if (c.mode != &game::MainScript::_1player) {
            EXPECT_EQ(bodyOf(s.m().Car_1.get()), "car_body_blue_4");
        }
        EXPECT_EQ(s.m().MapStatus_, "ARENA 2");
        // A second press starts nothing more.
        const eng::GameObject* red = s.m().Car_2.get();
        // The panel is hidden by now, so the button's handler is called by name instead of tapped.
        // A second start would put a new car in Car_2, hence the pointer comparison.
        s.m().ui().call("StartAfterMatchSettings");
        s.e.advanceFrames(2);
        EXPECT_EQ(s.m().Car_2.get(), red);
    }
}
