/*
 * Turns one seed into four words of state, steps them to draw 64-bit numbers, and shapes those
 * into integer or real ranges. Draws share the state, so one more or one fewer changes what later
 * calls give.
 */
#include "platform/core/random.h"

namespace eng {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
} // namespace

void Random::reseed(std::uint64_t seed) {
    // splitmix moves seed on at each call, so the four words differ; a state of only zeros would
    // never leave zero.
    for (auto& s : s_) s = splitmix(seed);
}

std::uint64_t Random::next() {
    std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    // Widened first, since b - a can overflow an int: from -2000000000 to 2000000000 the span is
    // 4000000000.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Rejection sampling keeps the draw unbiased.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do r = next();
    while (r >= limit);
    return static_cast<int>(a + static_cast<std::int64_t>(r % span));
}

float Random::range(float a, float b) {
    // 24 random bits over [0, 2^24] inclusive, so both ends can come up.
    constexpr std::uint64_t kSteps = 1u << 24;
    double t = static_cast<double>(next() % (kSteps + 1)) / kSteps;
    return static_cast<float>(a + (b - a) * t);
}

} // namespace eng
