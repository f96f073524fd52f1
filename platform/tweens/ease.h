#pragma once
// Ease functions and keyframed animation curves: the shapes tweens move along.

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace eng {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

/// Progress along the ease at normalised time t (clamped to [0, 1]); 0 at 0 and 1 at 1, with
/// Back and Elastic overshooting in between.
float ease(Ease e, float t);
const char* easeName(Ease e);

struct Keyframe {
    float time = 0;
    float value = 0;
    /// Slopes (value per unit of time) arriving at and leaving the key.
    float inTangent = 0;
    float outTangent = 0;
};

/// A curve through keyframes, cubic Hermite between neighbours; before the first key it holds
/// the first value, after the last the last value. An empty curve reads 0.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    /// Flat at both ends, S-shaped in between.
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);

    /// Inserts a key, keeping the keys ordered by time.
    void addKey(Keyframe key);
    float evaluate(float t) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    /// Room for that many keys, kept when the keys are cleared or others copied in.
    void reserve(std::size_t keys) { keys_.reserve(keys); }
    /// Drops every key, keeping the room.
    void clear() { keys_.clear(); }

  private:
    void sortKeys();

    std::vector<Keyframe> keys_;
};

} // namespace eng
