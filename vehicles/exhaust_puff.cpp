/*
 * Shows smoke puffs and reuses them: spawn takes a finished puff from the template's list or else
 * copies the template, update swells and fades it, and park hands it back to that list. The list
 * lives in the template's own script, which a puff reaches through origin_.
 */
#include "vehicles/exhaust_puff.h"

#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/render.h"

namespace game {

namespace {
/// A car puffs every 0.2 s at most, each puff lasting 0.6 s, and once more at each jump.
constexpr size_t kPuffsAtOnce = 8;
} // namespace

void ExhaustPuff::prepare(eng::GameObject& puffTemplate) {
    puffTemplate.scene().keepSpares(puffTemplate, kPuffsAtOnce);
    if (auto* pool = puffTemplate.getComponent<ExhaustPuff>())
        pool->finished_.reserve(kPuffsAtOnce);
}

eng::GameObject& ExhaustPuff::spawn(eng::GameObject& puffTemplate, eng::Vec3 at,
                                    eng::GameObject* parent) {
    auto* pool = puffTemplate.getComponent<ExhaustPuff>();
    // Puffs that were destroyed while waiting, or are about to be, are popped and dropped until a
    // usable one turns up.
    while (pool && !pool->finished_.empty()) {
        eng::Ref<eng::GameObject> puff = pool->finished_.back();
        pool->finished_.pop_back();
        auto* script =
            puff && !puff->destroyPending() ? puff->getComponent<ExhaustPuff>() : nullptr;
        if (!script) continue;
        puff->setParent(parent, false);
        script->restart(puffTemplate);
        puff->setPosition(at);
        puff->setRotation(0);
        puff->setActive(true);
        return *puff;
    }
    eng::GameObject& copy = puffTemplate.scene().instantiate(puffTemplate, at, 0, parent);
    // The copy constructor leaves origin_ out, so it is set here; park destroys a puff that has
    // none.
    if (auto* script = copy.getComponent<ExhaustPuff>()) script->origin_ = pool;
    return copy;
}

void ExhaustPuff::restart(const eng::GameObject& puffTemplate) {
    eng::GameObject& puff = gameObject();
    puff.setLocalScale(puffTemplate.localScale());
    startScale_ = puffTemplate.localScale();
    age_ = 0;
    auto* sprite = puff.getComponent<eng::SpriteRenderer>();
    auto* look = puffTemplate.getComponent<eng::SpriteRenderer>();
    // The puff's last life ended with alpha 0, so the colour is taken from the template again.
    if (sprite && look) sprite->color = look->color;
    shownAgainIn_ = time().frameCount();
}

void ExhaustPuff::start() {
    startScale_ = gameObject().localScale();
}

void ExhaustPuff::update() {
    if (shownAgainIn_ == time().frameCount()) return;
    const float dt = time().deltaTime();
    age_ += dt;
    // With the default settings, at 0.3 s of 0.6 t is 0.5, so the scale is 1.75 times the start
    // and alpha is 0.5. A lifetime of zero or less gives 1 and ends the puff at its first full
    // update.
    const float t = lifetime > 0 ? eng::clamp01(age_ / lifetime) : 1;
    eng::GameObject& puff = gameObject();
    puff.setLocalScale(startScale_ * (1 + (growth - 1) * t));
    puff.setPosition(puff.position() + eng::Vec3{drift * dt, 0});
    if (auto* sprite = puff.getComponent<eng::SpriteRenderer>()) sprite->color.a = 1 - t;
    if (t >= 1) park();
}

void ExhaustPuff::park() {
    eng::GameObject& puff = gameObject();
    if (!origin_) return scene().destroy(&puff);
    // Kept beside its template, so that it goes when the car goes.
    puff.setActive(false);
    puff.setParent(origin_->gameObject().parent(), false);
    origin_->finished_.push_back(&puff);
}

} // namespace game
