/*
 * Runs lightning as a timer with two states: while strikeAge_ is negative untilStrike_ counts
 * down, otherwise the strike's age sets the brightness. update switches between the states,
 * brightness turns the age into an alpha, and show applies it to the flash and the chosen bolt.
 * Each enabling starts over with a new wait.
 */
#include "match/storm_flashes.h"

#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/render/render.h"
#include "scene/contract.h"

#include <algorithm>

namespace game {

namespace {
constexpr eng::Vec2 kFlashMargin{3, 3}; // the flash covers the view and a little more
}

void StormFlashes::awake() {
    view = findScript<eng::Camera>(obj::kMainCamera);
}

void StormFlashes::onEnable() {
    untilStrike_ = visualRandom().range(kFirstStrikeMin, kFirstStrikeMax);
    strikeAge_ = -1;
    show(0);
}

void StormFlashes::onDisable() {
    show(0);
}

void StormFlashes::update() {
    float dt = time().deltaTime();
    if (strikeAge_ < 0) {
        if ((untilStrike_ -= dt) > 0) return;
        strikeAge_ = 0;
        coverView();
        if (!bolts.empty())
            bolt_ = static_cast<size_t>(visualRandom().range(0, static_cast<int>(bolts.size())));
    } else {
        strikeAge_ += dt;
    }
    if (strikeAge_ > kStrikeLength) {
        strikeAge_ = -1;
        untilStrike_ = visualRandom().range(kStrikeGapMin, kStrikeGapMax);
        show(0);
        return;
    }
    show(brightness(strikeAge_));
}

float StormFlashes::brightness(float age) {
    float alpha = 0;
    for (const Pulse& p : kStrikePulses) {
        float t = (age - p.start) / p.length;
        // A pulse starts at its peak and falls in a straight line. At age 0.38 the second gives t
        // = 0.16 / 0.32 = 0.5, so alpha 0.2; between 0.14 and 0.22 neither is active and the view
        // goes dark.
        if (t >= 0 && t <= 1) alpha = std::max(alpha, p.peak * (1 - t));
    }
    return alpha;
}

// Called once per strike, so the flash does not follow a camera that moves during it.
void StormFlashes::coverView() {
    if (!flash || !view) return;
    flash->gameObject().setPosition({view->gameObject().position().xy(), 0});
    flash->size = view->halfExtents() * 2 + kFlashMargin;
}

void StormFlashes::show(float alpha) {
    if (flash) {
        flash->color.a = alpha;
        flash->visible = alpha > 0;
    }
    for (size_t i = 0; i < bolts.size(); ++i) {
        if (!bolts[i]) continue;
        bolts[i]->visible = alpha > 0 && i == bolt_;
        // Bolts fade later than the flash: they stay opaque down to alpha 0.4, and 0.2 still gives
        // 0.5.
        bolts[i]->color.a = std::min(1.0f, 2.5f * alpha);
    }
}

} // namespace game
