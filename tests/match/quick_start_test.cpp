/*
 * Starts matches through quickStart and checks the state they leave: mode flags, control layout,
 * labels, ball layer, goal positions and the cars' buttons. The expected values for each mode sit
 * in one table, which expectEntered compares with the running scene. Other tests cover a start
 * requested before start-up has finished, stored preferences, and mode names that must be refused.
 */
#include "match/pref_keys.h"
#include "match/quick_start.h"
#include "platform/core/scene.h"
#include "platform/ui/widgets.h"
#include "tests/match/match_fixture.h"
#include "vehicles/car_controller_2d.h"

using game::CarController2D;
using game::MainScript;
using matchtest::MatchScene;

namespace {

struct ModeCase {
    const char* mode;
    bool onePlayer, twoPlayers, cpuVsCpu, cpuMode;
    const char* layout;
    const char* redLabel;
    const char* blueLabel;
    bool blueButton, redButton;
};

// In "1p" the person drives Red, so only Red has a button and the label YOU. The order matters, as
// a test below picks "2p" by its index 1.
const ModeCase kModes[] = {
    {"1p", true, false, false, true, "onePlayer_twoButtonsMode", "YOU", "CPU", false, true},
    {"2p", false, true, false, false, "twoPlayers_TwoButtonsMode", "RED TEAM", "BLUE TEAM", true,
     true},
    {"cpu", false, false, true, true, "cpuvscpuModeButtons", "CPU", "CPU", false, false},
};

std::string label(MatchScene& s, const char* name) {
    return s.find(name)->getComponent<eng::Label>()->text;
}

// Call it only after enough time for the layout to fade in, since it expects full alpha.
void expectEntered(MatchScene& s, const ModeCase& c) {
    MainScript& m = s.m();
    EXPECT_EQ(m._1player, c.onePlayer);
    EXPECT_EQ(m._2players, c.twoPlayers);
    EXPECT_EQ(m._cpuvscpumode, c.cpuVsCpu);
    EXPECT_EQ(m.cpuMode, c.cpuMode);
    EXPECT_FALSE(m._penaltymode);
    eng::GameObject* layout = s.find(c.layout);
    // Stops this helper before the null pointer is used; the calling test itself carries on.
    ASSERT_NE(layout, nullptr);
    EXPECT_FLOAT_EQ(layout->getComponent<eng::Widget>()->alpha(), 1);
    EXPECT_EQ(label(s, "playerinfo_Red"), c.redLabel);
    EXPECT_EQ(label(s, "playerinfo_Blue"), c.blueLabel);
    EXPECT_EQ(m.activeTop->layer(), 20);
    EXPECT_EQ(m.blueKale->position(), s.find("BlueKaleSpawnPoint")->position());
    EXPECT_EQ(m.redKale->position(), s.find("RedKaleSpawnPoint")->position());
    ASSERT_TRUE(m.Car_1 && m.Car_2);
    // Tests only whether a jump button is attached, which holds for cars driven by a person and
    // not for those the computer drives.
    EXPECT_EQ(bool(m.Car_1->getComponent<CarController2D>()->thisJumpButton), c.blueButton);
    EXPECT_EQ(bool(m.Car_2->getComponent<CarController2D>()->thisJumpButton), c.redButton);
}

} // namespace

TEST(MatchQuickStart, EachModeEntersAsTheMenuWould) {
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(c.mode);
        MatchScene s;
        s.startUp();
        eng::GameObject* oldBlue = s.m().Car_1.get();
        ASSERT_TRUE(game::quickStart(s.e, c.mode));
        // Checked with no frame in between, so the cars are replaced within the call itself.
        EXPECT_NE(s.m().Car_1.get(), oldBlue); // new cars for the match
        s.e.advanceSeconds(0.6);
        expectEntered(s, c);
        // Looked up through its parent, because a search by name from the scene does not return an
        // inactive layout.
        EXPECT_EQ(s.find("ControlButtonsPanel")->findChild("onePlayer_oneButtonMode")->activeSelf(),
                  false);
    }
}

TEST(MatchQuickStart, BeforeStartUpTheEntryWaitsForIt) {
    MatchScene s;
    ASSERT_TRUE(game::quickStart(s.e, "2p"));
    // No startUp() here: the call is accepted at once, and the 0.8 seconds must cover both the
    // rest of start-up and the entry.
    s.e.advanceSeconds(0.8);
    expectEntered(s, kModes[1]);
}

TEST(MatchQuickStart, OneButtonSettingPicksTheOneButtonLayout) {
    MatchScene s([](eng::Prefs& p) {
        p.setInt(game::keys::firstStartStatus, 1);
        // Despite the key's name, the value 1 selects the one-button layout.
        p.setInt(game::keys::twoButtonsToggleStatus, 1);
    });
    s.startUp();
    ASSERT_TRUE(game::quickStart(s.e, "1p"));
    s.e.advanceSeconds(0.2);
    ASSERT_NE(s.find("onePlayer_oneButtonMode"), nullptr);
    EXPECT_EQ(s.find("onePlayer_twoButtonsMode"), nullptr);
}

TEST(MatchQuickStart, StoredCarsBeyondTheTemplatesAreClamped) {
    MatchScene s([](eng::Prefs& p) {
        // One index lies far above the range and the other below zero, so both ends are tried in
        // one match.
        p.setInt(game::keys::siraBluePivot, 39);
        p.setInt(game::keys::siraRedPivot, -5);
    });
    s.startUp();
    ASSERT_TRUE(game::quickStart(s.e, "2p"));
    EXPECT_EQ(s.m().Car_1->name(), "RaceCar_1");
    EXPECT_EQ(s.m().Car_2->name(), "RaceCar_2");
    // The name must lead to the new car, not to one left over from before the match.
    EXPECT_EQ(s.find("RaceCar_1"), s.m().Car_1.get());
}

TEST(MatchQuickStart, UnknownModeChangesNothing) {
    MatchScene s;
    s.startUp();
    // Names must match exactly, so "1P" fails on its capital letter, and "penalty" is refused
    // although the script has a flag for that mode.
    for (const char* mode : {"", "3p", "1P", "penalty"}) EXPECT_FALSE(game::quickStart(s.e, mode));
    // Gives an entry that was merely delayed time to show itself before the flags are read.
    s.e.advanceSeconds(0.6);
    MainScript& m = s.m();
    EXPECT_FALSE(m._1player || m._2players || m._cpuvscpumode || m._penaltymode);
    // The ball is still on the layer it has outside a match; an entered mode would have moved it
    // to 20.
    EXPECT_EQ(m.activeTop->layer(), 14);
}
