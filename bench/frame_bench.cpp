// Frames of the real game scene in each mode (the menu with the computer match behind it, one
// person against the computer while the camera zooms, two people, computer against computer):
// the frame time with drawing at 1280 x 720 on the software renderer (mean and 95th
// percentile), and the heap allocations per frame of the game's thread without drawing and
// with it (sprites rasterised in the background allocate on threads of their own, reported
// beside); and the allocations per played frame of the exhibition runner's matches, after each
// match's build.
//
//   frame_bench [--frames N]     N timed frames per mode (default 1800, 30 s of play)
//   frame_bench --mode MODE      that mode only
//   frame_bench --matches N      N exhibition matches (default 3)
//   frame_bench --trace MODE     where the drawn frames of one mode allocate: call stacks;
//                                MODE "exhibition" traces the exhibition's played frames
//   frame_bench --trace MODE --undrawn   the same for --frames frames not drawn, after 300 drawn
//   frame_bench --trace MODE --places N  the N places allocating most (default 30)
//   frame_bench --trace MODE --depth N   N frames of each place's call stack (default 4)

#include "bench/alloc_counter.h"
#include "bench/alloc_trace.h"
#include "bench/bench_support.h"

#include "match/exhibition.h"
#include "platform/render/render.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <sstream>

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kWarmUpFrames = 120;
constexpr double kFrameTargetMs = 6;
constexpr int kDrawnBeforeUndrawn = 300;

struct Measured {
    std::vector<double> frameMs, cpuMs;
    double allocsDrawn = 0, allocsUndrawn = 0, allocsBackground = 0;
    int framesAllocating = 0;  // drawn frames that allocated at all
    int undrawnAllocating = 0; // and frames not drawn
    float zoomLow = 1e9f, zoomHigh = 0;
    int zoomChanges = 0;
};

/// CPU time this thread has used, in milliseconds: what a frame costs, whatever else the
/// machine is doing.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

eng::Camera* mainCamera(eng::Engine& e) {
    eng::GameObject* o = e.scene().find("Main Camera");
    return o ? o->getComponent<eng::Camera>() : nullptr;
}

/// Which frames have their allocations' call stacks recorded.
enum class Trace { None, Drawn, Undrawn };

Measured measure(const char* mode, int frames, Trace trace = Trace::None) {
    Measured out;
    bench::Game game(mode);
    eng::Engine& e = game.engine;
    bench::Screen screen;
    if (!screen.open(e)) return out;
    bool drawing = true;
    e.onRender = [&] {
        if (drawing) screen.drawFrame();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) e.frame(kFrame);

    eng::Camera* camera = mainCamera(e);
    float lastZoom = camera ? camera->orthographicSize : 0;
    // Tracing the frames not drawn: after as many drawn ones as FrameAllocations draws.
    const int undrawn = trace == Trace::Undrawn ? frames : std::max(600, frames / 3);
    if (trace == Trace::Undrawn) frames = kDrawnBeforeUndrawn;
    // Room for every frame's figures first, so that the bench's own storage is not counted.
    out.frameMs.reserve(static_cast<size_t>(frames));
    out.cpuMs.reserve(static_cast<size_t>(frames));
    long allocs = bench::threadAllocations(), all = bench::allocations();
    bench::trace::enable(trace == Trace::Drawn);
    for (int i = 0; i < frames; ++i) {
        bench::Clock::time_point start = bench::Clock::now();
        double cpu = threadCpuMs();
        const long before = bench::threadAllocations();
        e.frame(kFrame);
        out.framesAllocating += bench::threadAllocations() != before;
        out.frameMs.push_back(bench::secondsSince(start) * 1000);
        out.cpuMs.push_back(threadCpuMs() - cpu);
        if (camera) {
            float z = camera->orthographicSize;
            out.zoomLow = std::min(out.zoomLow, z);
            out.zoomHigh = std::max(out.zoomHigh, z);
            out.zoomChanges += z != lastZoom;
            lastZoom = z;
        }
    }
    bench::trace::enable(false);
    const long drawnAllocs = bench::threadAllocations() - allocs;
    out.allocsDrawn = static_cast<double>(drawnAllocs) / frames;
    out.allocsBackground = static_cast<double>(bench::allocations() - all - drawnAllocs) / frames;

    drawing = false;
    allocs = bench::threadAllocations();
    bench::trace::enable(trace == Trace::Undrawn);
    for (int i = 0; i < undrawn; ++i) {
        const long before = bench::threadAllocations();
        e.frame(kFrame);
        out.undrawnAllocating += bench::threadAllocations() != before;
    }
    bench::trace::enable(false);
    out.allocsUndrawn = static_cast<double>(bench::threadAllocations() - allocs) / undrawn;
    e.onRender = nullptr;
    return out;
}

/// What the exhibition's played frames allocate: the runner's own matches, counted from the
/// first frame of play (after the scene's build and the kick-off's start) to the last.
struct Played {
    long frames = 0, allocations = 0, framesAllocating = 0;
};

