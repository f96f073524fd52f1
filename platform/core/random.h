#pragma once
// One seedable source of random numbers for the whole game (xoshiro256**), so that the same
// seed replays the same match on every machine.

#include <cstdint>

namespace eng {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);

    /// Uniform integer in [a, b); returns a when b <= a.
    int range(int a, int b);
    /// Uniform real in [a, b], both ends included.
    float range(float a, float b);
    /// Uniform real in [0, 1].
    float value() { return range(0.0f, 1.0f); }
    std::uint64_t next();

  private:
    std::uint64_t s_[4];
};

} // namespace eng
