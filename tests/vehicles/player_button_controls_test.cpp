/*
 * Checks the on-screen and keyboard controls from the input down to the car. ButtonScene puts two
 * cars, the control panel and a disabled match controller together; a test then calls a handler by
 * name, presses a key or touches a point, and reads what changed on the CarController2D. Driving
 * shows in four held flags, jumping in canJump for the first jump and canJump2 for the second. The
 * scene fills the match controller's car slots and runs two frames before any input, so the panel
 * already has its cars. Tests that go through a button on the screen show its layout first.
 */
#include "tests/field/sound_fixture.h"

#include "match/main_script.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "vehicles/car_controller_2d.h"
#include "vehicles/player_button_controls.h"
#include "vehicles/vehicle_parts.h"

#include <gtest/gtest.h>

#include <string>

using game::CarController2D;
using game::PlayerButtonControls;

namespace {

// Looked up by exact name under ControlButtonsPanel, so the uneven capitals (twoButtonsMode but
// TwoButtonsMode) have to match the built scene.
constexpr const char* kLayouts[] = {
    "onePlayer_oneButtonMode",       "onePlayer_twoButtonsMode",
    "twoPlayers_oneButtonMode",      "twoPlayers_TwoButtonsMode",
    "cpuvscpuModeButtons",           "penaltyMode_oneButtonMode",
    "multiplayer_RedoneButtonMode",  "multiplayer_RedtwoButtonsMode",
    "multiplayer_BlueoneButtonMode", "multiplayer_BluetwoButtonsMode"};

/// The controls with two real cars on a flat ground, and a match controller that only holds
/// flags (disabled, so it runs no start-up).
struct ButtonScene : soundtest::SoundScene {
    game::MainScript* main = nullptr;
    PlayerButtonControls* panel = nullptr;
    CarController2D* blue = nullptr;
    CarController2D* red = nullptr;

    ButtonScene()
        : SoundScene([](eng::Scene& s) {
              game::buildSoundObjects(s);
              auto& ground = s.create("Ground");
              ground.setTag("Ground");
              // 4 high and centred at -6.8, the ground has its top at -4.8. The cars start at -3
              // and drop onto it, which is why tests that need the wheels on the ground first let
              // 1.5 s pass.
              ground.setPosition({0, -6.8f, 0});
              ground.addComponent<eng::BoxCollider2D>().setSize({64, 4});
              s.create("MainObj").addComponent<game::MainScript>().setEnabled(false);
              game::buildCarTemplates(s);
              game::buildControls(s);
          }) {
        main = e.scene().find("MainObj")->getComponent<game::MainScript>();
        panel = e.scene().find("ControlButtonsPanel")->getComponent<PlayerButtonControls>();
        blue = &spawn("BlueCar0", "RaceCar_1", {-12, -3});
        red = &spawn("RedCar0", "RaceCar_2", {12, -3});
        main->Car_1 = &blue->gameObject();
        main->Car_2 = &red->gameObject();
        e.advanceFrames(2); // the panel picks the cars up
    }

    CarController2D& spawn(const char* templ, const char* name, eng::Vec2 at) {
        auto& car = e.scene().instantiate(*e.scene().findRoot(templ), {at, 0}, 0);
        car.setName(name);
        return *car.getComponent<CarController2D>();
    }

    // Layouts are built inactive and with alpha 0, so both have to be undone for the buttons to
    // count as shown.
    eng::GameObject& showLayout(const char* name) {
        eng::GameObject* layout = e.scene().find("ControlButtonsPanel")->findChild(name);
        layout->setActive(true);
        layout->getComponent<eng::Panel>()->setAlpha(1);
        return *layout;
    }

    // Each controller carries all four flags, whichever side it plays: the tests use the arac1
    // pair for Blue and the arac2 pair for Red, with sag for right and sol for left.
    static void clearFlags(CarController2D& c) {
        c.arac1_sagbutonbasilimi = c.arac1_solbutonbasilimi = false;
        c.arac2_sagbutonbasilimi = c.arac2_solbutonbasilimi = false;
    }
};

using Flag = bool CarController2D::*;

} // namespace

