#include "vehicles/exhaust_puff.h"

#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/render.h"

namespace game {

void ExhaustPuff::start() {
    startScale_ = gameObject().localScale();
}

void ExhaustPuff::update() {
    const float dt = time().deltaTime();
    age_ += dt;
    const float t = lifetime > 0 ? eng::clamp01(age_ / lifetime) : 1;
    eng::GameObject& puff = gameObject();
    puff.setLocalScale(startScale_ * (1 + (growth - 1) * t));
    puff.setPosition(puff.position() + eng::Vec3{drift * dt, 0});
    if (auto* sprite = puff.getComponent<eng::SpriteRenderer>()) sprite->color.a = 1 - t;
    if (t >= 1) scene().destroy(&puff);
}

} // namespace game
