#pragma once
// Rasterising SVG sprites with SDL2_image, off the main thread: a picture is cut into bands of
// rows that worker threads draw side by side and put together, in the renderer's own pixel
// format, and its tiles are sorted into clear, opaque and see-through ones, so that the
// renderer skips the clear parts and copies the opaque ones without blending.

#include "platform/core/math.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include <SDL_rect.h>

namespace eng {

/// A rectangle of a raster, in its pixels, that is either all opaque or partly see-through.
struct RasterSpan {
    SDL_Rect rect;
    bool opaque;
};

/// One picture to rasterise: the SVG document, its own size, the pixel size wanted and whether
/// it is mirrored left to right. When done, pixels holds the picture (ARGB8888, w pixels a row)
/// and spans the parts of it that are not clear; on failure pixels is null and error says why.
/// The picture's memory is taken by the thread that draws its first part, so a job started in
/// the background costs the thread that started it no allocation. A record is used again for
/// job after job (reset), so that starting one allocates nothing either.
struct RasterJob {
    const std::string* svg = nullptr;
    Vec2 nominal;
    int w = 0, h = 0;
    bool mirrored = false;
    /// Made ahead of being shown, at a size guessed from the scene.
    bool ahead = false;

    std::unique_ptr<std::uint32_t[]> pixels;
    std::vector<RasterSpan> spans;
    std::string error;

    bool done() const { return finished_.load(std::memory_order_acquire); }
    int pitch() const { return w * 4; }
    /// Ready to describe another picture; what it held is let go.
    void reset();

  private:
    friend class Rasteriser;
    std::atomic<int> bandsLeft_{0};
    std::atomic<bool> failed_{false};
    std::atomic<bool> finished_{false};
    std::mutex errorLock_;
};

class Rasteriser {
  public:
    /// Side of the square tiles that spans are made of.
    static constexpr int kTile = 64;

    /// threads worker threads (at least one).
    explicit Rasteriser(int threads);
    ~Rasteriser();
    Rasteriser(const Rasteriser&) = delete;
    Rasteriser& operator=(const Rasteriser&) = delete;

    /// Starts the job in the background; it is finished when job.done().
    void start(RasterJob& job);
    /// Does the jobs at once, on the workers and on this thread, and returns when all are done.
    void runNow(std::span<RasterJob* const> jobs);

    /// The not-clear parts of ARGB8888 pixels (rows of pitch bytes), tile by tile, merged into
    /// few rectangles.
    static std::vector<RasterSpan> spansOf(const std::uint32_t* pixels, int w, int h, int pitch);

  private:
    /// Threads that work on jobs in the background at any one time, so that the game's own
    /// thread keeps a core.
    static constexpr int kBackgroundThreads = 2;
    /// And for the pictures made ahead at a scene's start, when nothing else is due and what
    /// the scene shows first had better find them made.
    static constexpr int kAheadThreads = 4;

    /// A part of a picture drawn on its own: a band of rows or, in a wide picture, of columns.
    struct Band {
        RasterJob* job;
        SDL_Rect part;
        bool urgent;
    };
    void queue(RasterJob& job, bool first);
    /// The bands waiting, the urgent ones first, in a ring of room kept from job to job (a
    /// deque takes and frees a block of memory every few bands).
    void pushFront(const Band& band);
    void pushBack(const Band& band);
    Band popFront();
    const Band& front() const { return ring_[head_]; }
    bool noBands() const { return count_ == 0; }
    void grow();
    bool runOne(std::unique_lock<std::mutex>& lock, bool mayTakeBackground);
    bool nextIsTakeable() const;
    void work();
    static void draw(const Band& band);
    static void finish(RasterJob& job);

    std::mutex lock_;
    std::condition_variable wake_, bandDone_;
    std::vector<Band> ring_;
    size_t head_ = 0, count_ = 0;
    std::vector<RasterJob*> sorted_;
    int inBackground_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

} // namespace eng