TEST(ButtonsHandlers, EachDriveHandlerSetsItsOwnFlag) {
    // In the two-button handlers mode1 is the button toward the opponent's goal and mode2 the one
    // back: for Red that is left then right, for Blue right then left. Rows copied from one side
    // to the other therefore need their flags swapped.
    struct Case {
        const char* hold;
        const char* release;
        bool red; // the car it drives
        Flag flag;
    } cases[] = {
        {"oneplayerRed_twobuttonsmode1KickHold", "oneplayerRed_twobuttonsmode1KickRelease", true,
         &CarController2D::arac2_solbutonbasilimi},
        {"oneplayerRed_twobuttonsmode2KickHold", "oneplayerRed_twobuttonsmode2KickRelease", true,
         &CarController2D::arac2_sagbutonbasilimi},
        {"twoplayersRed_twobuttonsmode1KickHold", "twoplayersRed_twobuttonsmode1KickRelease", true,
         &CarController2D::arac2_solbutonbasilimi},
        {"twoplayersRed_twobuttonsmode2KickHold", "twoplayersRed_twobuttonsmode2KickRelease", true,
         &CarController2D::arac2_sagbutonbasilimi},
        {"twoplayersBlue_twobuttonsmode1KickHold", "twoplayersBlue_twobuttonsmode1KickRelease",
         false, &CarController2D::arac1_sagbutonbasilimi},
        {"twoplayersBlue_twobuttonsmode2KickHold", "twoplayersBlue_twobuttonsmode2KickRelease",
         false, &CarController2D::arac1_solbutonbasilimi},
    };
    // Every flag is looked at on both cars, so a handler that also sets a neighbouring flag, or
    // one on the wrong car, is caught.
    const Flag all[] = {
        &CarController2D::arac1_sagbutonbasilimi, &CarController2D::arac1_solbutonbasilimi,
        &CarController2D::arac2_sagbutonbasilimi, &CarController2D::arac2_solbutonbasilimi};
    ButtonScene s;
    for (const auto& c : cases) {
        ButtonScene::clearFlags(*s.blue);
        ButtonScene::clearFlags(*s.red);
        CarController2D& car = c.red ? *s.red : *s.blue;
        CarController2D& other = c.red ? *s.blue : *s.red;
        s.e.ui().call(c.hold);
        for (Flag f : all) {
            EXPECT_EQ(car.*f, f == c.flag) << c.hold;
            EXPECT_FALSE(other.*f) << c.hold;
        }
        s.e.advanceFrames(3);
        EXPECT_TRUE(car.*c.flag) << c.hold << ": stays set until released";
        // Set by hand so that the release has something to clear: Red's handlers put it back to 0,
        // Blue's leave the 1 alone.
        car.hor = 1;
        s.e.ui().call(c.release);
        EXPECT_FALSE(car.*c.flag) << c.release;
        EXPECT_EQ(car.hor, c.red ? 0.0f : 1.0f) << c.release << ": only Red's release zeroes hor";
    }
}

TEST(ButtonsHandlers, TheOneButtonDrivesTowardTheOtherGoalAndJumpsOnEachPress) {
    struct Case {
        const char* hold;
        const char* release;
        bool red;
        Flag flag; // toward the opponent's goal
    } cases[] = {
        {"oneplayer_onebuttonmodeKickHold", "oneplayer_onebuttonmodeKickRelease", true,
         &CarController2D::arac2_solbutonbasilimi},
        {"twoplayersRed_onebuttonmodeKickHold", "twoplayersRed_onebuttonmodeKickRelease", true,
         &CarController2D::arac2_solbutonbasilimi},
        {"twoplayersBlue_onebuttonmodeKickHold", "twoplayersBlue_onebuttonmodeKickRelease", false,
         &CarController2D::arac1_sagbutonbasilimi},
    };
    for (const auto& c : cases) {
        // A fresh scene for each case, since a case uses up both jumps of its car.
        ButtonScene s;
        CarController2D& car = c.red ? *s.red : *s.blue;
        CarController2D& other = c.red ? *s.blue : *s.red;
        s.e.ui().call(c.hold);
        EXPECT_TRUE(car.*c.flag) << c.hold;
        EXPECT_FALSE(car.canJump) << c.hold << ": the press jumps";
        EXPECT_TRUE(other.canJump) << c.hold;
        s.e.ui().call(c.release);
        EXPECT_FALSE(car.*c.flag) << c.release;
        // No frame has run since the first press, so the first jump cannot have come back and this
        // one must draw on canJump2.
        s.e.ui().call(c.hold);
        EXPECT_FALSE(car.canJump2) << c.hold << ": the second press is the double jump";
        s.e.ui().call(c.release);
    }
}

