// What the wheels and the body report when they touch things, the car-against-car push with
// its crash sounds, the short cooldowns and the freeze.

#include "platform/core/script.h"
#include "platform/physics/collider.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics_types.h"
#include "platform/tweens/tweens.h"
#include "tests/vehicles/car_rig.h"
#include "vehicles/check_on_gorund.h"
#include "vehicles/wheel_2d.h"

#include <cmath>

namespace {

using cartest::CarRig;
using game::Side;

/// Counts the stays its object gets from one collider.
class StayProbe : public eng::Script {
  public:
    const eng::Collider2D* watched = nullptr;
    int stays = 0;

  protected:
    // The comparison adds 1 for the watched collider and 0 for others, so contacts with the ground
    // or another car do not count.
    void onCollisionStay(const eng::Collision2D& c) override { stays += c.collider == watched; }
};

// The car starts at y = 8 and is checked for 25 frames, less than half a second, so that it is
// still falling and its own body is what the wheels can touch. A wheel that took this for ground
// would allow driving in mid-air.
TEST(CarWheelContact, TouchingOnlyItsOwnBodyIsNotGrounded) {
    CarRig rig;
    const eng::Vec3 high{0, 8, 0};
    eng::GameObject& car = rig.spawn(Side::Blue, 0, &high);
    car.setLayerRecursive(0); // now wheels and body of this car collide
    game::CarController2D& c = CarRig::ctl(car);
    auto& probe = c.FrontWheelObj->addComponent<StayProbe>();
    probe.watched = car.getComponent<eng::PolygonCollider2D>();
    for (int f = 0; f < 25; ++f) {
        rig.e.advanceFrames(1);
        EXPECT_FALSE(c.FrontWheel.IsGrounded);
        EXPECT_FALSE(c.ontekeryerdemi);
        EXPECT_FALSE(c.IsGrounded) << "its own wheels do not ground the body";
    }
    // Without this count the checks above would also pass if the layer change had no effect and
    // nothing had touched.
    EXPECT_GT(probe.stays, 0) << "the wheel really touched its own body";
}

TEST(CarWheelContact, GroundGivesTheSurfaceDirection) {
    CarRig rig;
    eng::GameObject& car = rig.spawn(Side::Red);
    rig.settle();
    const game::CarController2D& c = CarRig::ctl(car);
    for (const auto* w : {&c.FrontWheel, &c.BackWheel}) {
        EXPECT_TRUE(w->IsGrounded);
        // On level ground the direction along the surface is (1, 0). It points toward +x for the
        // Red car too, although that car faces the other way.
        EXPECT_NEAR(w->VectorForce.x, 1, 1e-3f);
        EXPECT_NEAR(w->VectorForce.y, 0, 1e-3f);
    }
}

TEST(CarWheelContact, LeavingTheGroundClearsTheWheel) {
    CarRig rig;
    eng::GameObject& car = rig.spawn(Side::Red);
    game::CarController2D& c = CarRig::ctl(car);
    rig.settle();
    rig.buttons->twoplayersRed_twobuttonsjump();
    rig.seconds(0.3);
    for (const auto* w : {&c.FrontWheel, &c.BackWheel}) {
        EXPECT_FALSE(w->IsGrounded);
        // The comparison is exact because the vector is reset on leaving the ground and not worked
        // out from a contact.
        EXPECT_EQ(w->VectorForce, eng::Vec2(0, 0));
    }
    EXPECT_FALSE(c.ontekeryerdemi || c.arkatekeryerdemi);
}

TEST(CarBodyContact, RoofOnTheGroundGroundsTheBody) {
    CarRig rig;
    eng::GameObject& car = rig.spawn(Side::Blue);
    // Upside down, the car lands on its body, so this flag is set by the body's own contact, apart
    // from the IsGrounded of the two wheels.
    car.setRotation(180);
    game::CarController2D& c = CarRig::ctl(car);
    rig.settle();
    EXPECT_TRUE(c.IsGrounded);
}

// ---- Car against car ----------------------------------------------------------------------

struct MeetCase {
    const char* name;
    float blueX, redX;
    bool pushed;
};

class CarMeeting : public testing::TestWithParam<MeetCase> {};

// Both cases bring the cars together from eight units apart and expect the crash sound. The push
// and its particle depend on the order along x, so they are expected when Blue is on the left and
// must be absent when the sides are swapped.
TEST_P(CarMeeting, CrashesAlwaysAndPushesOnlyBlueLeftOfRed) {
    const MeetCase& p = GetParam();
    CarRig rig;
    const eng::Vec3 blueAt{p.blueX, -3, 0}, redAt{p.redX, -3, 0};
    eng::GameObject& blue = rig.spawn(Side::Blue, 0, &blueAt);
    eng::GameObject& red = rig.spawn(Side::Red, 0, &redAt);
    rig.settle();
    // Landing can play a crash of its own, so the record is emptied once the cars stand still;
    // what is counted below comes from the meeting.
    rig.device->clearPlays();
    // Drive them at each other.
    const bool blueGoesRight = p.blueX < p.redX;
    // The flags steer the cars toward each other in both cases. With Blue at 4 and Red at -4,
    // blueGoesRight is false, so Blue holds left and Red holds right.
    CarRig::ctl(blue).arac1_sagbutonbasilimi = blueGoesRight;
    CarRig::ctl(blue).arac1_solbutonbasilimi = !blueGoesRight;
    CarRig::ctl(red).arac2_solbutonbasilimi = blueGoesRight;
    CarRig::ctl(red).arac2_sagbutonbasilimi = !blueGoesRight;
    bool particleShown = false;
    float fastestBlue = 0;
    for (int f = 0; f < 150; ++f) {
        rig.e.advanceFrames(1);
        // The particle is looked at after each frame and remembered, since a look at the end would
        // miss one that had been hidden again.
        particleShown |= rig.main->carCrashParticle->activeSelf();
        fastestBlue = std::max(fastestBlue, std::fabs(CarRig::body(blue).velocity().x));
    }
    EXPECT_GE(rig.oneShots("crash"), 2u);
    EXPECT_EQ(particleShown, p.pushed);
    if (p.pushed) {
        // The limit lies just below the cap of 13.75 and well above the car's MaxSpeed of 10, so
        // driving at MaxSpeed would not reach it.
        EXPECT_GE(fastestBlue, 13.5f) << "the push throws the cars apart at the speed cap";
    }
}

INSTANTIATE_TEST_SUITE_P(CarSides, CarMeeting,
                         testing::Values(MeetCase{"BlueLeftOfRed", -4, 4, true},
                                         MeetCase{"SwappedSides", 4, -4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CarCrashSound, BodyLandingOnTheGroundPlaysACrash) {
    CarRig rig;
    const eng::Vec3 high{0, 0, 0};
    rig.spawn(Side::Red, 0, &high).setRotation(180); // roof first: the body touches
    rig.seconds(1.5);
    EXPECT_GE(rig.oneShots("crash"), 1u);
}

TEST(CarCrashSound, GoalFramesByNameAndTagPlayACrash) {
    for (const char* goal : {"Kale_1", "Kale_2", "kaleDirekUst"}) {
        CarRig rig;
        auto& frame = rig.e.scene().create(goal);
        // Kale_1 and Kale_2 are left untagged and must be known by their names, while the third
        // frame also gets its tag.
        if (std::string_view(goal) == "kaleDirekUst") frame.setTag(goal);
        frame.setPosition({0, 0, 0});
        // The box has no rigidbody and hangs at y = 0, clear of the ground, so the upside-down car
        // dropped from y = 3 meets the frame first.
        frame.addComponent<eng::BoxCollider2D>().setSize({6, 0.5f});
        rig.settle();
        rig.device->clearPlays();
        const eng::Vec3 above{0, 3, 0};
        rig.spawn(Side::Blue, 0, &above).setRotation(180);
        rig.seconds(0.8);
        EXPECT_GE(rig.oneShots("crash"), 1u) << goal;
    }
}

// ---- Cooldowns ----------------------------------------------------------------------------

struct CooldownCase {
    const char* name;
    // Pointers to members let one test body run both routines: start is called on the car, flag is
    // the bool it holds down, and length is in seconds.
    void (game::CarController2D::*start)();
    bool game::CarController2D::*flag;
    double length;
};

class CarCooldown : public testing::TestWithParam<CooldownCase> {};

TEST_P(CarCooldown, HoldsItsFlagDownForItsTime) {
    const CooldownCase& p = GetParam();
    CarRig rig;
    eng::GameObject& car = rig.spawn(Side::Blue);
    game::CarController2D& c = CarRig::ctl(car);
    rig.e.advanceFrames(1);
    (c.*p.start)();
    EXPECT_FALSE(c.*p.flag);
    double t = 0;
    // The limit of one second ends the loop if the flag does not come back; the length check then
    // fails instead of the test hanging.
    while (!(c.*p.flag) && t < 1) {
        rig.e.advanceFrames(1);
        t += 1.0 / 60;
    }
    // Time is counted in whole frames, so the result may be up to one frame late. For 0.125 s,
    // which is 7.5 frames, the flag is seen up after 8 frames, at about 0.133 s.
    EXPECT_NEAR(t, p.length, 1.0 / 60 + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    CarRoutines, CarCooldown,
    testing::Values(CooldownCase{"BallHit", &game::CarController2D::appliedForce,
                                 &game::CarController2D::canApplyForce, 0.125},
                    CooldownCase{"CrashSound", &game::CarController2D::fixerCrashSound,
                                 &game::CarController2D::isAvailableCrashSound, 0.1}),
    [](const auto& info) { return std::string(info.param.name); });

// The check comes at 0.15 s. The first call ends at 0.125 s, but a restart by the second call at
// 0.1 s would have kept the flag down until 0.225 s.
TEST(CarCooldown, BallHitDuringTheCooldownDoesNotRestartIt) {
    CarRig rig;
    game::CarController2D& c = CarRig::ctl(rig.spawn(Side::Red));
    rig.e.advanceFrames(1);
    c.appliedForce();
    rig.seconds(0.1);
    c.appliedForce(); // ignored: the flag is still down
    rig.seconds(0.05);
    EXPECT_TRUE(c.canApplyForce);
}

// The calls come at 0 and 0.07 s. At 0.14 s the first one would already have run out at 0.1 s, so
// a flag still down shows the restart; the second runs out at 0.17 s, before the last check at
// 0.19 s.
TEST(CarCooldown, CrashSoundRestartsFromTheLastCall) {
    CarRig rig;
    game::CarController2D& c = CarRig::ctl(rig.spawn(Side::Red));
    rig.e.advanceFrames(1);
    c.fixerCrashSound();
    rig.seconds(0.07);
    c.fixerCrashSound();
    rig.seconds(0.07);
    EXPECT_FALSE(c.isAvailableCrashSound);
    rig.seconds(0.05);
    EXPECT_TRUE(c.isAvailableCrashSound);
}

// ---- Freeze -------------------------------------------------------------------------------

TEST(CarFreeze, HoldsAllFiveBodiesAndLetsGoAgain) {
    CarRig rig;
    eng::GameObject& car = rig.spawn(Side::Blue);
    game::CarController2D& c = CarRig::ctl(car);
    rig.settle();
    c.arac1_sagbutonbasilimi = true;
    rig.seconds(0.5);
    // The car is frozen while driving, so that the zero velocities below are a real change and not
    // just a car at rest.
    c.freezePlayer();
    std::vector<eng::Rigidbody2D*> bodies;
    car.getComponentsInChildren(bodies);
    // The five are the car body, two wheel pivots and two wheels. One left out of the freeze would
    // go on moving and pull at the joints that link it to the others.
    ASSERT_EQ(bodies.size(), 5u);
    for (auto* b : bodies) {
        EXPECT_TRUE(b->isKinematic());
        EXPECT_EQ(b->velocity(), eng::Vec2(0, 0));
        EXPECT_FLOAT_EQ(b->angularVelocity(), 0);
    }
    const eng::Vec3 held = car.position();
    rig.seconds(0.5);
    EXPECT_NEAR(car.position().x, held.x, 1e-4f);
    EXPECT_NEAR(car.position().y, held.y, 1e-4f);
    EXPECT_TRUE(c.arac1_sagbutonbasilimi) << "the flags are kept";

    // No flag is set again after this call: the right flag kept through the freeze has to move the
    // car by itself.
    c.unfreezePlayer();
    for (auto* b : bodies) EXPECT_FALSE(b->isKinematic());
    rig.seconds(0.5);
    EXPECT_GT(car.position().x, held.x + 1) << "it drives on";
}

// ---- CheckOnGorund ------------------------------------------------------------------------

TEST(CarCheckOnGround, FollowsTouchesOfTheLowerCaseGroundTag) {
    // The tag is compared with its case, so a floor tagged "Ground" must not change the state in
    // either direction.
    for (const char* tag : {"ground", "Ground"}) {
        CarRig rig;
        auto& floor = rig.e.scene().create("floor");
        floor.setTag(tag);
        floor.setPosition({20, 0, 0});
        floor.addComponent<eng::BoxCollider2D>().setSize({4, 1});
        auto& crate = rig.e.scene().create("crate");
        crate.setPosition({20, 2, 0});
        crate.addComponent<eng::Rigidbody2D>();
        crate.addComponent<eng::BoxCollider2D>();
        auto& check = crate.addComponent<game::CheckOnGorund>();
        rig.seconds(1);
        EXPECT_EQ(check.OnGround(), std::string_view(tag) == "ground") << tag;
        // Setting the state to true by hand makes the second half work for both tags. Switching
        // off the "ground" floor ends the touch and clears the state, while with "Ground" nothing
        // clears it and it stays true.
        check.OnGround(true);
        floor.setActive(false);
        rig.seconds(0.1);
        EXPECT_EQ(check.OnGround(), std::string_view(tag) != "ground") << tag;
    }
}

} // namespace

// ---- Reset to the kick-off place -------------------------------------------------------------

class CarReset : public testing::TestWithParam<float> {};

// The parameter is the angle in degrees at which the car is dropped before the reset: upright, on
// its roof or tilted. Held input must be gone right after the call, or the car would drive away
// from its place while it settles.
TEST_P(CarReset, BringsTheWholeCarBackOnItsWheels) {
    CarRig rig;
    const eng::Vec3 away{-5, 2, 0};
    eng::GameObject& car = rig.spawn(Side::Red, 0, &away);
    car.setRotation(GetParam());
    game::CarController2D& c = CarRig::ctl(car);
    c.arac2_solbutonbasilimi = true;
    rig.seconds(1.5);
    rig.main->araba2reset();
    EXPECT_FALSE(c.arac2_solbutonbasilimi);
    rig.seconds(1.5);
    EXPECT_NEAR(car.position().x, 12, 0.2f);
    EXPECT_LT(car.position().y, -3.25f);
    // The remainder brings whole turns back to zero, so 359 degrees counts as -1 and a car that
    // has spun round once still counts as upright.
    EXPECT_NEAR(std::remainder(car.rotation(), 360.0f), 0, 2);
    EXPECT_TRUE(c.ontekeryerdemi && c.arkatekeryerdemi);
    EXPECT_TRUE(c.carFirstHitGround && c.firstHitGround);
    const eng::GameObject& tpl = *rig.e.scene().findRoot("RedCar0");
    for (const auto* w : {&c.FrontWheel, &c.BackWheel}) {
        // The untouched template tells where the wheel belongs. Taking the wheel's position into
        // the car's own space removes the car's place, rotation and mirroring, and the wider
        // tolerance in y leaves room for the suspension to give.
        const eng::Vec2 seat = tpl.findChild(w->WheelPivot->name())->localPosition().xy();
        const eng::Vec2 offset = car.inverseTransformPoint(w->WheelObj->position().xy());
        EXPECT_NEAR(offset.x, seat.x, 0.05f);
        EXPECT_NEAR(offset.y, seat.y, 0.15f);
    }
}

INSTANTIATE_TEST_SUITE_P(CarPoses, CarReset, testing::Values(0.0f, 180.0f, 75.0f));

// ---- Size changes (the power-ups scale a whole car) ------------------------------------------

class CarResize : public testing::TestWithParam<float> {};

TEST_P(CarResize, KeepsTheCarOnItsWheels) {
    CarRig rig;
    eng::GameObject& car = rig.spawn(Side::Red);
    game::CarController2D& c = CarRig::ctl(car);
    rig.settle();
    const float s = GetParam();
    // The Red car is mirrored through a negative x scale, so the target keeps that sign; a
    // positive one would flip the car round. Scaling by 1.25 ends at -1.25 in x.
    rig.e.tweens().scale(car, {-s, s, s}, 0.3f);
    rig.seconds(2);
    EXPECT_FLOAT_EQ(car.localScale().x, -s);
    EXPECT_NEAR(std::remainder(car.rotation(), 360.0f), 0, 3);
    EXPECT_TRUE(c.ontekeryerdemi && c.arkatekeryerdemi);
    EXPECT_NEAR(car.position().x, 12, 0.5f);
    // The collider radius is in the wheel's local units and needs the world scale. The y scale is
    // used because x is negative here. A wheel resting on the ground has its centre one radius
    // above the ground top.
    const float wheelRadius = c.FrontWheel.collider->radius() * c.FrontWheelObj->lossyScale().y;
    EXPECT_NEAR(c.FrontWheelObj->position().y, cartest::kGroundTop + wheelRadius, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(CarScales, CarResize, testing::Values(0.75f, 1.25f));

// ---- Assembly -------------------------------------------------------------------------------

struct JointCase {
    // The flag picks whose values the joints take; travel is the slider limit in both directions,
    // and frequency is that of the spring.
    bool useWheelSettings;
    float travel, frequency;
};

class CarJoints : public testing::TestWithParam<JointCase> {};

TEST_P(CarJoints, WireTheSuspensionFromTheCarOrTheWheel) {
    CarRig rig;
    eng::GameObject& tpl = *rig.e.scene().findRoot("BlueCar0");
    auto& ownSettings = *tpl.findChild("FrontWheelPivot/FrontWheel")->getComponent<game::Wheel2D>();
    // The settings go onto the template before the spawn, because the joints are wired while the
    // car is put together. With the flag off, 0.3 and 3 are still present but must be ignored in
    // favour of the car's own 0.1 and 8.
    ownSettings.UseThisSettings = GetParam().useWheelSettings;
    ownSettings.DamperSize = 0.3f;
    ownSettings.DamperStiffness = 3;
    eng::GameObject& car = rig.spawn(Side::Blue);
    const game::CarController2D& c = CarRig::ctl(car);
    eng::GameObject& pivot = *car.findChild("FrontWheelPivot");
    const eng::Vec2 seat = pivot.localPosition().xy();
    auto& slider = *pivot.getComponent<eng::SliderJoint2D>();
    auto& spring = *pivot.getComponent<eng::SpringJoint2D>();
    EXPECT_EQ(slider.connectedBody(), &CarRig::body(car));
    EXPECT_EQ(spring.connectedBody(), &CarRig::body(car));
    EXPECT_EQ(slider.connectedAnchor(), seat);
    EXPECT_FLOAT_EQ(slider.lowerTranslation(), -GetParam().travel);
    EXPECT_FLOAT_EQ(slider.upperTranslation(), GetParam().travel);
    EXPECT_TRUE(slider.useLimits());
    EXPECT_EQ(spring.connectedAnchor(), eng::Vec2(seat.x, seat.y - c.DamperSize))
        << "the spring seat always uses the car's damper size";
    EXPECT_FLOAT_EQ(spring.frequency(), GetParam().frequency);
    // This closes the chain: slider and spring tie the pivot to the car body, and the hinge ties
    // the wheel to the pivot, so the wheel can turn freely while the pivot carries the suspension.
    EXPECT_EQ(c.FrontWheelObj->getComponent<eng::HingeJoint2D>()->connectedBody(),
              pivot.getComponent<eng::Rigidbody2D>());
    const auto& wheel = *c.FrontWheelObj->getComponent<game::Wheel2D>();
    EXPECT_EQ(wheel.WheelType, game::Wheel2D::WheelTyp::FrontWheel);
    EXPECT_EQ(wheel.CarController.get(), &car);
    EXPECT_EQ(c.BackWheelObj->getComponent<game::Wheel2D>()->WheelType,
              game::Wheel2D::WheelTyp::BackWheel);
}

INSTANTIATE_TEST_SUITE_P(CarSettings, CarJoints,
                         testing::Values(JointCase{false, 0.1f, 8}, JointCase{true, 0.3f, 3}));

// These numbers are the tuning of the car, and other tests lean on them; whoever retunes it has to
// change them here too.
TEST(CarCreation, SetsTheDrivingValuesAndFindsItsParts) {
    CarRig rig;
    const game::CarController2D& c = CarRig::ctl(rig.spawn(Side::Red));
    EXPECT_TRUE(c.canJump && c.canJump2);
    EXPECT_FLOAT_EQ(c.Acceleration, 160);
    EXPECT_FLOAT_EQ(c.BrakingForce, 500);
    EXPECT_FLOAT_EQ(c.MaxSpeed, 10);
    EXPECT_FLOAT_EQ(c.jumpForce, 12500);
    EXPECT_FLOAT_EQ(c.standardEngineSoundLevel, 0.125f);
    EXPECT_EQ(c.m.get(), rig.main);
    // The size is asserted first because the next line reads element 0.
    ASSERT_EQ(c.thisCarExhaustEffect.size(), 1u);
    EXPECT_EQ(c.thisCarExhaustEffect[0]->name(), "exhaustParticle");
    EXPECT_GT(c.FrontWheel.DefaultMass, 0);
    EXPECT_EQ(c.FrontWheel.WheelPivot->name(), "FrontWheelPivot");
    EXPECT_EQ(c.BackWheel.WheelObj->name(), "BackWheel");
}
