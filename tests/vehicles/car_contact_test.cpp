// What the wheels and the body report when they touch things, the car-against-car push with
// its crash sounds, the short cooldowns and the freeze.

#include "platform/collider.h"
#include "platform/physics_types.h"
#include "platform/script.h"
#include "tests/vehicles/car_rig.h"
#include "vehicles/check_on_gorund.h"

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
    void onCollisionStay(const eng::Collision2D& c) override { stays += c.collider == watched; }
};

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
    EXPECT_GT(probe.stays, 0) << "the wheel really touched its own body";
}

TEST(CarWheelContact, GroundGivesTheSurfaceDirection) {
    CarRig rig;
    eng::GameObject& car = rig.spawn(Side::Red);
    rig.settle();
    const game::CarController2D& c = CarRig::ctl(car);
    for (const auto* w : {&c.FrontWheel, &c.BackWheel}) {
        EXPECT_TRUE(w->IsGrounded);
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
        EXPECT_EQ(w->VectorForce, eng::Vec2(0, 0));
    }
    EXPECT_FALSE(c.ontekeryerdemi || c.arkatekeryerdemi);
}

TEST(CarBodyContact, RoofOnTheGroundGroundsTheBody) {
    CarRig rig;
    eng::GameObject& car = rig.spawn(Side::Blue);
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

TEST_P(CarMeeting, CrashesAlwaysAndPushesOnlyBlueLeftOfRed) {
    const MeetCase& p = GetParam();
    CarRig rig;
    const eng::Vec3 blueAt{p.blueX, -3, 0}, redAt{p.redX, -3, 0};
    eng::GameObject& blue = rig.spawn(Side::Blue, 0, &blueAt);
    eng::GameObject& red = rig.spawn(Side::Red, 0, &redAt);
    rig.settle();
    rig.device->clearPlays();
    // Drive them at each other.
    const bool blueGoesRight = p.blueX < p.redX;
    CarRig::ctl(blue).arac1_sagbutonbasilimi = blueGoesRight;
    CarRig::ctl(blue).arac1_solbutonbasilimi = !blueGoesRight;
    CarRig::ctl(red).arac2_solbutonbasilimi = blueGoesRight;
    CarRig::ctl(red).arac2_sagbutonbasilimi = !blueGoesRight;
    bool particleShown = false;
    float fastestBlue = 0;
    for (int f = 0; f < 150; ++f) {
        rig.e.advanceFrames(1);
        particleShown |= rig.main->carCrashParticle->activeSelf();
        fastestBlue = std::max(fastestBlue, std::fabs(CarRig::body(blue).velocity().x));
    }
    EXPECT_GE(rig.oneShots("crash"), 2u);
    EXPECT_EQ(particleShown, p.pushed);
    if (p.pushed) {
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
        if (std::string_view(goal) == "kaleDirekUst") frame.setTag(goal);
        frame.setPosition({0, 0, 0});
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
    while (!(c.*p.flag) && t < 1) {
        rig.e.advanceFrames(1);
        t += 1.0 / 60;
    }
    EXPECT_NEAR(t, p.length, 1.0 / 60 + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    CarRoutines, CarCooldown,
    testing::Values(CooldownCase{"BallHit", &game::CarController2D::appliedForce,
                                 &game::CarController2D::canApplyForce, 0.125},
                    CooldownCase{"CrashSound", &game::CarController2D::fixerCrashSound,
                                 &game::CarController2D::isAvailableCrashSound, 0.1}),
    [](const auto& info) { return std::string(info.param.name); });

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
    c.freezePlayer();
    std::vector<eng::Rigidbody2D*> bodies;
    car.getComponentsInChildren(bodies);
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

    c.unfreezePlayer();
    for (auto* b : bodies) EXPECT_FALSE(b->isKinematic());
    rig.seconds(0.5);
    EXPECT_GT(car.position().x, held.x + 1) << "it drives on";
}

// ---- CheckOnGorund ------------------------------------------------------------------------

TEST(CarCheckOnGround, FollowsTouchesOfTheLowerCaseGroundTag) {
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
        check.OnGround(true);
        floor.setActive(false);
        rig.seconds(0.1);
        EXPECT_EQ(check.OnGround(), std::string_view(tag) != "ground") << tag;
    }
}

} // namespace
