/*
 * Turns queued SVG jobs into ARGB pixels by drawing each picture's parts as separate bands on
 * several threads. Jobs enter through start (back of the ring) or runNow (front, with the calling
 * thread helping); queue cuts them into bands, and runOne takes a band, draws it with the lock
 * released and counts it off. The thread that counts off a job's last band runs finish, which
 * sorts the tiles into spans and then publishes the job through done(). The ring, its counters and
 * the stop flag are guarded by lock_, a job's error text and first allocation by its own
 * errorLock_.
 */
#include "platform/sdl/rasteriser.h"

#include "platform/sdl/svg.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace eng {

namespace {

/// A picture is drawn in parts side by side (each part leaves out the shapes beyond it); a
/// part has at least this many pixels.
constexpr long kMinBandPixels = 48 * 1024;
// However large the picture, it is cut into no more parts than this.
constexpr int kMaxBands = 8;
/// Pixels' worth of work one byte of SVG costs, for doing the dearest pictures first.
constexpr long kPixelsPerSvgByte = 13;

// Small pictures round down to 0 and are clamped to one band: 100 x 100 gives 1, 512 x 512 is
// 262144 / 49152 = 5, and from 393216 pixels up it stays at 8.
int bandsFor(const RasterJob& job) {
    const long pixels = static_cast<long>(job.w) * job.h;
    return static_cast<int>(std::clamp(pixels / kMinBandPixels, 1L, static_cast<long>(kMaxBands)));
}

// A 100 x 100 picture from 1000 bytes of SVG costs 10000 + 13000 = 23000. The number is used for
// sorting, so its unit does not matter.
long costOf(const RasterJob& job) {
    return static_cast<long>(job.w) * job.h +
           static_cast<long>(job.svg->size()) * kPixelsPerSvgByte;
}

/// Copies SDL_image's ABGR8888 pixels into the ARGB8888 picture at the part's place,
/// mirrored left to right if asked.
void copyBand(const SDL_Surface& from, RasterJob& to, const SDL_Rect& part, bool mirrored) {
    // The surface may come out a little larger or smaller than the part asked for, so both sizes
    // bound the copy and a band cannot write into its neighbour's columns.
    const int w = std::min(from.w, part.w);
    for (int y = 0; y < from.h && part.y + y < to.h; ++y) {
        const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from.pixels) +
                                                          y * from.pitch);
        std::uint32_t* dst = to.pixels.get() + static_cast<ptrdiff_t>(part.y + y) * to.w;
        for (int x = 0; x < w; ++x) {
            Uint32 p = src[x];
            // Alpha and green sit in the same bits in both formats; red and blue trade places, so
            // 0xff112233 becomes 0xff332211.
            Uint32 argb = (p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
            const int at = part.x + x;
            // Mirroring is done on the whole picture's columns, not inside the part: in a picture
            // 300 wide, columns 0 to 99 land in 299 down to 200, so bands still write to separate
            // pixels.
            dst[mirrored ? to.w - 1 - at : at] = argb;
        }
    }
}

/// Room for this many bands waiting is kept from the start.
constexpr size_t kBandRoom = 1024;

} // namespace

// Call this when no band of the job is waiting or being drawn, as workers use these fields without
// asking. The size, nominal size and mirroring keep their old values until the caller sets them;
// failed_ and bandsLeft_ are set afresh by queue.
void RasterJob::reset() {
    svg = nullptr;
    pixels.reset();
    spans = {};
    error.clear();
    ahead = false;
    finished_.store(false, std::memory_order_relaxed);
}

Rasteriser::Rasteriser(int threads) : ring_(kBandRoom) {
    // Workers start in the constructor's body, when the lock, the ring and the counters they use
    // at once already exist.
    for (int i = 0; i < std::max(1, threads); ++i) workers_.emplace_back([this] { work(); });
}

// Bands still waiting are dropped and bands being drawn are finished before the join. A job that
// loses bands here does not become done, so nobody may be waiting for one.
Rasteriser::~Rasteriser() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        stopping_ = true;
        count_ = 0;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

// The job is used by pointer: it must stay where it is, with its svg text, until done() is true.
// It must not have bands queued already, as queue starts its count again.
void Rasteriser::start(RasterJob& job) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        queue(job, false);
    }
    wake_.notify_all();
}

// sorted_ is shared storage filled before the lock is taken, so one thread at a time may call
// this. The jobs must outlive the call's bands, which they do because it returns after the last is
// done.
void Rasteriser::runNow(std::span<RasterJob* const> jobs) {
    // The dearest first, so that the last to finish is a cheap one.
    sorted_.assign(jobs.begin(), jobs.end());
    std::stable_sort(sorted_.begin(), sorted_.end(), [](const RasterJob* a, const RasterJob* b) {
        return costOf(*a) > costOf(*b);
    });
    // The lock is held from here through the loop, except while runOne draws or the wait sleeps.
    // Jobs are pushed to the front in reverse, which leaves the dearest at the head.
    std::unique_lock<std::mutex> lock(lock_);
    // To the front, ahead of any work in the background.
    for (size_t i = sorted_.size(); i-- > 0;) queue(*sorted_[i], true);
    wake_.notify_all();
    auto allDone = [&] {
        return std::all_of(jobs.begin(), jobs.end(), [](const RasterJob* j) { return j->done(); });
    };
    // This thread draws urgent bands itself and sleeps when the rest are in other hands. A wake-up
    // cannot be lost: a worker marks the job finished, then needs the lock before it notifies, and
    // this thread holds that lock from its check until it sleeps.
    while (!allDone()) {
        if (!noBands() && front().urgent)
            runOne(lock, false);
        else
            bandDone_.wait(lock);
    }
}

