// The controls panel on the whole scene, as a player uses it: opened from the settings panel,
// a box tapped and a key (or pad button) pressed; the new key then holds the car's on-screen
// button in a match and the old one no longer does; clashes and kept keys are refused with the
// reason on the panel; the bindings come back on the next launch and in the key help; damaged
// stored values bring the defaults back with a message.

#include "controls/control_bindings.h"
#include "controls/controls_panel.h"
#include "match/main_script.h"
#include "match/quick_start.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/store/prefs.h"
#include "platform/ui/markup.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"
#include "scene/match_scene.h"
#include "tests/field/sound_fixture.h"
#include "vehicles/car_controller_2d.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

using eng::Key;
using game::BindingSlot;
using game::CarController2D;
using game::ControlAction;
using game::ControlBindings;
using game::Side;

namespace {

eng::EngineConfig configFor(const std::string& prefsPath,
                            std::shared_ptr<eng::NullAudioDevice> device) {
    eng::EngineConfig config = soundtest::recordingConfig(std::move(device));
    config.prefsPath = prefsPath;
    return config;
}

/// One launch of the game's scene; with a preference file, a later launch sees what this one
/// stored.
struct Launch {
    std::shared_ptr<eng::NullAudioDevice> device = std::make_shared<eng::NullAudioDevice>();
    eng::Engine e;

    explicit Launch(const std::string& prefsPath = "",
                    const std::function<void(eng::Prefs&)>& seed = {})
        : e(configFor(prefsPath, device)) {
        soundtest::addStandInClips(e.audio());
        if (seed) seed(e.prefs());
        e.loadScene(game::buildMatchScene);
        for (int i = 0; i < 30 && !m().startUpDone(); ++i) e.advanceFrames(1);
        e.advanceSeconds(0.4); // the settings panel has been put away after the launch
    }

    game::MainScript& m() { return *e.scene().find("MainObj")->getComponent<game::MainScript>(); }
    game::ControlsPanel& panel() {
        return *e.scene().find("ControlsPanel")->getComponent<game::ControlsPanel>();
    }
    eng::GameObject* find(std::string_view name) { return e.scene().find(name); }

    void click(std::string_view name) {
        eng::GameObject* o = find(name);
        ASSERT_NE(o, nullptr) << name;
        const eng::Vec2 at = o->position().xy();
        e.input().pointerDown(1, at);
        e.advanceFrames(1);
        e.input().pointerUp(1, at);
        e.advanceSeconds(0.15);
    }
    void press(Key k) {
        e.input().pressKey(k);
        e.advanceFrames(1);
        e.input().releaseKey(k);
        e.advanceFrames(1);
    }
    void openControls() {
        click(game::obj::kMenuSettingsButton);
        click(game::obj::kSettingsControlsButton);
        ASSERT_TRUE(panel().controlsOpenFlag);
    }
    /// Taps the slot's box and presses the key, as a player rebinds.
    void rebind(Side side, ControlAction action, BindingSlot slot, Key key) {
        click(game::ControlsPanel::boxName(side, action, slot));
        ASSERT_TRUE(panel().listening());
        press(key);
    }
    /// The back key gives up the wait for a key and leaves the panel open; a second one goes
    /// back to the settings.
    void backOutToTheSettings() {
        press(Key::Back);
        EXPECT_FALSE(panel().listening());
        EXPECT_TRUE(panel().controlsOpenFlag);
        press(Key::Back);
        EXPECT_FALSE(panel().controlsOpenFlag);
        EXPECT_TRUE(m().settingsOpenFlag);
    }
    std::string message() { return panel().message->text; }
    std::string boxText(Side side, ControlAction action, BindingSlot slot) {
        eng::GameObject* box = find(game::ControlsPanel::boxName(side, action, slot));
        return box ? box->findChild("text")->getComponent<eng::Label>()->text : "";
    }
    /// Back to the menu, then a two-player match with its buttons shown.
    void startTwoPlayers() {
        press(Key::Back);
        press(Key::Back);
        e.advanceSeconds(0.5);
        ASSERT_FALSE(m().settingsOpenFlag);
        ASSERT_TRUE(game::quickStart(e, "2p"));
        e.advanceSeconds(1.5);
        ASSERT_TRUE(m()._2players);
    }
    eng::Button* button(std::string_view name) {
        eng::GameObject* o = find(name);
        return o ? o->getComponent<eng::Button>() : nullptr;
    }
};

struct Remap {
    Side side;
    ControlAction action;
    Key newKey, oldKey;
    const char* button;          // of the two-player layout
    bool CarController2D::*flag; // null for a jump
    const char* message;
};
const Remap kRemaps[] = {
    {Side::Red, ControlAction::DriveLeft, Key::K, Key::Left, "twoPlayersRedLeftButton",
     &CarController2D::arac2_solbutonbasilimi, "RED DRIVE LEFT: K"},
    {Side::Red, ControlAction::Jump, Key::RightCtrl, Key::Up, "twoPlayersRedJumpButton", nullptr,
     "RED JUMP: RIGHT CTRL"},
    {Side::Blue, ControlAction::DriveRight, Key::M, Key::X, "twoPlayersBlueRightButton",
     &CarController2D::arac1_sagbutonbasilimi, "BLUE DRIVE RIGHT: M"},
};

} // namespace

