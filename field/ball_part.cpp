// The ball "Top": a bouncy dynamic circle drawn as a ball with a shine over it, carrying the
// ball's own script, the power-up manager and the goal script that turns its entry into a goal
// or out area into the match's sequences. It starts inert, parked off the pitch when the pitch
// has a parking point.
#include "field/ball_start.h"
#include "field/field_parts.h"
#include "match/goal_script.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render.h"
#include "powerups/power_ups.h"
#include "scene/contract.h"

#include <string>

namespace game {

namespace {

struct BallTuning {
    float radius = 1.25f;
    float mass = 1.0f;
    float gravityScale = 1.2f;
    float bounciness = 0.75f;
    float friction = 0.3f;
    float angularDrag = 0.2f;
    eng::Vec3 home{0, -1, 0}; // kick-off spot, used when there is no parking point
    int sortingOrder = 40;    // over the cars
};
constexpr BallTuning kBall;

void addLook(eng::GameObject& ball) {
    const float diameter = kBall.radius * 2;
    auto& look = ball.addComponent<eng::SpriteRenderer>("ball", kBall.sortingOrder);
    look.size = {diameter, diameter};
    auto& shine = ball.scene().create("ballShine", &ball);
    shine.setLayer(layer::kInertBall);
    auto& over = shine.addComponent<eng::SpriteRenderer>("ball_shine", kBall.sortingOrder + 1);
    over.size = {diameter, diameter};
}

void addBody(eng::GameObject& ball) {
    auto& body = ball.addComponent<eng::Rigidbody2D>();
    body.setMass(kBall.mass);
    body.setGravityScale(kBall.gravityScale);
    body.setAngularDrag(kBall.angularDrag);
    body.setBullet(true);
    auto& circle = ball.addComponent<eng::CircleCollider2D>();
    circle.setRadius(kBall.radius);
    circle.setBounciness(kBall.bounciness);
    circle.setFriction(kBall.friction);
}

} // namespace

void buildBall(eng::Scene& scene) {
    auto& ball = scene.create(std::string(obj::kTop));
    ball.setLayer(layer::kInertBall);
    auto* park = scene.find(obj::kBallOutPoint);
    ball.setPosition(park ? park->position() : kBall.home);
    addBody(ball);
    addLook(ball);
    ball.addComponent<ballStart>();
    ball.addComponent<powerUps_>();
    ball.addComponent<goalScript>();
}

} // namespace game