TEST(ButtonsHandlers, HoldingBothDriveButtonsKeepsBothFlags) {
    ButtonScene s;
    s.e.ui().call("twoplayersRed_twobuttonsmode1KickHold");
    // The second press must not clear the first one's flag, even though the two steer opposite
    // ways.
    s.e.ui().call("twoplayersRed_twobuttonsmode2KickHold");
    EXPECT_TRUE(s.red->arac2_solbutonbasilimi);
    EXPECT_TRUE(s.red->arac2_sagbutonbasilimi);
}

TEST(ButtonsHandlers, EveryHandlerIsRegisteredAndTheIdleOnesChangeNothing) {
    // Registered under names that can be called, yet without effect: after all twelve calls the
    // flags and jumps of both cars must be as they were.
    const char* idle[] = {
        "multiplayer_onebuttonBluemodeKickHold",      "multiplayer_onebuttonBluemodeKickRelease",
        "multiplayerBlue_twobuttonsmode1KickHold",    "multiplayerBlue_twobuttonsmode2KickHold",
        "multiplayerBlue_twobuttonsmode1KickRelease", "multiplayerBlue_twobuttonsmode2KickRelease",
        "multiplayer_onebuttonRedmodeKickHold",       "multiplayer_onebuttonRedmodeKickRelease",
        "multiplayerRed_twobuttonsmode1KickHold",     "multiplayerRed_twobuttonsmode2KickHold",
        "multiplayerRed_twobuttonsmode1KickRelease",  "multiplayerRed_twobuttonsmode2KickRelease"};
    // Only looked up, not called: a call would spend a jump and spoil the check further down that
    // both cars still have theirs.
    const char* jumps[] = {"oneplayersRed_twobuttonsjump", "twoplayersRed_twobuttonsjump",
                           "twoplayersBlue_twobuttonsjump"};
    ButtonScene s;
    for (const char* name : jumps) EXPECT_TRUE(s.e.ui().hasHandler(name)) << name;
    for (const char* name : idle) {
        ASSERT_TRUE(s.e.ui().hasHandler(name)) << name;
        s.e.ui().call(name);
    }
    for (CarController2D* c : {s.blue, s.red}) {
        EXPECT_FALSE(c->arac1_sagbutonbasilimi || c->arac1_solbutonbasilimi);
        EXPECT_FALSE(c->arac2_sagbutonbasilimi || c->arac2_solbutonbasilimi);
        EXPECT_TRUE(c->canJump && c->canJump2);
    }
    // The handlers go with the panel.
    s.e.scene().destroy(&s.panel->gameObject());
    // The panel gets one frame to take its handlers down; one name then stands for the rest.
    s.e.advanceFrames(1);
    EXPECT_FALSE(s.e.ui().hasHandler("twoplayersRed_twobuttonsjump"));
}

TEST(ButtonsJump, ThreeQuickPressesJumpThenDoubleJumpThenNothing) {
    struct Case {
        const char* handler;
        bool red;
    } cases[] = {{"oneplayersRed_twobuttonsjump", true},
                 {"twoplayersRed_twobuttonsjump", true},
                 {"twoplayersBlue_twobuttonsjump", false}};
    for (const auto& c : cases) {
        ButtonScene s;
        s.e.advanceSeconds(1.5); // the cars settle on their wheels
        CarController2D& car = c.red ? *s.red : *s.blue;
        // Each jump adds its puff as a child of the car, so the count from before the first press
        // is the base for the check of two more.
        const size_t children = car.gameObject().childCount();

        s.e.ui().call(c.handler);
        EXPECT_FALSE(car.canJump) << c.handler;
        EXPECT_TRUE(car.canJump2) << c.handler;
        EXPECT_TRUE(s.panel->isRoutineRunning("jumpControl")) << "runs on the panel's script";
        s.e.ui().call(c.handler);
        EXPECT_FALSE(car.canJump2) << c.handler;
        // All three presses come with no frame between them, so neither jump can have been
        // refilled; the sound count of 2 shows that the third did nothing.
        s.e.ui().call(c.handler);
        EXPECT_EQ(s.oneShots("carJump").size(), 2u) << c.handler << ": the third press is ignored";
        EXPECT_EQ(car.gameObject().childCount(), children + 2) << "a puff per jump, on the car";

        // 2 frames of 1/60 s are 0.033 s, more than a physics step of 0.02 s, so at least one step
        // has turned the jump into speed.
        s.e.advanceFrames(2);
        EXPECT_GT(car.body()->velocity().y, 5) << c.handler << ": the car takes off";
        // Back on its wheels after the 1 s wait, both jumps come back together.
        s.e.advanceSeconds(4);
        EXPECT_TRUE(car.canJump && car.canJump2) << c.handler;
    }
}