TEST(ControlsPanel, ARemappedKeyDrivesAndTheDefaultNoLongerDoes) {
    for (const Remap& r : kRemaps) {
        SCOPED_TRACE(r.message);
        Launch l;
        l.openControls();
        l.rebind(r.side, r.action, BindingSlot::Key, r.newKey);
        EXPECT_FALSE(l.panel().listening());
        EXPECT_EQ(l.message(), r.message);
        EXPECT_EQ(l.boxText(r.side, r.action, BindingSlot::Key),
                  ControlBindings::keyLabel(r.newKey));
        EXPECT_EQ(
            l.e.prefs().getString(ControlBindings::prefKey(r.side, r.action, BindingSlot::Key)),
            eng::keyName(r.newKey));

        l.startTwoPlayers();
        eng::Button* button = l.button(r.button);
        ASSERT_NE(button, nullptr);
        auto* car =
            (r.side == Side::Red ? l.m().Car_2 : l.m().Car_1)->getComponent<CarController2D>();
        for (auto [key, drives] : {std::pair{r.newKey, true}, std::pair{r.oldKey, false}}) {
            l.e.input().pressKey(key);
            l.e.advanceFrames(2);
            EXPECT_EQ(button->isPressed(), drives) << eng::keyName(key);
            if (r.flag) {
                EXPECT_EQ(car->*r.flag, drives) << eng::keyName(key);
            }
            l.e.input().releaseKey(key);
            l.e.advanceFrames(2);
            EXPECT_FALSE(button->isPressed()) << eng::keyName(key);
        }
    }
}

TEST(ControlsPanel, ARemappedPadButtonHoldsItsSidesButton) {
    Launch l;
    l.openControls();
    l.rebind(Side::Blue, ControlAction::Jump, BindingSlot::Pad, Key::PadB);
    EXPECT_EQ(l.message(), "BLUE JUMP: PAD B");
    l.startTwoPlayers();
    // The second pad plays Blue.
    eng::Button* blueJump = l.button("twoPlayersBlueJumpButton");
    EXPECT_EQ(l.e.input().padButton(1, Key::PadB), blueJump);
    EXPECT_NE(l.e.input().padButton(1, Key::PadA), blueJump);
    EXPECT_EQ(l.e.input().padButton(0, Key::PadA), l.button("twoPlayersRedJumpButton"));
}

