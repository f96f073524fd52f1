#pragma once
// A small pitch for the ball: the sound objects, a camera with its shakes, a flat ground, a
// match controller that only holds flags (disabled, so it runs no start-up), the car
// templates, and the ball as the game builds it.

#include "field/ball_start.h"
#include "field/fps_display.h"
#include "match/main_script.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render.h"
#include "powerups/power_ups.h"
#include "tests/field/sound_fixture.h"
#include "vehicles/car_controller_2d.h"
#include "vehicles/vehicle_parts.h"

#include <string>
#include <vector>

namespace balltest {

constexpr float kGroundTop = -4.8f;

/// A static box whose top is at the given height.
inline eng::GameObject& addBlock(eng::Scene& s, const char* name, eng::Vec2 centre,
                                 eng::Vec2 size) {
    auto& o = s.create(name);
    o.setPosition({centre, 0});
    o.addComponent<eng::BoxCollider2D>().setSize(size);
    return o;
}

inline void buildBallWorld(eng::Scene& s) {
    game::buildSoundObjects(s);
    game::buildCamera(s);
    addBlock(s, "Ground", {0, kGroundTop - 2}, {64, 4}).setTag("Ground");
    s.create("MainObj").addComponent<game::MainScript>().setEnabled(false);
    game::buildCarTemplates(s);
    game::buildBall(s);
}

/// Remembers the name of everything the ball first touches.
struct ContactProbe : eng::Script {
    std::vector<std::string> touched;
    void onCollisionEnter(const eng::Collision2D& c) override {
        touched.push_back(c.rigidbody ? c.rigidbody->gameObject().name() : c.gameObject->name());
    }
};

struct BallScene : soundtest::SoundScene {
    eng::GameObject* ball = nullptr;
    game::ballStart* script = nullptr;
    eng::Rigidbody2D* body = nullptr;
    game::MainScript* main = nullptr;
    ContactProbe* probe = nullptr;

    template <class Extra>
    explicit BallScene(Extra extra)
        : SoundScene([extra](eng::Scene& s) {
              buildBallWorld(s);
              extra(s);
          }) {
        ball = e.scene().find("Top");
        script = ball->getComponent<game::ballStart>();
        body = ball->getComponent<eng::Rigidbody2D>();
        main = e.scene().find("MainObj")->getComponent<game::MainScript>();
        probe = &ball->addComponent<ContactProbe>();
    }
    BallScene() : BallScene([](eng::Scene&) {}) {}

    game::powerUps_& powerUps() const { return *ball->getComponent<game::powerUps_>(); }
    /// Runs frames until the scene's game time reaches t.
    void runUntil(double t) {
        while (e.time().time() < t - 1e-9) e.frame(1.0 / 60);
    }
    /// Places the ball, still, with no gravity, far from everything.
    void floatBall(eng::Vec2 at = {0, 8}) {
        body->setGravityScale(0);
        ball->setPosition({at, 0});
        body->setVelocity({});
        body->setAngularVelocity(0);
    }
    /// A copy of a car template under the name the game gives it.
    game::CarController2D& spawnCar(const char* templ, const char* name, eng::Vec2 at) {
        auto& car = e.scene().instantiate(*e.scene().findRoot(templ), {at, 0}, 0);
        car.setName(name);
        return *car.getComponent<game::CarController2D>();
    }
};

} // namespace balltest