// Needs lock_ held. A picture of 700 x 600 asks for 8 bands: the step is (700 + 7) / 8 = 88
// columns, and the eighth band takes the 84 that remain.
void Rasteriser::queue(RasterJob& job, bool first) {
    job.spans.clear();
    job.error.clear();
    job.failed_ = false;
    job.pixels.reset();
    // Bands across the longer side.
    const bool columns = job.w > job.h;
    const int side = columns ? job.w : job.h;
    const int step = (side + bandsFor(job) - 1) / bandsFor(job);
    const int bands = (side + step - 1) / step;
    // The count is recomputed from the rounded-up step, which can need fewer bands than asked for.
    // It must equal the bands pushed, or the job would finish early or not at all.
    job.bandsLeft_.store(bands, std::memory_order_relaxed);
    job.finished_.store(false, std::memory_order_relaxed);
    auto band = [&](int b) {
        const int from = b * step, to = std::min(side, (b + 1) * step);
        SDL_Rect part =
            columns ? SDL_Rect{from, 0, to - from, job.h} : SDL_Rect{0, from, job.w, to - from};
        return Band{&job, part, first};
    };
    // Pushing to the front goes from the last band to the first, so that both ways the bands are
    // taken in order.
    if (first)
        for (int b = bands; b-- > 0;) pushFront(band(b));
    else
        for (int b = 0; b < bands; ++b) pushBack(band(b));
}

void Rasteriser::grow() {
    // Only when more bands wait than ever before (the first frame's pictures, all at once).
    std::vector<Band> bigger(ring_.size() * 2);
    // The waiting bands are unrolled from the old head to the start of the new ring, which is why
    // head_ goes back to 0. Copying slot for slot would break the order where the ring wrapped
    // round.
    for (size_t i = 0; i < count_; ++i) bigger[i] = ring_[(head_ + i) % ring_.size()];
    ring_.swap(bigger);
    head_ = 0;
}

void Rasteriser::pushFront(const Band& band) {
    if (count_ == ring_.size()) grow();
    // The size is added before 1 is taken off, as the index is unsigned: from head 0 in a ring of
    // 1024 it steps to 1023.
    head_ = (head_ + ring_.size() - 1) % ring_.size();
    ring_[head_] = band;
    ++count_;
}

void Rasteriser::pushBack(const Band& band) {
    if (count_ == ring_.size()) grow();
    ring_[(head_ + count_) % ring_.size()] = band;
    ++count_;
}

// The ring must not be empty; runOne checks that under the same lock.
Rasteriser::Band Rasteriser::popFront() {
    Band band = ring_[head_];
    head_ = (head_ + 1) % ring_.size();
    --count_;
    return band;
}

// Looks at the front band alone. inBackground_ counts both kinds of background work, so with three
// bands made ahead in progress an ordinary one waits until fewer than two are left.
bool Rasteriser::nextIsTakeable() const {
    return !noBands() &&
           (front().urgent ||
            inBackground_ < (front().job->ahead ? kAheadThreads : kBackgroundThreads));
}

// Called with the lock held and returns with it held, but lets go of it while drawing, so the
// caller must check its conditions again afterwards. False means that no band was taken.
bool Rasteriser::runOne(std::unique_lock<std::mutex>& lock, bool mayTakeBackground) {
    if (noBands() || (!front().urgent && !mayTakeBackground)) return false;
    Band band = popFront();
    if (!band.urgent) ++inBackground_;
    lock.unlock();
    draw(band);
    // fetch_sub gives the count before the subtraction, so 1 marks the last band. The acquire and
    // release order lets that thread see the pixels the others wrote.
    if (band.job->bandsLeft_.fetch_sub(1, std::memory_order_acq_rel) == 1) finish(*band.job);
    lock.lock();
    // Read from the band's own copy: once finish has run, the owner may see done() and reuse the
    // job, so the job is not touched here.
    if (!band.urgent) --inBackground_;
    bandDone_.notify_all();
    wake_.notify_one(); // a background band may have been waiting for a thread
    return true;
}

void Rasteriser::work() {
    std::unique_lock<std::mutex> lock(lock_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || nextIsTakeable(); });
        // Stopping comes before taking work, so a worker leaves even if a band is waiting.
        if (stopping_) return;
        runOne(lock, true);
    }
}