TEST(ControlsPanel, AClashOrAKeptKeyIsRefusedWithTheReasonOnThePanel) {
    struct Refusal {
        Side side;
        ControlAction action;
        BindingSlot slot;
        Key key;
        const char* message;
    } refusals[] = {
        {Side::Red, ControlAction::DriveLeft, BindingSlot::Key, Key::Z,
         "Z IS ALREADY BLUE DRIVE LEFT: TRY ANOTHER"},
        {Side::Blue, ControlAction::Jump, BindingSlot::Key, Key::Up,
         "UP IS ALREADY RED JUMP: TRY ANOTHER"},
        {Side::Blue, ControlAction::Jump, BindingSlot::Key, Key::Space,
         "SPACE IS KEPT FOR THE RED CAR'S TEST KEYS: TRY ANOTHER"},
        {Side::Red, ControlAction::Jump, BindingSlot::Key, Key::F1,
         "F1 IS KEPT FOR THE KEY HELP: TRY ANOTHER"},
        {Side::Red, ControlAction::DriveRight, BindingSlot::Key, Key::PadA,
         "PAD A IS A PAD BUTTON: TRY ANOTHER"},
        {Side::Red, ControlAction::Jump, BindingSlot::Pad, Key::PadLeft,
         "PAD LEFT IS ALREADY RED DRIVE LEFT: TRY ANOTHER"},
        {Side::Blue, ControlAction::DriveLeft, BindingSlot::Pad, Key::C,
         "C IS NO PAD BUTTON: TRY ANOTHER"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.message);
        Launch l;
        l.openControls();
        l.rebind(r.side, r.action, r.slot, r.key);
        EXPECT_EQ(l.message(), r.message);
        EXPECT_TRUE(l.panel().listening()) << "the box still waits for a key";
        EXPECT_EQ(l.panel().bindings(), ControlBindings::defaults());
        EXPECT_EQ(l.e.prefs().getString(ControlBindings::prefKey(r.side, r.action, r.slot)), "");
        l.backOutToTheSettings();
    }
}

// Each side's pad is its own: the same pad button may serve both sides.
TEST(ControlsPanel, SetPadsGoesThroughEverySlotAndPadsClashWithinASideOnly) {
    Launch l;
    l.openControls();
    l.click("controlsSetPadsButton");
    for (Key k : {Key::PadX, Key::PadY, Key::PadB, Key::PadX, Key::PadY, Key::PadB}) l.press(k);
    EXPECT_FALSE(l.panel().listening());
    for (Side side : {Side::Red, Side::Blue})
        EXPECT_EQ(l.boxText(side, ControlAction::Jump, BindingSlot::Pad), "PAD B");
}

TEST(ControlsPanel, BindingsSurviveARestartAndTheKeyHelpShowsThem) {
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("axle_controls_" + std::to_string(getpid()) + ".sqlite3"))
                                 .string();
    std::filesystem::remove(file);
    {
        Launch first(file);
        first.openControls();
        first.rebind(Side::Red, ControlAction::DriveLeft, BindingSlot::Key, Key::K);
        first.rebind(Side::Blue, ControlAction::Jump, BindingSlot::Pad, Key::PadB);
    }
    Launch second(file);
    EXPECT_EQ(second.panel().bindings().get(Side::Red, ControlAction::DriveLeft, BindingSlot::Key),
              Key::K);
    second.press(Key::F1);
    const std::string help =
        eng::stripMarkup(second.find("KeyHelpText")->getComponent<eng::Label>()->text);
    EXPECT_NE(help.find("left K (PadLeft)"), std::string::npos) << help;
    EXPECT_NE(help.find("jump C (PadB)"), std::string::npos) << help;
    second.press(Key::F1);
    second.openControls();
    EXPECT_EQ(second.boxText(Side::Red, ControlAction::DriveLeft, BindingSlot::Key), "K");
    second.startTwoPlayers();
    second.e.input().pressKey(Key::K);
    second.e.advanceFrames(2);
    EXPECT_TRUE(second.m().Car_2->getComponent<CarController2D>()->arac2_solbutonbasilimi);
    second.e.input().releaseKey(Key::K);
    std::filesystem::remove(file);
}

