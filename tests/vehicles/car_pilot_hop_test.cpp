// A car coming down from a jump onto a ball that rolls under it: in the match scene, with the
// pilot driving, a ball heading for the car's own goal is left to pass under a second jump
// (landing on it would drive it in), while one heading for the other goal is landed on as before.

#include "match/main_script.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/script.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"
#include "scene/contract.h"
#include "scene/match_scene.h"
#include "vehicles/car_ai.h"
#include "vehicles/car_controller_2d.h"
#include "vehicles/car_pilot.h"
#include "vehicles/player_button_controls.h"

#include "tests/vehicles/settled_cars.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/// Counts the ball's contacts with the Blue car's body or wheels.
class CarTouches : public eng::Script {
  public:
    int count = 0;

  protected:
    void onCollisionEnter(const eng::Collision2D& c) override {
        if (c.gameObject && c.gameObject->layer() == game::layer::kBlueCar) ++count;
    }
};

struct HopCase {
    const char* name;
    float ballFromCar, ballSpeed; // rolling on the ground, toward +x (the other goal) when > 0
    bool hops;
};

class CarPilotHop : public vehicletest::SettledCars<testing::TestWithParam<HopCase>> {};

TEST_P(CarPilotHop, JumpsAgainOnlyOverABallHeadingHome) {
    const HopCase& c = GetParam();
    eng::GameObject& car = *m->Car_1;
    auto& ctl = *car.getComponent<game::CarController2D>();
    auto& buttons = *e.scene()
                         .find(game::obj::kControlButtonsPanel)
                         ->getComponent<game::PlayerButtonControls>();
    eng::GameObject& ball = *m->activeTop;
    auto& touches = ball.addComponent<CarTouches>();
    ASSERT_TRUE(ctl.anyWheelGrounded());

    // The ball rolls in so as to be under the car as it comes down from the jump.
    const eng::Vec2 carAt = car.position().xy();
    ball.setPosition({carAt.x + c.ballFromCar, -3.5f, 0});
    ball.getComponent<eng::Rigidbody2D>()->setVelocity({c.ballSpeed, 0});
    buttons.twoplayersBlue_twobuttonsjump();

    game::CarPilot pilot(game::Side::Blue, game::CpuLevel::Normal);
    eng::Random random(7);
    int presses = 0;
    bool left = false;
    for (int frame = 0; frame < 240 && !(left && ctl.anyWheelGrounded()); ++frame) {
        left = left || !ctl.anyWheelGrounded();
        const game::PilotView view = game::carAI::viewFor(*m, game::Side::Blue, e.time().time());
        const game::PilotCommand cmd = pilot.decide(view, random);
        ctl.arac1_sagbutonbasilimi = cmd.drive > 0;
        ctl.arac1_solbutonbasilimi = cmd.drive < 0;
        if (cmd.jump && !ctl.anyWheelGrounded()) {
            ++presses;
            buttons.twoplayersBlue_twobuttonsjump();
        }
        e.advanceFrames(1);
    }
    EXPECT_EQ(presses > 0, c.hops);
    // Coming down it touches the ball only when it leaves the ball to roll on to the other goal.
    EXPECT_EQ(touches.count > 0, !c.hops);
}

INSTANTIATE_TEST_SUITE_P(CarPilot, CarPilotHop,
                         testing::Values(HopCase{"BallRollingHome", 14, -12, true},
                                         HopCase{"BallRollingHomeSlowly", 5.5f, -5, true},
                                         HopCase{"BallRollingAway", -9.5f, 8, false}),
                         [](const testing::TestParamInfo<HopCase>& i) {
                             return std::string(i.param.name);
                         });

} // namespace