void Rasteriser::draw(const Band& band) {
    RasterJob& job = *band.job;
    // Once one part has failed the picture is lost, so the rest are skipped. They are still
    // counted off in runOne, which is what lets the job finish.
    if (job.failed_.load(std::memory_order_relaxed)) return;
    {
        // The first part drawn takes the picture's memory, on the thread that draws it.
        std::lock_guard<std::mutex> guard(job.errorLock_);
        // failed_ is read again under the lock: a thread that waited here while another ran out of
        // memory must not try the allocation a second time.
        if (!job.pixels && !job.failed_) {
            const size_t n = static_cast<size_t>(job.w) * static_cast<size_t>(job.h);
            // The pixels start as zero, that is clear, so a place no part writes to does not show
            // stray memory.
            job.pixels.reset(new (std::nothrow) std::uint32_t[n]());
            if (!job.pixels) {
                job.error = "no memory for the picture";
                job.failed_ = true;
                return;
            }
        }
    }
    const bool whole = band.part.w == job.w && band.part.h == job.h;
    std::string sized =
        svgAtSize(*job.svg, job.nominal, job.w, job.h, whole ? nullptr : &band.part);
    // SDL reads straight from the string without copying it, so sized has to live until the stream
    // is closed.
    SDL_RWops* src = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
    SDL_Surface* part = src ? IMG_LoadSizedSVG_RW(src, band.part.w, band.part.h) : nullptr;
    if (src) SDL_RWclose(src);
    // copyBand swaps channels for this one format, so anything else is treated as a failure.
    if (!part || part->format->format != SDL_PIXELFORMAT_ABGR8888) {
        std::lock_guard<std::mutex> guard(job.errorLock_);
        // The first message is kept when several parts fail.
        if (job.error.empty())
            job.error =
                part ? "unexpected pixel format" : std::string("SDL_image: ") + SDL_GetError();
        job.failed_ = true;
    } else {
        // No lock is needed: each part fills pixels of its own.
        copyBand(*part, job, band.part, job.mirrored);
    }
    if (part) SDL_FreeSurface(part);
}

// Run once per job, by the thread that drew its last band, so the pixels no longer change while
// they are sorted into spans.
void Rasteriser::finish(RasterJob& job) {
    if (job.failed_)
        job.pixels.reset();
    else
        job.spans = spansOf(job.pixels.get(), job.w, job.h, job.pitch());
    // This has to come last. The release pairs with the acquire in done(), so whoever sees true
    // also sees the pixels, spans and error.
    job.finished_.store(true, std::memory_order_release);
}

// A tile is at most kTile on a side; a picture 130 wide has tiles starting at 0, 64 and 128, the
// last 2 pixels wide. Runs of equal tiles are joined across first, then down with the same run in
// the row above.
std::vector<RasterSpan> Rasteriser::spansOf(const std::uint32_t* pixels, int w, int h, int pitch) {
    enum Kind : std::uint8_t { Clear, Opaque, Mixed };
    auto kindOf = [&](int x0, int y0, int x1, int y1) {
        bool anyClear = false, anyOpaque = false, anyPartial = false;
        for (int y = y0; y < y1; ++y) {
            const auto* row =
                reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(pixels) + y * pitch);
            for (int x = x0; x < x1; ++x) {
                Uint32 a = row[x] >> 24;
                anyClear |= a == 0;
                anyOpaque |= a == 255;
                anyPartial |= a != 0 && a != 255;
            }
            // Clear and opaque pixels together already make the tile mixed, as does one half-clear
            // pixel, so the scan stops after that row.
            if (anyPartial || (anyClear && anyOpaque)) return Mixed;
        }
        return anyOpaque ? Opaque : Clear;
    };
    std::vector<RasterSpan> spans;
    for (int y0 = 0; y0 < h; y0 += kTile) {
        const int y1 = std::min(h, y0 + kTile);
        // Marks where this row's spans begin, so the search for a run above does not look at runs
        // just added beside it.
        const size_t thisRow = spans.size();
        for (int x0 = 0; x0 < w;) {
            Kind kind = kindOf(x0, y0, std::min(w, x0 + kTile), y1);
            int x1 = std::min(w, x0 + kTile);
            while (x1 < w && kindOf(x1, y0, std::min(w, x1 + kTile), y1) == kind)
                x1 = std::min(w, x1 + kTile);
            if (kind != Clear) {
                const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
                const bool opaque = kind == Opaque;
                // The same run in the row above grows down instead of starting anew.
                auto above = std::find_if(spans.begin(), spans.begin() + static_cast<long>(thisRow),
                                          [&](const RasterSpan& a) {
                                              // The rectangles must share both edges and touch: a
                                              // span that ended a row earlier has its bottom above
                                              // y0 and is left alone, as the gap between them was
                                              // something else.
                                              return a.rect.x == r.x && a.rect.w == r.w &&
                                                     a.opaque == opaque &&
                                                     a.rect.y + a.rect.h == y0;
                                          });
                if (above != spans.begin() + static_cast<long>(thisRow))
                    above->rect.h += r.h;
                else
                    spans.push_back({r, opaque});
            }
            x0 = x1;
        }
    }
    return spans;
}

} // namespace eng
