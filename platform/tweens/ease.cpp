/*
 * Turns linear progress into eased progress, and evaluates curves made of keyframes joined by
 * cubic Hermite pieces. Many out and in-out eases are built by mirroring an in-shape, so changing
 * that helper changes them too. AnimationCurve keeps its keys sorted by time in both constructors
 * and in addKey, because the binary search in evaluate depends on it.
 */
#include "platform/tweens/ease.h"

#include "platform/core/math.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace eng {

namespace {

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// The wave in inElastic repeats every 0.3 of t, the one in inElasticSoft every 0.45, which inOut
// then squeezes to half.
constexpr float kElastic = 2 * kPi / 3;
constexpr float kElasticInOut = 2 * kPi / 4.5f;

float outBounce(float t) {
    // n is d squared, so the four parabolas meet at height 1: at t = 1 / d the first gives 1 and
    // the second 0.25 + 0.75.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

/// The in-out shape made of an in-ease on the first half and its mirror on the second.
template <class In> float inOut(float t, In in) {
    // For t = 0.75 and a square, in(0.5) = 0.25 gives 1 - 0.125 = 0.875. The halves join at 0.5
    // only if in(1) is 1.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float inExpo(float t) {
    // At 0 the formula would give 2^-10, about 0.001, so the start is pinned.
    return t <= 0 ? 0 : std::exp2(10 * t - 10);
}
float inBack(float t) {
    // Below zero until t reaches kBack / (kBack + 1), about 0.63.
    return (kBack + 1) * t * t * t - kBack * t * t;
}
float inBackSoft(float t) {
    // Dips to about -0.2, which inOut halves to the -0.1 that inBack reaches.
    return t * t * ((kBackInOut + 1) * t - kBackInOut);
}
float inElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * kElastic);
}
float inElasticSoft(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // The offset lies a quarter wave past 10 (4.5 / 4 = 1.125), so the sine nears -1 and the
    // result 1 as t nears 1.
    return -std::exp2(10 * t - 10) * std::sin((10 * t - 11.125f) * kElasticInOut);
}

} // namespace

float ease(Ease e, float t) {
    // Only the input is limited: Back and Elastic results still leave 0 to 1 on the way.
    t = clamp01(t);
    auto out = [t](auto in) { return 1 - in(1 - t); };
    auto poly = [](int n) { return [n](float x) { return power(x, n); }; };
    switch (e) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        // Pinned at 1 because the rounded kPi need not give a cosine of exactly 0.
        return t >= 1 ? 1 : 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return t >= 1 ? 1 : std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return t >= 1 ? 1 : (1 - std::cos(t * kPi)) / 2;
    case Ease::InQuad:
        return power(t, 2);
    case Ease::OutQuad:
        return out(poly(2));
    case Ease::InOutQuad:
        return inOut(t, poly(2));
    case Ease::InCubic:
        return power(t, 3);
    case Ease::OutCubic:
        return out(poly(3));
    case Ease::InOutCubic:
        return inOut(t, poly(3));
    case Ease::InQuart:
        return power(t, 4);
    case Ease::OutQuart:
        return out(poly(4));
    case Ease::InOutQuart:
        return inOut(t, poly(4));
    case Ease::InExpo:
        return inExpo(t);
    case Ease::OutExpo:
        return out(inExpo);
    case Ease::InOutExpo:
        return inOut(t, inExpo);
    case Ease::InBack:
        return inBack(t);
    case Ease::OutBack:
        return out(inBack);
    case Ease::InOutBack:
        return inOut(t, inBackSoft);
    case Ease::InElastic:
        return inElastic(t);
    case Ease::OutElastic:
        return out(inElastic);
    case Ease::InOutElastic:
        return inOut(t, inElasticSoft);
    case Ease::InBounce:
        return 1 - outBounce(1 - t);
    case Ease::OutBounce:
        return outBounce(t);
    case Ease::InOutBounce:
        return inOut(t, [](float x) { return 1 - outBounce(1 - x); });
    }
    return t;
}

const char* easeName(Ease e) {
    // Indexed by the enum's value, so the order must match Ease; the assertion catches a wrong
    // count but not swapped names.
    static constexpr const char* kNames[] = {
        "Linear",     "InSine",       "OutSine",    "InOutSine", "InQuad",
        "OutQuad",    "InOutQuad",    "InCubic",    "OutCubic",  "InOutCubic",
        "InQuart",    "OutQuart",     "InOutQuart", "InExpo",    "OutExpo",
        "InOutExpo",  "InBack",       "OutBack",    "InOutBack", "InElastic",
        "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce"};
    static_assert(std::size(kNames) == kEaseCount);
    int i = static_cast<int>(e);
    return i >= 0 && i < kEaseCount ? kNames[i] : "?";
}

// ---- AnimationCurve ---------------------------------------------------------------------

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) {
    sortKeys();
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    sortKeys();
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    // Equal tangents matching the slope make the Hermite piece a straight line; equal times get
    // slope 0 to avoid dividing by zero.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return {{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    return {{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

void AnimationCurve::sortKeys() {
    // Keys with a time that is not a number would break the ordering: drop them.
    std::erase_if(keys_, [](const Keyframe& k) { return std::isnan(k.time); });
    // Stable, so keys sharing a time keep their given order; addKey likewise inserts after its
    // equals.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void AnimationCurve::addKey(Keyframe key) {
    if (std::isnan(key.time)) return;
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, key);
}

float AnimationCurve::evaluate(float t) const {
    if (keys_.empty()) return 0;
    // Written as a negation so that a t that is not a number also ends here.
    if (!(t > keys_.front().time)) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The returns above leave t strictly between the first and last times, so next has a key
    // before it and is never end().
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                 [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float s = (t - a.time) / span, s2 = s * s, s3 = s2 * s;
    // Tangents are slopes per unit of time, while s runs from 0 to 1, hence the factor span. With
    // flat tangents and values 0 to 1, s = 0.25 gives h01 = 0.15625.
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

} // namespace eng