TEST(ControlsPanel, DefaultsPutEveryBindingBack) {
    Launch l;
    l.openControls();
    l.rebind(Side::Red, ControlAction::DriveLeft, BindingSlot::Key, Key::K);
    l.rebind(Side::Blue, ControlAction::Jump, BindingSlot::Pad, Key::PadY);
    l.click("controlsDefaultsButton");
    EXPECT_EQ(l.panel().bindings(), ControlBindings::defaults());
    EXPECT_EQ(ControlBindings::load(l.e.prefs()), ControlBindings::defaults());
    EXPECT_EQ(l.boxText(Side::Red, ControlAction::DriveLeft, BindingSlot::Key), "LEFT");
    EXPECT_EQ(l.message(), "EVERY KEY AND PAD BUTTON IS BACK TO ITS DEFAULT");
}

TEST(ControlsPanel, DamagedStoredBindingsBringTheDefaultsBackWithAMessage) {
    struct Damage {
        const char* key;
        const char* value;
    } damages[] = {
        {"controlsRedJumpKey", "Banana"},     // no key at all
        {"controlsRedJumpKey", "PadA"},       // a pad button in a key slot
        {"controlsBlueJumpPad", "Q"},         // a key in a pad slot
        {"controlsBlueDriveLeftKey", "Up"},   // Red's jump key too
        {"controlsRedDriveRightKey", "Back"}, // the back key
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(std::string(d.key) + " = " + d.value);
        Launch l("", [&](eng::Prefs& p) {
            p.setString("controlsRedDriveLeftKey", "K"); // a good value, lost with the rest
            p.setString(d.key, d.value);
        });
        EXPECT_EQ(l.panel().bindings(), ControlBindings::defaults());
        EXPECT_EQ(l.e.prefs().getString("controlsRedDriveLeftKey"), "Left") << "stored again";
        // The log names the first slot found wrong (a clash may be found at its partner).
        bool logged = false;
        for (const std::string& line : l.e.log().recent())
            logged |= line.starts_with("controls: the saved bindings were damaged (controls");
        EXPECT_TRUE(logged);
        l.openControls();
        EXPECT_EQ(l.message(), "THE SAVED CONTROLS WERE DAMAGED: THE DEFAULTS ARE BACK");
    }
}

// Without a pointer: 6 opens the panel from the settings, 1 asks for every key in turn, 3 puts
// the defaults back, the arrows and Enter ask for the framed box's key (the panel stays open),
// and the back key stops asking, then goes back to the settings.
TEST(ControlsPanel, KeysReachEveryButton) {
    Launch l;
    l.click(game::obj::kMenuSettingsButton);
    l.press(Key::Num6);
    l.e.advanceSeconds(0.15);
    ASSERT_TRUE(l.panel().controlsOpenFlag);
    l.press(Key::Num1);
    for (Key k : {Key::Q, Key::W, Key::E, Key::I, Key::O, Key::P}) l.press(k);
    EXPECT_FALSE(l.panel().listening());
    EXPECT_EQ(l.panel().bindings().get(Side::Blue, ControlAction::Jump, BindingSlot::Key), Key::P);
    l.press(Key::Num3);
    EXPECT_EQ(l.panel().bindings(), ControlBindings::defaults());
    l.press(Key::Down);
    l.press(Key::Enter);
    EXPECT_TRUE(l.panel().controlsOpenFlag);
    EXPECT_TRUE(l.panel().listening());
    l.backOutToTheSettings();
}

// A pad alone: the d-pad and A ask for the framed box's button like the arrows and Enter (A
// holds no button of its own that would leave the panel), and B holds BACK.
TEST(ControlsPanel, APadReachesTheBoxesAndBGoesBack) {
    Launch l;
    l.openControls();
    l.press(Key::PadDown);
    l.press(Key::PadA);
    EXPECT_TRUE(l.panel().controlsOpenFlag);
    EXPECT_TRUE(l.panel().listening());
    l.press(Key::Back);
    eng::Button* back = l.button("controlsBackButton");
    EXPECT_EQ(l.e.input().padButton(0, Key::PadB), back);
    EXPECT_NE(l.e.input().padButton(0, Key::PadA), back);
}