TEST(ButtonsJump, JumpPushesAlongTheCarsTilt) {
    ButtonScene s;
    s.red->freezePlayer();
    // A quarter turn takes the car's up axis from (0, 1) to (-1, 0). A jump along it gives speed
    // to the left, whereas one straight up the screen would leave x near 0 and fail the check
    // below.
    s.red->gameObject().setRotation(90); // lying on its side
    s.e.advanceFrames(1);
    s.red->unfreezePlayer();
    s.e.ui().call("twoplayersRed_twobuttonsjump");
    s.e.advanceFrames(2);
    eng::Vec2 v = s.red->body()->velocity();
    EXPECT_LT(v.x, -5) << "its up axis points to -x";
}

TEST(ButtonsKeyboard, TestKeysSteerRedOnlyInPlayerMatches) {
    struct Case {
        const char* name;
        bool game::MainScript::*mode; // null: the menu
        eng::Key key;
        bool down;
        // Read against a start of right held and left free. In a player match A down gives left
        // and takes right away, and letting go of A or D clears both flags; in the other modes and
        // the menu the start values must survive untouched.
        bool sag, sol; // Red's right / left afterwards; both start as right held
    } cases[] = {
        {"1p A down", &game::MainScript::_1player, eng::Key::A, true, false, true},
        {"1p A up", &game::MainScript::_1player, eng::Key::A, false, false, false},
        {"2p D down", &game::MainScript::_2players, eng::Key::D, true, true, false},
        {"2p D up", &game::MainScript::_2players, eng::Key::D, false, false, false},
        {"cpu A down", &game::MainScript::_cpuvscpumode, eng::Key::A, true, true, false},
        {"penalty D up", &game::MainScript::_penaltymode, eng::Key::D, false, true, false},
        {"menu A down", nullptr, eng::Key::A, true, true, false},
    };
    for (const auto& c : cases) {
        ButtonScene s;
        if (c.mode) s.main->*c.mode = true;
        eng::Input& in = s.e.input();
        // A key can only go up after it was down, so the release cases press it and let a frame
        // pass; otherwise press and release would fall in the same frame.
        if (!c.down) {
            in.pressKey(c.key);
            s.e.advanceFrames(1);
        }
        // Set after that frame, because the panel reads the keys in it and may have changed the
        // flags already.
        s.red->arac2_sagbutonbasilimi = true;
        s.red->arac2_solbutonbasilimi = false;
        c.down ? in.pressKey(c.key) : in.releaseKey(c.key);
        s.panel->keyboardTestControls(*s.red);
        EXPECT_EQ(s.red->arac2_sagbutonbasilimi, c.sag) << c.name;
        EXPECT_EQ(s.red->arac2_solbutonbasilimi, c.sol) << c.name;
    }
}

TEST(ButtonsKeyboard, OneSpacePressIsOneJump) {
    struct Case {
        const char* name;
        bool game::MainScript::*mode;
        bool jumped;
    } cases[] = {
        {"one player", &game::MainScript::_1player, true},
        {"two players", &game::MainScript::_2players, true},
        {"cpu against cpu", &game::MainScript::_cpuvscpumode, false},
    };
    for (const auto& c : cases) {
        ButtonScene s;
        s.main->*c.mode = true;
        s.e.advanceSeconds(1.5);
        s.e.input().pressKey(eng::Key::Space);
        // Held over three frames, the key still counts once. If each frame took it as a new press,
        // canJump2 would be gone by the second one.
        s.e.advanceFrames(3); // frames of 1/60 s: some of them run no physics step
        s.e.input().releaseKey(eng::Key::Space);
        s.e.advanceFrames(3);
        // Only 6 frames, 0.1 s, have passed since the press, far short of the 1 s wait before
        // jumps come back, so a jump still shows here.
        EXPECT_EQ(!s.red->canJump, c.jumped) << c.name;
        EXPECT_TRUE(s.red->canJump2) << c.name << ": the double jump waits for a second press";
        EXPECT_TRUE(s.blue->canJump && s.blue->canJump2) << c.name << ": Blue never jumps";
    }
}

