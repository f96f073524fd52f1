// How the car templates drive, jump, flip and hit the ball, measured headless on the test
// pitch, for every model of both sides.

#include "tests/vehicles/car_rig.h"

#include <cmath>

namespace {

using cartest::CarRig;
using game::Side;

struct ModelCase {
    Side side;
    int model;
};

std::string caseName(const testing::TestParamInfo<ModelCase>& info) {
    return std::string(info.param.side == Side::Blue ? "Blue" : "Red") +
           std::to_string(info.param.model);
}

const ModelCase kEveryModel[] = {{Side::Blue, 0}, {Side::Blue, 1}, {Side::Blue, 2}, {Side::Blue, 3},
                                 {Side::Red, 0},  {Side::Red, 1},  {Side::Red, 2},  {Side::Red, 3}};

class CarTuning : public testing::TestWithParam<ModelCase> {
  protected:
    CarRig rig;
    eng::GameObject* car = nullptr;

    void SetUp() override {
        car = &rig.spawn(GetParam().side, GetParam().model);
        rig.settle();
    }
    game::CarController2D& c() { return CarRig::ctl(*car); }
    eng::Rigidbody2D& rb() { return CarRig::body(*car); }
    bool blue() const { return GetParam().side == Side::Blue; }
    /// Replaces the settled car with a fresh one (two cars of one name would share flags).
    void respawn(const eng::Vec3* at = nullptr) {
        rig.e.scene().destroy(car);
        rig.e.advanceFrames(1);
        car = &rig.spawn(GetParam().side, GetParam().model, at);
    }

    /// The jump as the button panel gives it: the body's up axis times jumpForce, one step.
    void jump() {
        rb().addForce(eng::rotate({0, 1}, rb().rotation()) * c().jumpForce);
        rig.step();
    }
    /// Highest root y until the car is back on both wheels (or the time runs out).
    float peakUntilLanded(double limit, bool doubleJump = false) {
        float peak = car->position().y;
        bool second = !doubleJump;
        for (double t = 0; t < limit; t += 1.0 / 60) {
            rig.e.advanceFrames(1);
            peak = std::max(peak, car->position().y);
            if (!second && rb().velocity().y <= 0) {
                jump();
                second = true;
            }
            if (t > 0.3 && c().ontekeryerdemi && c().arkatekeryerdemi) break;
        }
        return peak;
    }
};

TEST_P(CarTuning, RestsOnItsWheelsBelowTheAirPushLine) {
    RecordProperty("restY", std::to_string(car->position().y));
    EXPECT_LT(car->position().y, -3.25f);
    EXPECT_GT(car->position().y, cartest::kGroundTop);
    EXPECT_TRUE(c().ontekeryerdemi);
    EXPECT_TRUE(c().arkatekeryerdemi);
    EXPECT_FALSE(c().IsGrounded);
    EXPECT_NEAR(car->rotation(), 0, 2);
}

TEST_P(CarTuning, SingleJumpLiftsTheRootAboveTheAirPushLine) {
    const float rest = car->position().y;
    jump();
    const float peak = peakUntilLanded(4);
    RecordProperty("lift", std::to_string(peak - rest));
    EXPECT_GT(peak, -3.25f);
    EXPECT_GE(peak - rest, 2.5f);
}

TEST_P(CarTuning, DoubleJumpLiftsTheRootFurther) {
    const float rest = car->position().y;
    jump();
    const float peak = peakUntilLanded(6, true);
    RecordProperty("lift", std::to_string(peak - rest));
    EXPECT_GE(peak - rest, 4.5f);
}

TEST_P(CarTuning, ReachesTheCentreFromKickOffInAboutOneAndAHalfSeconds) {
    // Start again from the kick-off place, holding the flag from the first frame.
    respawn();
    (blue() ? c().arac1_sagbutonbasilimi : c().arac2_solbutonbasilimi) = true;
    double t = 0;
    while (t < 4 && (blue() ? car->position().x < 0 : car->position().x > 0)) {
        rig.e.advanceFrames(1);
        t += 1.0 / 60;
    }
    RecordProperty("seconds", std::to_string(t));
    EXPECT_GT(t, 1.1);
    EXPECT_LT(t, 1.9);
}

TEST_P(CarTuning, RotationInputTurnsAFullCircleInTheAir) {
    // Jump and double-jump at the top, holding right all along. The air push carries the car
    // right, so it starts on the left. Rotation input counts until a wheel touches again.
    const eng::Vec3 left = cartest::kBlueKickOff;
    respawn(&left);
    rig.settle();
    (blue() ? c().arac1_sagbutonbasilimi : c().arac2_sagbutonbasilimi) = true;
    jump();
    float turned = 0, last = car->rotation();
    bool second = false;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        if (!second && rb().velocity().y <= 0) {
            jump();
            second = true;
        }
        rig.e.advanceFrames(1);
        const float now = car->rotation();
        turned += std::remainder(now - last, 360.0f);
        last = now;
        if (frame > 30 && (c().ontekeryerdemi || c().arkatekeryerdemi)) break;
    }
    RecordProperty("degrees", std::to_string(turned));
    // Right input spins clockwise, so the angle falls.
    EXPECT_LE(turned, -360);
}

TEST_P(CarTuning, FullSpeedHitSendsTheBallFar) {
    auto& ball = rig.e.scene().create("Top");
    ball.setPosition({blue() ? 6.0f : -6.0f, cartest::kGroundTop + 1.25f, 0});
    auto& brb = ball.addComponent<eng::Rigidbody2D>();
    brb.setGravityScale(1.2f);
    brb.setBullet(true);
    auto& circle = ball.addComponent<eng::CircleCollider2D>();
    circle.setRadius(1.25f);
    circle.setBounciness(0.75f);
    circle.setFriction(0.3f);
    ball.setLayer(20);
    (blue() ? c().arac1_sagbutonbasilimi : c().arac2_solbutonbasilimi) = true;
    const float start = ball.position().x;
    float travelled = 0;
    for (int frame = 0; frame < 5 * 60; ++frame) {
        rig.e.advanceFrames(1);
        // Only the hit counts: the car stops driving once the ball is away.
        if (brb.velocity().length() > 1)
            c().arac1_sagbutonbasilimi = c().arac2_solbutonbasilimi = false;
        travelled = std::max(travelled, std::fabs(ball.position().x - start));
    }
    RecordProperty("units", std::to_string(travelled));
    EXPECT_GE(travelled, 15);
}

INSTANTIATE_TEST_SUITE_P(CarEveryModel, CarTuning, testing::ValuesIn(kEveryModel), caseName);

} // namespace
