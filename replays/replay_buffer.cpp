/*
 * Stores poses and sounds in two rings and reads poses back by time. posesAt searches the frames
 * by halving, so it relies on record being called in time order, then blends the two neighbours.
 * Sounds are only written here.
 */
#include "replays/replay_buffer.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

/// The turn from a to b the short way round, as a fraction t of it.
float lerpDegrees(float a, float b, float t) {
    // From 350 to 10, d goes from -340 to 20, so half way gives 360: the result is not wrapped.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return a + d * t;
}

} // namespace

ReplayBuffer::ReplayBuffer() = default;

void ReplayBuffer::clear() {
    // Old entries stay in their slots, hidden by the zero count.
    frames_.head = frames_.count = 0;
    sounds_.head = sounds_.count = 0;
}

void ReplayBuffer::record(double time, std::span<const ReplayPose> poses) {
    Frame& f = frames_.push();
    f.time = time;
    f.count = std::min(poses.size(), kMaxBodies);
    std::copy_n(poses.begin(), f.count, f.poses.begin());
}

void ReplayBuffer::recordSound(double time, std::string_view clip, float volume, float pitch) {
    if (clip.empty() || clip.size() > kClipNameLength) return;
    Sound& s = sounds_.push();
    s.time = time;
    // A reused slot may hold a longer name, and name() reads up to the first null.
    s.clip.fill('\0');
    std::copy(clip.begin(), clip.end(), s.clip.begin());
    s.volume = volume;
    s.pitch = pitch;
}

size_t ReplayBuffer::posesAt(double time, std::span<ReplayPose> out) const {
    const size_t n = frameCount();
    if (n == 0) return 0;
    // The first entry later than the time, by halving the ring's logical order.
    size_t lo = 0, hi = n;
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (frame(mid).time <= time)
            lo = mid + 1;
        else
            hi = mid;
    }
    // Before the first entry lo is 0, past the last it is n; either way both references name one
    // entry and t is 0.
    const Frame& after = frame(std::min(lo, n - 1));
    const Frame& before = frame(lo == 0 ? 0 : lo - 1);
    const double span = after.time - before.time;
    const float t =
        span > 0 ? static_cast<float>(std::clamp((time - before.time) / span, 0.0, 1.0)) : 0.0f;
    const size_t count = std::min({before.count, after.count, out.size()});
    for (size_t i = 0; i < count; ++i) {
        const ReplayPose& a = before.poses[i];
        const ReplayPose& b = after.poses[i];
        out[i] = {eng::lerp(a.position, b.position, t), lerpDegrees(a.rotation, b.rotation, t)};
    }
    return count;
}

} // namespace game
