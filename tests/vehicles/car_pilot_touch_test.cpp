// The pilot's foreseen touch against the real one: in the match scene a car plays a plan on a
// ball set going, and its first contact with the ball (when, and where on the car) is what the
// pilot foresaw for that plan within a tolerance.

#include "match/main_script.h"
#include "platform/core/engine.h"
#include "platform/core/script.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"
#include "scene/contract.h"
#include "scene/match_scene.h"
#include "vehicles/car_controller_2d.h"
#include "vehicles/car_pilot.h"
#include "vehicles/player_button_controls.h"

#include "tests/vehicles/settled_cars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using game::CarPilot;

/// Notes the ball's first contact with a car's body or wheels.
class FirstTouch : public eng::Script {
  public:
    bool touched = false;
    eng::Vec2 point;

  protected:
    void onCollisionEnter(const eng::Collision2D& c) override {
        if (touched || !c.gameObject || c.gameObject->layer() != game::layer::kBlueCar) return;
        touched = true;
        point = c.contactCount > 0 ? c.contacts[0].point : eng::Vec2{};
    }
};

struct TouchCase {
    const char* name;
    CarPilot::Manoeuvre plan;
    eng::Vec2 ballFromCar, ballVelocity;
};

class CarPilotTouch : public vehicletest::SettledCars<testing::TestWithParam<TouchCase>> {
  protected:
    void step() {
        const auto before = e.physics().stepCount();
        while (e.physics().stepCount() == before) e.advanceFrames(1);
    }
};

TEST_P(CarPilotTouch, ForeseenAsItHappens) {
    const TouchCase& c = GetParam();
    eng::GameObject& car = *m->Car_1;
    auto& ctl = *car.getComponent<game::CarController2D>();
    eng::GameObject& ball = *m->activeTop;
    auto& ballBody = *ball.getComponent<eng::Rigidbody2D>();
    auto& probe = ball.addComponent<FirstTouch>();
    ASSERT_TRUE(ctl.anyWheelGrounded());

    const eng::Vec2 carAt = car.position().xy();
    const game::BallState start{carAt + c.ballFromCar, c.ballVelocity};
    ball.setPosition({start.position, 0});
    ballBody.setVelocity(start.velocity);
    ballBody.setAngularVelocity(0);

    game::CarPilot pilot(game::Side::Blue, game::CpuLevel::Hard);
    if (const auto* hull = car.getComponent<eng::PolygonCollider2D>())
        pilot.setHull(hull->points());
    std::vector<game::BallState> path;
    game::BallPredictor().predict(start, 2.5f, path);
    const CarPilot::Frame frame{carAt, car.getComponent<eng::Rigidbody2D>()->velocity(),
                                car.rotation(), 0};
    const CarPilot::Touch foreseen = pilot.foresee(c.plan, frame, path);

    if (c.plan.jump)
        e.scene()
            .find(game::obj::kControlButtonsPanel)
            ->getComponent<game::PlayerButtonControls>()
            ->twoplayersBlue_twobuttonsjump();
    int steps = 0;
    for (; steps < 125 && !probe.touched; ++steps) {
        const float t = static_cast<float>(steps) * game::BallPredictor::kStep;
        // In the air the pilot levels its car once it can turn it, as its car is level here.
        const bool driving = t >= c.plan.wait && c.plan.forward != 0 &&
                             (ctl.anyWheelGrounded() || !ctl.canAngleOnAir);
        ctl.arac1_sagbutonbasilimi = driving && c.plan.forward > 0;
        ctl.arac1_solbutonbasilimi = driving && c.plan.forward < 0;
        step();
    }
    ASSERT_TRUE(probe.touched);
    ASSERT_GE(foreseen.seconds, 0) << "the pilot foresees no touch";
    const float seconds = static_cast<float>(steps) * game::BallPredictor::kStep;
    // Two physics steps early or late, and the contact a little aside on the car.
    EXPECT_NEAR(foreseen.seconds, seconds, 2.01f * game::BallPredictor::kStep);
    EXPECT_LT(distance(foreseen.contact, probe.point), 0.4f)
        << "foreseen at " << foreseen.contact.x - carAt.x << ", " << foreseen.contact.y - carAt.y
        << "; touched at " << probe.point.x - carAt.x << ", " << probe.point.y - carAt.y;
}

INSTANTIATE_TEST_SUITE_P(
    CarPilot, CarPilotTouch,
    testing::Values(TouchCase{"ChargeLyingBall", {1, 0, false}, {6, 0.45f}, {0, 0}},
                    TouchCase{"ChargeRollingBall", {1, 0, false}, {9, 0.45f}, {-5, 0}},
                    TouchCase{"StandUnderFallingBall", {0, 0, false}, {0.5f, 5}, {0, 0}},
                    TouchCase{"WaitThenCharge", {1, 0.3f, false}, {7, 0.45f}, {-3, 0}},
                    TouchCase{"JumpUnderFallingBall", {0, 0, true}, {0.3f, 5}, {0, -2}},
                    TouchCase{"JumpStandingAtLowBall", {0, 0, true}, {3, 2}, {-5, 3}}),
    [](const testing::TestParamInfo<TouchCase>& i) { return std::string(i.param.name); });

} // namespace