// Taps of one frame each, at 60 frames a second against 50 physics steps, in normal play and
// in the goal's slow motion: every press drives and every release lets go.
TEST(ButtonsKeyboard, EveryTapAtSixtyFramesASecondCounts) {
    // At 0.25 a frame moves game time by 1/240 s, so a physics step of 0.02 s comes about every
    // fifth frame and most taps begin and end without one. Keys read in the physics step would be
    // missed there; even at full speed about one frame in six has no step.
    for (float scale : {1.0f, 0.25f}) {
        ButtonScene s;
        s.main->_1player = true;
        s.e.advanceSeconds(1.5);
        s.e.time().setTimeScale(scale);
        for (int tap = 0; tap < 24; ++tap) {
            eng::Key key = tap % 2 ? eng::Key::A : eng::Key::D;
            s.e.input().pressKey(key);
            s.e.advanceFrames(1);
            EXPECT_EQ(s.red->arac2_solbutonbasilimi, key == eng::Key::A) << scale << " " << tap;
            EXPECT_EQ(s.red->arac2_sagbutonbasilimi, key == eng::Key::D) << scale << " " << tap;
            s.e.input().releaseKey(key);
            s.e.advanceFrames(1);
            EXPECT_FALSE(s.red->arac2_solbutonbasilimi || s.red->arac2_sagbutonbasilimi)
                << scale << " " << tap;
        }
    }
}

TEST(ButtonsKeyboard, ABoundKeyHoldsItsOnScreenButton) {
    struct Case {
        const char* layout;
        eng::Key key;
        const char* button;
        bool red;
        Flag flag; // null: a jump button
    } cases[] = {
        {"onePlayer_twoButtonsMode", eng::Key::Left, "oneplayerRedLeftButton", true,
         &CarController2D::arac2_solbutonbasilimi},
        {"onePlayer_twoButtonsMode", eng::Key::Right, "oneplayerRedRightButton", true,
         &CarController2D::arac2_sagbutonbasilimi},
        {"onePlayer_twoButtonsMode", eng::Key::Up, "oneplayerRedJumpButton", true, nullptr},
        {"twoPlayers_TwoButtonsMode", eng::Key::Left, "twoPlayersRedLeftButton", true,
         &CarController2D::arac2_solbutonbasilimi},
        {"twoPlayers_TwoButtonsMode", eng::Key::Right, "twoPlayersRedRightButton", true,
         &CarController2D::arac2_sagbutonbasilimi},
        {"twoPlayers_TwoButtonsMode", eng::Key::Up, "twoPlayersRedJumpButton", true, nullptr},
        {"twoPlayers_TwoButtonsMode", eng::Key::Z, "twoPlayersBlueLeftButton", false,
         &CarController2D::arac1_solbutonbasilimi},
        {"twoPlayers_TwoButtonsMode", eng::Key::X, "twoPlayersBlueRightButton", false,
         &CarController2D::arac1_sagbutonbasilimi},
        {"twoPlayers_TwoButtonsMode", eng::Key::C, "twoPlayersBlueJumpButton", false, nullptr},
    };
    for (const auto& c : cases) {
        ButtonScene s;
        eng::GameObject& layout = s.showLayout(c.layout);
        auto* button = layout.findChild(c.button)->getComponent<eng::Button>();
        CarController2D& car = c.red ? *s.red : *s.blue;
        // No match mode is set in this scene, and without one keyboardTestControls leaves the
        // flags alone, so what happens to the car must have come through the button bound to the
        // key.
        s.e.input().pressKey(c.key);
        s.e.advanceFrames(1);
        EXPECT_TRUE(button->isPressed()) << c.button;
        // A drive button sets its flag; a jump button spends the first jump.
        EXPECT_TRUE(c.flag ? car.*c.flag : !car.canJump) << c.button;
        s.e.input().releaseKey(c.key);
        s.e.advanceFrames(1);
        EXPECT_FALSE(button->isPressed()) << c.button;
        // The flag is tested first because a null member pointer must not be applied to the car;
        // for a jump button only the pressed look is checked here.
        EXPECT_FALSE(c.flag && car.*c.flag) << c.button;
    }
}

