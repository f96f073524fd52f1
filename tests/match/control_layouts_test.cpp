/*
 * Checks that the on-screen button layouts fade in and out correctly and that the match controller
 * drives them. The first tests call ControlLayouts directly, then advance the engine clock past or
 * part-way through a fade and read back the active flag and alpha. The later ones go through
 * MainScript's In and Out operations and observe the same scene objects. A layout counts as shown
 * from the moment its fade-in starts until its fade-out has finished.
 */
#include "match/control_layouts.h"
#include "match/pref_keys.h"
#include "platform/ui/widgets.h"
#include "tests/match/match_fixture.h"

#include <string>

using game::ControlLayout;
using game::ControlLayouts;
using game::MainScript;
using matchtest::MatchScene;

namespace {

struct LayoutScene : MatchScene {
    // The base class is built first, so e and find() are usable here. The constructor body, and
    // with it startUp(), runs after this member exists.
    ControlLayouts layouts{e, find("ControlButtonsPanel")};
    LayoutScene() { startUp(); }

    eng::GameObject& object(ControlLayout l) { return *layouts.layout(l); }
    float alpha(ControlLayout l) { return object(l).getComponent<eng::Widget>()->alpha(); }
    // Counts by the active flag, not by alpha, so a layout that is still fading out is included.
    int shown() {
        int n = 0;
        for (ControlLayout l : ControlLayouts::kAll) n += object(l).activeSelf();
        return n;
    }
};

} // namespace

TEST(ControlLayouts, EachFadesInAloneAndIsSwitchedOffOnceFadedOut) {
    LayoutScene s;
    for (ControlLayout l : ControlLayouts::kAll) {
        SCOPED_TRACE(s.object(l).name());
        // The loop reuses one scene, so each layout must be switched off again before the next one
        // is tried.
        ASSERT_EQ(s.shown(), 0);
        s.layouts.fadeIn(l);
        EXPECT_TRUE(s.object(l).activeSelf()); // at once, so that it catches its keys
        EXPECT_EQ(s.shown(), 1);
        s.e.advanceSeconds(0.12);
        EXPECT_FLOAT_EQ(s.alpha(l), 1);
        s.layouts.fadeOut(l);
        s.e.advanceSeconds(0.05);
        EXPECT_TRUE(s.object(l).activeSelf()); // still fading
        s.e.advanceSeconds(0.07);
        EXPECT_FLOAT_EQ(s.alpha(l), 0);
        EXPECT_FALSE(s.object(l).activeSelf());
    }
}

TEST(ControlLayouts, AFadeInDuringAFadeOutKeepsTheLayout) {
    LayoutScene s;
    s.layouts.fadeIn(ControlLayout::CpuVsCpu);
    s.e.advanceSeconds(0.12);
    s.layouts.fadeOut(ControlLayout::CpuVsCpu);
    s.e.advanceSeconds(0.05);
    s.layouts.fadeIn(ControlLayout::CpuVsCpu);
    // The first fade-out would have ended 0.12 s after it began. Waiting 0.2 s goes well beyond
    // that, so a switch-off left pending by it would show here as an inactive layout.
    s.e.advanceSeconds(0.2);
    EXPECT_TRUE(s.object(ControlLayout::CpuVsCpu).activeSelf());
    EXPECT_FLOAT_EQ(s.alpha(ControlLayout::CpuVsCpu), 1);
}

TEST(ControlLayouts, AllOutHidesEveryShownLayout) {
    LayoutScene s;
    for (ControlLayout l : {ControlLayout::OnePlayerTwoButtons, ControlLayout::PenaltyOneButton,
                            ControlLayout::MultiplayerBlueTwoButtons})
        s.layouts.fadeIn(l);
    // One wait covers the three fades because they run side by side.
    s.e.advanceSeconds(0.12);
    ASSERT_EQ(s.shown(), 3);
    s.layouts.fadeAllOut();
    s.e.advanceSeconds(0.12);
    EXPECT_EQ(s.shown(), 0);
}

TEST(ControlLayouts, TheControllersInAndOutOperationsNameTheirLayouts) {
    using Op = void (MainScript::*)();
    struct Pair {
        Op in, out;
        const char* layout;
    } pairs[] = {
        {&MainScript::oneplayer_onebuttonIn, &MainScript::oneplayer_onebuttonOut,
         "onePlayer_oneButtonMode"},
        {&MainScript::oneplayer_twobuttonsIn, &MainScript::oneplayer_twobuttonsOut,
         "onePlayer_twoButtonsMode"},
        {&MainScript::twoplayers_onebuttonIn, &MainScript::twoplayers_onebuttonOut,
         "twoPlayers_oneButtonMode"},
        {&MainScript::twoplayers_twobuttonsIn, &MainScript::twoplayers_twobuttonsOut,
         "twoPlayers_TwoButtonsMode"},
        {&MainScript::penaltyMode_oneButtonIn, &MainScript::penaltyMode_oneButtonOut,
         "penaltyMode_oneButtonMode"},
        {&MainScript::cpuvscpuIn, &MainScript::cpuvscpuOut, "cpuvscpuModeButtons"},
        {&MainScript::multiplayer_red_onebuttonIn, &MainScript::multiplayer_red_onebuttonOut,
         "multiplayer_RedoneButtonMode"},
        {&MainScript::multiplayer_red_twobuttonsIn, &MainScript::multiplayer_red_twobuttonsOut,
         "multiplayer_RedtwoButtonsMode"},
        {&MainScript::multiplayer_blue_onebuttonIn, &MainScript::multiplayer_blue_onebuttonOut,
         "multiplayer_BlueoneButtonMode"},
        {&MainScript::multiplayer_blue_twobuttonsIn, &MainScript::multiplayer_blue_twobuttonsOut,
         "multiplayer_BluetwoButtonsMode"},
    };
    LayoutScene s;
    MainScript& m = s.m();
    // The pairs share one scene, so an Out that failed to hide its layout would also upset the
    // count of 1 for the next pair.
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.layout);
        (m.*p.in)();
        s.e.advanceSeconds(0.12);
        ASSERT_EQ(s.shown(), 1);
        EXPECT_NE(s.find(p.layout), nullptr);
        (m.*p.out)();
        s.e.advanceSeconds(0.12);
        EXPECT_EQ(s.shown(), 0);
    }
}

TEST(ControlLayouts, TheOnePlayerOneButtonLayoutStaysHiddenOnline) {
    LayoutScene s;
    // Set after the start-up, which resets this key to 0.
    s.e.prefs().setInt(game::keys::isMultiplayer, 1);
    s.m().oneplayer_onebuttonIn();
    s.e.advanceSeconds(0.12);
    EXPECT_EQ(s.shown(), 0);
}