Played measureExhibition(int matches, bool trace) {
    Played out;
    long last = 0;
    game::ExhibitionOptions options;
    options.matches = matches;
    options.watchPlay = [&](eng::Engine& e, bool playing) {
        if (!playing) {
            bench::trace::enable(false);
            e.onRender = nullptr;
            out.allocations += bench::threadAllocations() - last;
            return;
        }
        // Between one frame's call and the next: every allocation of a played frame.
        e.onRender = [&] {
            const long now = bench::threadAllocations();
            out.framesAllocating += now != last;
            out.allocations += now - last;
            ++out.frames;
            last = now;
        };
        bench::trace::enable(trace);
        last = bench::threadAllocations();
    };
    std::ostringstream lines;
    game::runExhibition(options, lines, lines);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    int frames = 1800, matches = 3, places = 30, depth = 4;
    const char* traced = nullptr;
    const char* only = nullptr;
    bool undrawn = false;
    for (int i = 1; i < argc; ++i) {
        undrawn = undrawn || std::strcmp(argv[i], "--undrawn") == 0;
        if (i + 1 == argc) break;
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(60, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--matches") == 0) matches = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--trace") == 0) traced = argv[i + 1];
        if (std::strcmp(argv[i], "--mode") == 0) only = argv[i + 1];
        if (std::strcmp(argv[i], "--places") == 0) places = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--depth") == 0)
            depth = std::clamp(std::atoi(argv[i + 1]), 1, bench::trace::kDepth);
    }
    if (traced && std::strcmp(traced, "exhibition") == 0) {
        Played p = measureExhibition(matches, true);
        bench::note("exhibition: " + std::to_string(p.allocations) + " allocations in " +
                    std::to_string(p.frames) + " played frames of " + std::to_string(matches) +
                    " matches");
        bench::trace::report(places, depth);
        return 0;
    }
    if (traced) {
        Measured m = measure(traced, frames, undrawn ? Trace::Undrawn : Trace::Drawn);
        bench::note(
            std::string(traced) + ": " +
            bench::fixed(undrawn ? m.allocsUndrawn : m.allocsDrawn, 2) +
            (undrawn ? " allocations per frame not drawn" : " allocations per drawn frame"));
        bench::trace::report(places, depth);
        return 0;
    }
    bench::note("frames of the real scene at 1280x720, software renderer; " +
                std::to_string(frames) + " timed frames per mode after " +
                std::to_string(kWarmUpFrames) + " of warm-up");
    for (const char* mode : bench::kModes) {
        if (only && std::strcmp(only, mode) != 0) continue;
        Measured m = measure(mode, frames);
        if (m.frameMs.empty()) return 1;
        const std::string name = std::string("frame.") + mode;
        double p95 = bench::percentile(m.frameMs, 0.95);
        double over = 0;
        for (double ms : m.frameMs) over += ms > 1000.0 / 60;
        bench::figure(name + ".time",
                      "mean " + bench::fixed(bench::mean(m.frameMs), 2) + " ms, p95 " +
                          bench::fixed(p95, 2) + " ms",
                      "p95 <= " + bench::fixed(kFrameTargetMs, 0) + " ms");
        bench::note(name + ": the frame thread's own CPU time mean " +
                    bench::fixed(bench::mean(m.cpuMs), 2) + " ms, p95 " +
                    bench::fixed(bench::percentile(m.cpuMs, 0.95), 2) + " ms; " +
                    bench::fixed(m.allocsBackground, 2) +
                    " allocations a frame on the rasteriser's threads; " +
                    std::to_string(m.framesAllocating) + " of the drawn frames allocated at all, " +
                    std::to_string(m.undrawnAllocating) + " of those not drawn");
        bench::note(name + ": max " + bench::fixed(bench::percentile(m.frameMs, 1.0), 2) + " ms, " +
                    bench::fixed(100 * over / static_cast<double>(m.frameMs.size()), 1) +
                    " % over 16.7 ms; camera size " + bench::fixed(m.zoomLow, 2) + "-" +
                    bench::fixed(m.zoomHigh, 2) + ", changed in " + std::to_string(m.zoomChanges) +
                    " frames");
        bench::figure(name + ".allocs_undrawn", bench::fixed(m.allocsUndrawn, 2) + " per frame",
                      "0");
        bench::figure(name + ".allocs_drawn", bench::fixed(m.allocsDrawn, 2) + " per frame", "0");
    }
    if (only && std::strcmp(only, "exhibition") != 0) return 0;
    Played p = measureExhibition(matches, false);
    bench::note("exhibition: " + std::to_string(matches) + " matches, " + std::to_string(p.frames) +
                " played frames, " + std::to_string(p.framesAllocating) + " of them allocated");
    bench::figure("frame.exhibition.allocs",
                  bench::fixed(static_cast<double>(p.allocations) /
                                   static_cast<double>(std::max(1L, p.frames)),
                               3) +
                      " per played frame",
                  "0");
}
