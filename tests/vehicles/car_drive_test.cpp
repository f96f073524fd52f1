// The car's physics step and the per-frame items that feed it: which flags drive it, braking,
// in-air rotation, the speed caps and the air steering push.

#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "tests/vehicles/car_rig.h"
#include "vehicles/wheel_2d.h"

#include <cmath>

namespace {

using cartest::CarRig;
using game::Side;

/// Sets the car's own right / left flags, by the side it was spawned for.
void hold(game::CarController2D& c, Side side, bool right, bool left) {
    (side == Side::Blue ? c.arac1_sagbutonbasilimi : c.arac2_sagbutonbasilimi) = right;
    (side == Side::Blue ? c.arac1_solbutonbasilimi : c.arac2_solbutonbasilimi) = left;
}

struct FlagCase {
    const char* name;
    Side side;
    bool right, left;
    // The test multiplies the speed by this sign, so -5 with direction -1 becomes 5 and one lower
    // limit serves both ways.
    int direction; // sign of the x velocity after driving: +1, -1 or 0
};

class CarDriveFlags : public testing::TestWithParam<FlagCase> {};

// The car starts from the middle of the field so that it has room on both sides during the 0.6 s
// of driving.
TEST_P(CarDriveFlags, DriveTheCarTheWayTheyMean) {
    const FlagCase& p = GetParam();
    CarRig rig;
    const eng::Vec3 centre{0, -3, 0};
    eng::GameObject& car = rig.spawn(p.side, 0, &centre);
    rig.settle();
    hold(CarRig::ctl(car), p.side, p.right, p.left);
    rig.seconds(0.6);
    const float vx = CarRig::body(car).velocity().x;
    if (p.direction == 0)
        EXPECT_NEAR(vx, 0, 0.2f);
    else
        EXPECT_GT(vx * p.direction, 3) << vx;
}

// Holding both flags is not neutral: left wins for either car.
const FlagCase kFlagCases[] = {
    {"BlueRight", Side::Blue, true, false, +1},        {"BlueLeft", Side::Blue, false, true, -1},
    {"BlueBothDriveLeft", Side::Blue, true, true, -1}, {"BlueNone", Side::Blue, false, false, 0},
    {"RedRight", Side::Red, true, false, +1},          {"RedLeft", Side::Red, false, true, -1},
    {"RedBothDriveLeft", Side::Red, true, true, -1},   {"RedNone", Side::Red, false, false, 0},
};

INSTANTIATE_TEST_SUITE_P(CarFlags, CarDriveFlags, testing::ValuesIn(kFlagCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The object's name decides which pair of flags counts. First the Blue car must ignore the Red
// pair, then a car renamed to neither side must ignore the pair it obeyed before, and its engine
// acceleration must be zero.
TEST(CarDrive, ObeysOnlyThePairOfItsOwnName) {
    CarRig rig;
    const eng::Vec3 centre{0, -3, 0};
    eng::GameObject& car = rig.spawn(Side::Blue, 0, &centre);
    game::CarController2D& c = CarRig::ctl(car);
    rig.settle();
    c.arac2_sagbutonbasilimi = true; // the Red pair: not this car's
    rig.seconds(0.6);
    EXPECT_NEAR(CarRig::body(car).velocity().x, 0, 0.2f);
    c.arac2_sagbutonbasilimi = false;
    // The rename comes while the car is running, so the name has to be looked at during driving
    // and not just once at the start.
    car.setName("SomeOtherCar");
    c.arac1_sagbutonbasilimi = true;
    rig.seconds(0.6);
    EXPECT_NEAR(CarRig::body(car).velocity().x, 0, 0.2f);
    EXPECT_FLOAT_EQ(c.CurrentEngineAcceleration, 0);
}

TEST(CarDrive, DisabledCarIgnoresItsFlags) {
    CarRig rig;
    eng::GameObject& car = rig.spawn(Side::Red);
    game::CarController2D& c = CarRig::ctl(car);
    rig.settle();
    // This is the controller's own field and not the component switch setEnabled. The flag is
    // raised afterwards, so a car that still listened would drive off.
    c.Enabled = false;
    c.arac2_solbutonbasilimi = true;
    rig.seconds(0.6);
    EXPECT_NEAR(CarRig::body(car).velocity().x, 0, 0.2f);
}

/// Speed after coasting 0.4 s from a run-up, with or without the idle brake.
float coastedSpeed(bool idleBrake) {
    // A new rig is built for each call, so both runs have the same run-up of one second and differ
    // only in the brake.
    CarRig rig;
    eng::GameObject& car = rig.spawn(Side::Blue);
    game::CarController2D& c = CarRig::ctl(car);
    rig.settle();
    c.arac1_sagbutonbasilimi = true;
    rig.seconds(1.0);
    c.arac1_sagbutonbasilimi = false;
    // The brake is set in the same moment as the flag is released, since it acts while no
    // direction is held.
    c.autoBrakeHmm = idleBrake;
    rig.seconds(0.4);
    return std::fabs(CarRig::body(car).velocity().x);
}

TEST(CarDrive, IdleBrakeStopsACoastingCar) {
    const float coasting = coastedSpeed(false);
    const float braked = coastedSpeed(true);
    // The coasting run shows that the car still has speed after 0.4 s without the brake. Without
    // it, a car that had not moved at all would pass as braked.
    EXPECT_GT(coasting, 4);
    EXPECT_LT(braked, 1);
}

// If a step left a wheel with a changed mass, the next step would start from the wrong value and
// the handling would drift. The idle brake is on with no direction held, so the braking path is
// the one tested.
TEST(CarDrive, WheelMassesAreBackToDefaultAfterEveryStep) {
    CarRig rig;
    eng::GameObject& car = rig.spawn(Side::Blue);
    game::CarController2D& c = CarRig::ctl(car);
    rig.settle();
    c.autoBrakeHmm = true;
    rig.seconds(0.3);
    EXPECT_FLOAT_EQ(c.FrontWheel.body->mass(), c.FrontWheel.DefaultMass);
    EXPECT_FLOAT_EQ(c.BackWheel.body->mass(), c.BackWheel.DefaultMass);
    // This rules out that both masses are zero and therefore merely look equal.
    EXPECT_GT(c.FrontWheel.DefaultMass, 0);
}

struct AxleCase {
    const char* name;
    game::CarController2D::DriveTyp type;
    float front, back; // stored force in the air, in units of the wheel's own rolling speed
};

class CarDriveAxles : public testing::TestWithParam<AxleCase> {};

// The car gets its wheels spinning on the ground and then jumps with the flag still held. In the
// air the spin of the driven wheels is stored as force, and a wheel that is not driven must store
// nothing.
TEST_P(CarDriveAxles, StoreTheSpinOfTheDrivenWheelsInTheAir) {
    CarRig rig;
    eng::GameObject& car = rig.spawn(Side::Blue);
    game::CarController2D& c = CarRig::ctl(car);
    c.DriveType = GetParam().type;
    rig.settle();
    c.arac1_sagbutonbasilimi = true;
    rig.seconds(0.5);
    rig.buttons->twoplayersBlue_twobuttonsjump();
    rig.seconds(0.3);
    ASSERT_FALSE(c.anyWheelGrounded());
    // The tolerance is 5 percent of the two wheel torques together. It cannot be taken from the
    // expected value, which is 0 for the wheel that is not driven.
    const float tolerance =
        0.05f * std::fabs(c.FrontWheel.CurWheelTorque + c.BackWheel.CurWheelTorque);
    // With Back the front wheel is expected to store 0 and the back wheel 1 times its own torque;
    // with All, either wheel stores twice its own.
    EXPECT_NEAR(c.FrontWheel.WheelStoredForce, GetParam().front * c.FrontWheel.CurWheelTorque,
                tolerance);
    EXPECT_NEAR(c.BackWheel.WheelStoredForce, GetParam().back * c.BackWheel.CurWheelTorque,
                tolerance);
    // If the wheels did not spin, all the products above would be zero and match; this makes sure
    // that there is something to store.
    EXPECT_GT(c.FrontWheel.WheelStoredForce + c.BackWheel.WheelStoredForce, 1)
        << "the driven wheels spin toward +x";
}

INSTANTIATE_TEST_SUITE_P(
    CarDriveTypes, CarDriveAxles,
    testing::Values(AxleCase{"Front", game::CarController2D::DriveTyp::FrontWheelDrive, 1, 0},
                    AxleCase{"Back", game::CarController2D::DriveTyp::BackWheelDrive, 0, 1},
                    AxleCase{"All", game::CarController2D::DriveTyp::AllWheelDrive, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- In-air rotation -------------------------------------------------------------------

TEST(CarAirRotation, NeedsHalfASecondAirborneAfterTheFirstGroundContact) {
    CarRig rig;
    eng::GameObject& car = rig.spawn(Side::Red);
    game::CarController2D& c = CarRig::ctl(car);
    rig.settle();
    ASSERT_TRUE(c.carFirstHitGround);
    c.arac2_sagbutonbasilimi = true;
    rig.buttons->twoplayersRed_twobuttonsjump();
    // The value -1 means not yet airborne. The time is taken from the first frame without wheel
    // contact and not from the jump call, because the wheels may need a moment to leave the
    // ground.
    double airborneSince = -1;
    bool sawGate = false;
    for (int f = 0; f < 90; ++f) {
        rig.e.advanceFrames(1);
        const double now = rig.e.time().time();
        if (airborneSince < 0 && !c.anyWheelGrounded()) airborneSince = now;
        if (airborneSince < 0) continue;
        const double up = now - airborneSince;
        if (up < 0.5) {
            EXPECT_FALSE(c.canAngleOnAir) << up;
            // The jump itself may turn the car a little, so a slow spin is allowed while the
            // rotation input is still shut off.
            EXPECT_GT(CarRig::body(car).angularVelocity(), -60) << up;
        }
        // The gap from 0.5 to 0.56 s is left unchecked, as frames and physics steps do not fall
        // exactly on the half second. After 0.7 s nothing is asserted about the gate, since the
        // car may be near the ground again.
        if (up > 0.56 && up < 0.7) {
            EXPECT_TRUE(c.canAngleOnAir) << up;
            sawGate = true;
        }
    }
    // The checks inside the loop are conditional, so this proves that the open window was reached
    // at all.
    EXPECT_TRUE(sawGate);
    EXPECT_LT(CarRig::body(car).angularVelocity(), -100) << "right input spins clockwise";
}

// The right flag is held for 60 frames, one second and so twice the time needed in the air. Only
// the missing first ground contact can keep the rotation input off.
TEST(CarAirRotation, NeverBeforeTheFirstGroundContact) {
    CarRig rig;
    const eng::Vec3 high{0, 12, 0};
    eng::GameObject& car = rig.spawn(Side::Red, 0, &high);
    game::CarController2D& c = CarRig::ctl(car);
    c.arac2_sagbutonbasilimi = true;
    for (int f = 0; f < 60; ++f) {
        rig.e.advanceFrames(1);
        // A car that had already landed would make the remaining checks meaningless, so the test
        // stops at once.
        ASSERT_FALSE(c.carFirstHitGround);
        EXPECT_FALSE(c.canAngleOnAir);
        EXPECT_GT(CarRig::body(car).angularVelocity(), -60);
    }
}

TEST(CarAirRotation, SpinCapFollowsContact) {
    CarRig rig;
    eng::GameObject& car = rig.spawn(Side::Blue);
    game::CarController2D& c = CarRig::ctl(car);
    rig.settle();
    EXPECT_FLOAT_EQ(c.AngularControlSettings.AngularVelocityForce, 250);
    rig.buttons->twoplayersBlue_twobuttonsjump();
    rig.seconds(0.3);
    ASSERT_FALSE(c.anyWheelGrounded());
    // The car rewrites this limit itself as contact changes: 250 with wheels on the ground, 170 in
    // the air. A value set from outside would not last.
    EXPECT_FLOAT_EQ(c.AngularControlSettings.AngularVelocityForce, 170);
}

// ---- Speed caps --------------------------------------------------------------------------

struct CapCase {
    eng::Vec2 set, after;
};

class CarSpeedCap : public testing::TestWithParam<CapCase> {};

TEST_P(CarSpeedCap, AppliesAfterAFrame) {
    // Frozen (kinematic), the car keeps the velocity it is given until the frame caps it.
    CarRig rig;
    const eng::Vec3 high{0, 6, 0};
    eng::GameObject& car = rig.spawn(Side::Blue, 0, &high);
    rig.e.advanceFrames(1);
    // The freeze sets the velocity to zero, so it has to come before setVelocity. Gravity does not
    // act on a kinematic body, so what changes the speed in the next frame is the cap.
    CarRig::ctl(car).freezePlayer();
    eng::Rigidbody2D& rb = CarRig::body(car);
    rb.setVelocity(GetParam().set);
    rig.e.advanceFrames(1);
    EXPECT_FLOAT_EQ(rb.velocity().x, GetParam().after.x);
    EXPECT_FLOAT_EQ(rb.velocity().y, GetParam().after.y);
}

// Sideways speed is cut to 13.75 in both directions and rising speed to 15, while falling is not
// limited: -40 stays -40. The pair 10 and 14 lies under both caps and must come through unchanged.
INSTANTIATE_TEST_SUITE_P(CarVelocities, CarSpeedCap,
                         testing::Values(CapCase{{30, 20}, {13.75f, 15}},
                                         CapCase{{-30, 16}, {-13.75f, 15}},
                                         CapCase{{10, 14}, {10, 14}},
                                         CapCase{{-20, -40}, {-13.75f, -40}}));

// ---- Air steering push -------------------------------------------------------------------

struct PushCase {
    const char* name;
    float height;
    bool grounded, right, left;
    eng::Vec2 expected; // x = NaN: the previous force is kept
};

class CarAirPush : public testing::TestWithParam<PushCase> {};

TEST_P(CarAirPush, ActsOnlyHighUpWithOneDirectionHeld) {
    const PushCase& p = GetParam();
    CarRig rig;
    const eng::Vec3 at{0, p.height, 0};
    eng::GameObject& car = rig.spawn(Side::Blue, 0, &at);
    game::CarController2D& c = CarRig::ctl(car);
    rig.e.advanceFrames(1);
    c.freezePlayer(); // hangs in the air, touching nothing
    rig.e.advanceFrames(1);
    auto& push = *car.getComponent<eng::ConstantForce2D>();
    // The value 40 is neither 0 nor 87.5, so a push that was kept can be told from one that was
    // stopped or newly set.
    const eng::Vec2 before{40, 0};
    push.setForce(before);
    // The expected 87.5 belongs to this engine level.
    c.engineLevel = 0.5f;
    // The frozen car touches nothing, so the wheel flag is written by hand, and all inputs are set
    // before the one frame that reads them.
    c.FrontWheel.IsGrounded = p.grounded;
    hold(c, Side::Blue, p.right, p.left);
    rig.e.advanceFrames(1);
    // NaN is unequal even to itself, so the marker has to be found with isnan and not by
    // comparing.
    const eng::Vec2 want = std::isnan(p.expected.x) ? before : p.expected;
    EXPECT_FLOAT_EQ(push.force().x, want.x);
    EXPECT_FLOAT_EQ(push.force().y, want.y);
}

// The rows differ from RightHighUp or LeftHighUp in one condition at a time. The height line lies
// somewhere between -3.6, where the push stops, and 0, where it acts.
const PushCase kPushCases[] = {
    {"RightHighUp", 0, false, true, false, {87.5f, 0}},
    {"LeftHighUp", 0, false, false, true, {-87.5f, 0}},
    {"BothKeepThePreviousPush", 0, false, true, true, {NAN, 0}},
    {"NoneStops", 0, false, false, false, {0, 0}},
    {"GroundedWheelStops", 0, true, true, false, {0, 0}},
    {"BelowTheLineStops", -3.6f, false, true, false, {0, 0}},
};

INSTANTIATE_TEST_SUITE_P(CarCases, CarAirPush, testing::ValuesIn(kPushCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Keyboard test controls --------------------------------------------------------------

struct KeyCase {
    bool onePlayer, twoPlayers;
    bool steers;
};

class CarKeyboard : public testing::TestWithParam<KeyCase> {};

// The D key raises the Red car's right flag in matches with one or two people. With neither mode
// set the key must do nothing, so that it does not get in the way of the computer driver.
TEST_P(CarKeyboard, SteersTheRedCarOnlyInPeopleMatches) {
    CarRig rig;
    eng::GameObject& car = rig.spawn(Side::Red);
    game::CarController2D& c = CarRig::ctl(car);
    rig.settle();
    rig.main->_1player = GetParam().onePlayer;
    rig.main->_2players = GetParam().twoPlayers;
    rig.e.input().pressKey(eng::Key::D);
    rig.e.frame(eng::Time::kFixedStep); // exactly one physics step sees the key go down
    EXPECT_EQ(c.arac2_sagbutonbasilimi, GetParam().steers);
    EXPECT_FALSE(c.arac2_solbutonbasilimi);
}

INSTANTIATE_TEST_SUITE_P(CarModes, CarKeyboard,
                         testing::Values(KeyCase{true, false, true}, KeyCase{false, true, true},
                                         KeyCase{false, false, false}));

} // namespace
