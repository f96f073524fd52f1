// The one-button layouts on the whole match scene: a person with one button drives toward the
// other goal while holding it, jumps with each press (in the air, the double jump) and can
// score, with the keys and the on-screen button alike.

#include "match/pref_keys.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/widgets.h"
#include "tests/match/play_fixture.h"
#include "vehicles/car_controller_2d.h"

#include <gtest/gtest.h>

using game::CarController2D;
using matchtest::PlayScene;
namespace keys = game::keys;

namespace {

void oneButtonLaunch(eng::Prefs& p) {
    p.setInt(keys::firstStartStatus, 1);
    p.setInt(keys::twoButtonsToggleStatus, 1);
}

CarController2D& car(PlayScene& s, std::string_view name) {
    return *s.find(name)->getComponent<CarController2D>();
}

/// Puts the ball and the other car behind the driven car, out of its way.
void clearTheWay(PlayScene& s, CarController2D& driven) {
    bool red = driven.gameObject().name() == "RaceCar_2";
    float behind = red ? 26.0f : -26.0f;
    s.putBallAt({behind, 2, 0});
    eng::GameObject& other = *(red ? s.m().Car_1 : s.m().Car_2);
    other.setPosition({behind, -3, 0});
}

/// Runs frames until the car stands on its wheels with both jumps ready.
void settle(PlayScene& s, CarController2D& c) {
    for (int i = 0; i < 300 && !(c.canJump && c.canJump2); ++i) s.e.advanceFrames(1);
    ASSERT_TRUE(c.canJump && c.canJump2);
}

} // namespace

TEST(OneButton, HeldDrivesTowardTheOtherGoalAndEachPressJumps) {
    // The person's button in a one-player match, each side's button in a two-player one; the
    // key pressed is the side's drive key toward the other goal.
    struct Case {
        const char* mode;
        const char* car;
        eng::Key key;
        float towardOtherGoal; // the sign of x travel toward the opponent's goal
    } cases[] = {
        {"1p", "RaceCar_2", eng::Key::Left, -1},
        {"2p", "RaceCar_2", eng::Key::Left, -1},
        {"2p", "RaceCar_1", eng::Key::X, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.car);
        PlayScene s(c.mode, oneButtonLaunch);
        ASSERT_TRUE(s.m().oneButtonMode);
        CarController2D& driven = car(s, c.car);
        settle(s, driven);
        clearTheWay(s, driven);
        float x0 = driven.gameObject().position().x;

        s.e.input().pressKey(c.key);
        s.e.advanceFrames(1);
        EXPECT_FALSE(driven.canJump) << "the press jumps";
        EXPECT_TRUE(driven.canJump2);
        s.e.advanceSeconds(2);
        float travel = (driven.gameObject().position().x - x0) * c.towardOtherGoal;
        EXPECT_GT(travel, 3.0f) << "held, the car drives toward the other goal";

        s.e.input().releaseKey(c.key);
        s.e.advanceFrames(1);
        EXPECT_FALSE(driven.arac1_sagbutonbasilimi || driven.arac1_solbutonbasilimi ||
                     driven.arac2_sagbutonbasilimi || driven.arac2_solbutonbasilimi)
            << "let go, it stops driving";
        s.e.input().pressKey(c.key);
        s.e.advanceFrames(1);
        EXPECT_FALSE(driven.canJump2) << "a press in the air is the double jump";
        s.e.input().releaseKey(c.key);
    }
}

TEST(OneButton, TheOnScreenButtonDrivesAndJumpsLikeItsKey) {
    PlayScene s("1p", oneButtonLaunch);
    CarController2D& red = car(s, "RaceCar_2");
    settle(s, red);
    clearTheWay(s, red);
    eng::GameObject* button = s.find("oneplayerOneButton");
    ASSERT_NE(button, nullptr) << "the one-button layout is shown";
    float x0 = red.gameObject().position().x;
    s.e.input().pointerDown(1, button->position().xy());
    s.e.advanceSeconds(2);
    EXPECT_FALSE(red.canJump);
    EXPECT_LT(red.gameObject().position().x, x0 - 3.0f);
    s.e.input().pointerUp(1, button->position().xy());
    s.e.advanceFrames(1);
    EXPECT_FALSE(red.arac2_solbutonbasilimi);
}

TEST(OneButton, APlayerWithOneButtonScores) {
    PlayScene s("1p", oneButtonLaunch);
    CarController2D& red = car(s, "RaceCar_2");
    settle(s, red);
    // The ball rolls in front of the person's car, the computer's car far behind them.
    s.m().Car_1->setPosition({22, -3, 0});
    red.gameObject().setPosition({-17, -3, 0});
    s.putBallAt({-22, -2, 0});
    s.e.input().pressKey(eng::Key::Left);
    for (int i = 0; i < 600 && s.m().redTeamScore == 0; ++i) s.e.advanceFrames(1);
    s.e.input().releaseKey(eng::Key::Left);
    EXPECT_EQ(s.m().redTeamScore, 1);
}
