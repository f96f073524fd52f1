#pragma once
// ReplayBuffer: the last few seconds of play, kept for the goal replay. A ring of the poses of
// the ball's and the cars' bodies, one entry per physics step, and a ring of the sounds heard
// meanwhile, both of a fixed size taken once: a long match overwrites the oldest entries and
// never allocates while it records.

#include "platform/core/math.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace game {

/// Where one body was: its world position (depth aside) and rotation in degrees.
struct ReplayPose {
    eng::Vec2 position;
    float rotation = 0;
};

class ReplayBuffer {
  public:
    /// Bodies in one entry: the ball and every body of both cars.
    static constexpr size_t kMaxBodies = 16;
    /// Six seconds at 50 physics steps a second: the replayed stretch and the goal's
    /// celebration that runs before the replay starts.
    static constexpr size_t kFrameCapacity = 300;
    static constexpr size_t kSoundCapacity = 128;
    static constexpr size_t kClipNameLength = 31;

    struct Frame {
        double time = 0;
        std::array<ReplayPose, kMaxBodies> poses{};
        size_t count = 0;
    };
    struct Sound {
        double time = 0;
        std::array<char, kClipNameLength + 1> clip{};
        float volume = 1, pitch = 1;
        std::string_view name() const { return clip.data(); }
    };

    ReplayBuffer();

    void clear();
    /// Records the poses at that game time; the oldest entry goes when the ring is full. Times
    /// must not go backwards; poses beyond kMaxBodies are not kept.
    void record(double time, std::span<const ReplayPose> poses);
    /// Records a sound started at that game time; a name too long to keep is dropped.
    void recordSound(double time, std::string_view clip, float volume, float pitch);

    size_t frameCount() const { return frames_.count; }
    size_t soundCount() const { return sounds_.count; }
    /// Entries from the oldest (0) to the newest.
    const Frame& frame(size_t i) const { return frames_.at(i); }
    const Sound& sound(size_t i) const { return sounds_.at(i); }
    double firstTime() const { return frameCount() ? frame(0).time : 0; }
    double lastTime() const { return frameCount() ? frame(frameCount() - 1).time : 0; }
    /// Where the storage lies: the same for the buffer's whole life.
    const void* storage() const { return frames_.items.data(); }

    /// The poses at a time between the first and the last entry, interpolated between the
    /// two entries around it (outside, the nearest one); the number of poses written.
    size_t posesAt(double time, std::span<ReplayPose> out) const;

  private:
    template <class T> struct Ring {
        explicit Ring(size_t capacity) : items(capacity) {}
        std::vector<T> items;
        size_t head = 0, count = 0; // head: the oldest
        T& push() {
            const size_t slot = (head + count) % items.size();
            if (count < items.size())
                ++count;
            else
                head = (head + 1) % items.size();
            return items[slot];
        }
        const T& at(size_t i) const { return items[(head + i) % items.size()]; }
    };

    Ring<Frame> frames_{kFrameCapacity};
    Ring<Sound> sounds_{kSoundCapacity};
};

} // namespace game