TEST(ButtonsLayouts, TenHiddenLayoutsUnderTheCanvas) {
    ButtonScene s;
    eng::GameObject* panel = s.e.scene().find("ControlButtonsPanel");
    ASSERT_NE(panel->parent(), nullptr);
    EXPECT_EQ(panel->parent()->name(), "Canvas");
    EXPECT_NE(panel->parent()->getComponent<eng::Canvas>(), nullptr);
    // The count, taken with the lookup of each name, shuts out an eleventh layout that the list
    // does not know.
    EXPECT_EQ(panel->childCount(), std::size(kLayouts));
    for (const char* name : kLayouts) {
        eng::GameObject* layout = panel->findChild(name);
        ASSERT_NE(layout, nullptr) << name;
        EXPECT_FALSE(layout->activeSelf()) << name;
        auto* group = layout->getComponent<eng::Panel>();
        ASSERT_NE(group, nullptr) << name;
        EXPECT_EQ(group->alpha(), 0.0f) << name;
        EXPECT_EQ(layout->layer(), 5) << name;
    }
}

TEST(ButtonsLayouts, JumpButtonsShowTheirSideAndPressedLooks) {
    struct Case {
        const char* path;
        const char* sprite;
        const char* pressed;
    } cases[] = {
        {"onePlayer_twoButtonsMode/oneplayerRedJumpButton", "ButonKirmizi", "ButonKirmiziBasili"},
        {"twoPlayers_TwoButtonsMode/twoPlayersRedJumpButton", "ButonKirmizi", "ButonKirmiziBasili"},
        {"twoPlayers_TwoButtonsMode/twoPlayersBlueJumpButton", "ButonMavi", "ButonMaviBasili"},
    };
    ButtonScene s;
    eng::GameObject* panel = s.e.scene().find("ControlButtonsPanel");
    for (const auto& c : cases) {
        eng::GameObject* o = panel->findChild(c.path);
        ASSERT_NE(o, nullptr) << c.path;
        EXPECT_EQ(o->getComponent<eng::UiSprite>()->sprite, c.sprite);
        EXPECT_EQ(o->getComponent<eng::Button>()->pressedSprite, c.pressed);
    }
}

TEST(ButtonsLayouts, TwoPlayersHaveTheirButtonsInTheirOwnBottomCorner) {
    ButtonScene s;
    eng::GameObject& layout = s.showLayout("twoPlayers_TwoButtonsMode");
    for (size_t i = 0; i < layout.childCount(); ++i) {
        eng::GameObject* b = layout.child(i);
        eng::Rect r = b->getComponent<eng::Button>()->rect();
        bool blue = b->name().find("Blue") != std::string::npos;
        // Canvas coordinates have 0 in the middle, so Blue's buttons belong left of 0 and Red's
        // right of it.
        EXPECT_EQ(r.center.x < 0, blue) << b->name();
        // The lower edge of the screen is at -kHeight / 2, so a centre below -kHeight / 4 lies in
        // the bottom quarter.
        EXPECT_LT(r.center.y, -eng::Canvas::kHeight / 4) << b->name();
        EXPECT_GE(r.min().x, -eng::Canvas::kWidth / 2) << b->name() << " on screen";
        EXPECT_LE(r.max().x, eng::Canvas::kWidth / 2) << b->name() << " on screen";
        EXPECT_GE(r.min().y, -eng::Canvas::kHeight / 2) << b->name() << " on screen";
    }
}

TEST(ButtonsLayouts, TouchingTheScreenDrivesTheCar) {
    ButtonScene s;
    eng::GameObject& layout = s.showLayout("onePlayer_twoButtonsMode");
    eng::Vec2 at =
        layout.findChild("oneplayerRedRightButton")->getComponent<eng::Button>()->rect().center;
    // No frame runs between touch and check: the flag changes within pointerDown and pointerUp
    // themselves, unlike the key tests above, which let a frame pass after each press.
    s.e.input().pointerDown(1, at);
    EXPECT_TRUE(s.red->arac2_sagbutonbasilimi);
    s.e.input().pointerUp(1, at);
    EXPECT_FALSE(s.red->arac2_sagbutonbasilimi);
}
