// The two jumps of a car and their refill, pressed through the button panel's Red jump
// handler, and the jump button's look.

#include "platform/ui/widgets.h"
#include "tests/vehicles/car_rig.h"

namespace {

using cartest::CarRig;
using game::Side;

// Plays scripted presses, waits and landings against a car's jump flags, and checks when spent
// jumps come back. A press uses up canJump first and then canJump2, and the first press also
// starts a wait of about one second that ends by setting canResetJump. Once that is set, a frame
// with both wheel flags on and canJump spent restores both jumps and clears it. The remaining
// tests set the flags by hand, destroy the car during the wait, and follow the jump button's
// sprite and touch state through the same flags.
enum class Act { Press, Wait, WaitLanded, ResetJump };

// Only Wait reads seconds; the other steps still pass 0, because the flags after it are filled in
// by position.
struct JumpStep {
    Act act;
    double seconds = 0;
    // Flags expected after the step.
    bool canJump, canJump2, canResetJump;
};

struct JumpCase {
    // Becomes the suffix of the test name, so it must be unique in the table and hold no spaces.
    const char* name;
    std::vector<JumpStep> steps;
};

class CarJump : public testing::TestWithParam<JumpCase> {};

TEST_P(CarJump, FollowsTheStateMachine) {
    CarRig rig;
    eng::GameObject& car = rig.spawn(Side::Red);
    rig.settle();
    game::CarController2D& c = CarRig::ctl(car);
    // Every sequence in the table counts from this state: both jumps ready and no refill armed.
    ASSERT_TRUE(c.canJump && c.canJump2 && !c.canResetJump);
    int i = 0;
    for (const JumpStep& s : GetParam().steps) {
        switch (s.act) {
        case Act::Press:
            rig.buttons->twoplayersRed_twobuttonsjump();
            break;
        case Act::Wait:
            rig.seconds(s.seconds);
            break;
        case Act::WaitLanded:
            // Gives up after 600 frames, so a car that never lands fails the flag checks below
            // instead of hanging the test.
            for (int f = 0; f < 600 && !(c.ontekeryerdemi && c.arkatekeryerdemi); ++f)
                rig.e.advanceFrames(1);
            // One more frame with both wheel flags already set, so that the controller can act on
            // them before the flags are compared.
            rig.e.advanceFrames(1);
            break;
        case Act::ResetJump:
            c.resetJump();
            break;
        }
        EXPECT_EQ(c.canJump, s.canJump) << "step " << i;
        EXPECT_EQ(c.canJump2, s.canJump2) << "step " << i;
        EXPECT_EQ(c.canResetJump, s.canResetJump) << "step " << i;
        ++i;
    }
}

// The 0.9 and 1.1 second marks bracket the one-second arming delay. In the last sequence resetJump
// does not cancel the wait begun by the first press: 1.1 seconds later canResetJump turns true
// although both jumps are already there, and it stays set because nothing is spent.
const JumpCase kJumpCases[] = {
    {"ThreePressesJumpTwiceThenNothing",
     {{Act::Press, 0, false, true, false},
      {Act::Wait, 0.1, false, true, false},
      {Act::Press, 0, false, false, false},
      {Act::Press, 0, false, false, false}}},
    {"FirstJumpArmsTheRefillAfterOneSecondAndLandingRefills",
     {{Act::Press, 0, false, true, false},
      {Act::Wait, 0.9, false, true, false},
      {Act::Wait, 0.2, false, true, true},
      {Act::WaitLanded, 0, true, true, false}}},
    {"ArmedWithOneLeftStillDoubleJumps",
     {{Act::Press, 0, false, true, false},
      {Act::Wait, 1.1, false, true, true},
      {Act::Press, 0, false, false, true},
      {Act::WaitLanded, 0, true, true, false}}},
    {"BothSpentStayInTheAirUntilLanding",
     {{Act::Press, 0, false, true, false},
      {Act::Wait, 0.3, false, true, false},
      {Act::Press, 0, false, false, false},
      {Act::Wait, 1.0, false, false, true},
      {Act::WaitLanded, 0, true, true, false}}},
    {"ResetJumpRefillsAtOnce",
     {{Act::Press, 0, false, true, false},
      {Act::Press, 0, false, false, false},
      {Act::ResetJump, 0, true, true, false},
      {Act::Wait, 1.1, true, true, true}}},
};

INSTANTIATE_TEST_SUITE_P(CarSequences, CarJump, testing::ValuesIn(kJumpCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefillCase {
    bool armed, front, back, canJump;
    bool refilled;
};

class CarJumpRefill : public testing::TestWithParam<RefillCase> {};

TEST_P(CarJumpRefill, NeedsTheArmedRefillAndBothWheelFlags) {
    // A frozen car in mid-air touches nothing, so the test owns the wheel flags.
    CarRig rig;
    const eng::Vec3 high{0, 6, 0};
    eng::GameObject& car = rig.spawn(Side::Blue, 0, &high);
    game::CarController2D& c = CarRig::ctl(car);
    rig.e.advanceFrames(1);
    // The freeze has to come before the flags are written, and the single frame after them is the
    // one under test.
    c.freezePlayer();
    rig.e.advanceFrames(2);
    const RefillCase& p = GetParam();
    c.canResetJump = p.armed;
    c.ontekeryerdemi = p.front;
    c.arkatekeryerdemi = p.back;
    c.canJump = p.canJump;
    c.canJump2 = false;
    rig.e.advanceFrames(1);
    // In the last case canJump is true from the start, so canJump2 staying false is what shows
    // that no refill took place.
    EXPECT_EQ(c.canJump && c.canJump2, p.refilled);
    // A refill uses up the arming; an armed car that was not refilled stays armed for a later
    // frame.
    EXPECT_EQ(c.canResetJump, p.armed && !p.refilled);
}

INSTANTIATE_TEST_SUITE_P(CarFlags, CarJumpRefill,
                         testing::Values(RefillCase{true, true, true, false, true},
                                         RefillCase{true, true, false, false, false},
                                         RefillCase{true, false, true, false, false},
                                         RefillCase{false, true, true, false, false},
                                         RefillCase{true, true, true, true, false}));

TEST(CarJumpRoutine, EndsSafelyWhenTheCarIsGoneBeforeTheWait) {
    CarRig rig;
    eng::GameObject& car = rig.spawn(Side::Red);
    rig.settle();
    rig.buttons->twoplayersRed_twobuttonsjump();
    // The press has started the one-second wait, and the 1.5 seconds below run past its end with
    // the car already destroyed. From here the car is looked up by name, not through the
    // reference.
    rig.e.scene().destroy(&car);
    rig.seconds(1.5);
    EXPECT_FALSE(rig.e.scene().find("RaceCar_2"));
}

TEST(CarJumpButton, ShowsSpentOnlyWhenBothJumpsAreUsed) {
    CarRig rig;
    auto& button = rig.e.scene().create("jumpButton");
    auto& touch = button.addComponent<eng::Button>();
    auto& picture = button.addComponent<eng::UiSprite>();
    // A placeholder, so that the sprite checked after settling must have been set by the
    // controller.
    picture.sprite = "none";
    eng::GameObject& car = rig.spawn(Side::Red);
    game::CarController2D& c = CarRig::ctl(car);
    c.thisJumpButton = &button;
    rig.settle();
    EXPECT_EQ(picture.sprite, "ButonKirmizi");
    EXPECT_TRUE(touch.interactable);

    rig.buttons->twoplayersRed_twobuttonsjump();
    // With canJump spent and canJump2 left, the controller sets neither look, so this marker has
    // to survive the frames.
    picture.sprite = "mixed";
    rig.e.advanceFrames(2);
    EXPECT_EQ(picture.sprite, "mixed") << "one jump left leaves the button alone";

    rig.buttons->twoplayersRed_twobuttonsjump();
    rig.e.advanceFrames(1);
    EXPECT_EQ(picture.sprite, "ButonKirmiziBasili");
    EXPECT_FALSE(touch.interactable);

    // Brings both jumps back without a landing, so the next frame alone must restore the sprite
    // and the touch.
    c.resetJump();
    rig.e.advanceFrames(1);
    EXPECT_EQ(picture.sprite, "ButonKirmizi");
    EXPECT_TRUE(touch.interactable);
}

TEST(CarJumpButton, BlueCarShowsTheBlueSprites) {
    CarRig rig;
    auto& button = rig.e.scene().create("jumpButton");
    auto& touch = button.addComponent<eng::Button>();
    auto& picture = button.addComponent<eng::UiSprite>();
    eng::GameObject& car = rig.spawn(Side::Blue);
    game::CarController2D& c = CarRig::ctl(car);
    c.thisJumpButton = &button;
    rig.e.advanceFrames(1);
    EXPECT_EQ(picture.sprite, "ButonMavi");
    // Written directly, since the handler pressed in the other tests is Red's; the look follows
    // the flags, not the press.
    c.canJump = c.canJump2 = false;
    rig.e.advanceFrames(1);
    EXPECT_EQ(picture.sprite, "ButonMaviBasili");
    EXPECT_FALSE(touch.interactable);
}

} // namespace
