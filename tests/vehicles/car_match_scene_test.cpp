// The cars in the whole match scene: spawned by the match controller from the templates, put
// back at their kick-off places by its reset, driving on the real pitch and hitting the real
// ball. A two-player match is flagged so that the computer drivers keep their hands off.

#include "match/main_script.h"
#include "match/quick_start.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render.h"
#include "scene/match_scene.h"
#include "tests/match/match_fixture.h"
#include "vehicles/car_controller_2d.h"

#include "tests/vehicles/settled_cars.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class CarMatchScene : public vehicletest::SettledCars<testing::Test, 1> {
  protected:
    eng::GameObject& car(game::Side side) {
        eng::GameObject* c = (side == game::Side::Blue ? m->Car_1 : m->Car_2).get();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    static game::CarController2D& ctl(eng::GameObject& c) {
        return *c.getComponent<game::CarController2D>();
    }
};

TEST_F(CarMatchScene, SpawnedCarsRestOnTheirWheelsOnTheirSides) {
    for (game::Side side : {game::Side::Blue, game::Side::Red}) {
        eng::GameObject& c = car(side);
        EXPECT_EQ(c.name(), side == game::Side::Blue ? "RaceCar_1" : "RaceCar_2");
        EXPECT_EQ(c.layer(), side == game::Side::Blue ? 8 : 10);
        EXPECT_LT(c.position().y, -3.25f);
        EXPECT_LT(c.position().x * (side == game::Side::Blue ? 1 : -1), 0);
        EXPECT_TRUE(ctl(c).ontekeryerdemi && ctl(c).arkatekeryerdemi);
        EXPECT_TRUE(ctl(c).firstHitGround);
    }
}

TEST_F(CarMatchScene, ResetRedCarReachesTheCentreInAboutOneAndAHalfSeconds) {
    m->araba2reset();
    eng::GameObject& red = car(game::Side::Red);
    ctl(red).arac2_solbutonbasilimi = true;
    double t = 0;
    while (t < 4 && red.position().x > 0) {
        e.advanceFrames(1);
        t += 1.0 / 60;
    }
    RecordProperty("seconds", std::to_string(t));
    EXPECT_GT(t, 1.1);
    EXPECT_LT(t, 1.9);
}

TEST_F(CarMatchScene, FullSpeedHitSendsTheBallFar) {
    eng::GameObject* ball = m->activeTop.get();
    ASSERT_NE(ball, nullptr);
    ball->setLayer(20);
    ball->setPosition({0, -4.8f + 1.25f, 0});
    ball->getComponent<eng::Rigidbody2D>()->setVelocity({0, 0});
    e.advanceSeconds(0.5);
    const float start = ball->position().x;
    eng::GameObject& blue = car(game::Side::Blue);
    ctl(blue).arac1_sagbutonbasilimi = true;
    float travelled = 0;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        e.advanceFrames(1);
        if (ball->getComponent<eng::Rigidbody2D>()->velocity().length() > 1)
            ctl(blue).arac1_sagbutonbasilimi = false;
        travelled = std::max(travelled, std::fabs(ball->position().x - start));
    }
    RecordProperty("units", std::to_string(travelled));
    EXPECT_GE(travelled, 15);
}

} // namespace

// The game's own scene has the crash sparks: a crash between the cars shows them at the
// contact point for a moment.
TEST(CarCrashSparks, ShownAtTheContactInTheGame) {
    matchtest::MatchScene s;
    s.startUp();
    ASSERT_TRUE(game::quickStart(s.e, "2p"));
    s.e.advanceSeconds(2);
    game::MainScript& m = s.m();
    ASSERT_TRUE(m.carCrashParticle);
    EXPECT_NE(m.carCrashParticle->getComponent<eng::ParticleEmitter>(), nullptr);
    m.Car_2->getComponent<game::CarController2D>()->applyForceEachOthers({1, -3, 0});
    s.e.advanceFrames(1);
    EXPECT_TRUE(m.carCrashParticle->activeSelf());
    EXPECT_EQ(m.carCrashParticle->position().xy(), eng::Vec2(1, -3));
    s.e.advanceSeconds(0.5);
    EXPECT_FALSE(m.carCrashParticle->activeSelf());
}
