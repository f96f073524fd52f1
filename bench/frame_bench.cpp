// Frames of the real game scene in each mode (the menu with the computer match behind it, one
// person against the computer while the camera zooms, two people, computer against computer):
// the frame time with drawing at 1280 x 720 on the software renderer (mean and 95th
// percentile), and the heap allocations per frame of the game's thread without drawing and
// with it (sprites rasterised in the background allocate on threads of their own, reported
// beside).
//
//   frame_bench [--frames N]     N timed frames per mode (default 1800, 30 s of play)
//   frame_bench --mode MODE      that mode only
//   frame_bench --trace MODE     where the drawn frames of one mode allocate: call stacks

#include "bench/alloc_counter.h"
#include "bench/alloc_trace.h"
#include "bench/bench_support.h"

#include "platform/render/render.h"

#include <cmath>
#include <cstring>
#include <ctime>

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kWarmUpFrames = 120;
constexpr double kFrameTargetMs = 6;

struct Measured {
    std::vector<double> frameMs, cpuMs;
    double allocsDrawn = 0, allocsUndrawn = 0, allocsBackground = 0;
    int framesAllocating = 0; // drawn frames that allocated at all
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

Measured measure(const char* mode, int frames, bool trace = false) {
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
    // Room for every frame's figures first, so that the bench's own storage is not counted.
    out.frameMs.reserve(static_cast<size_t>(frames));
    out.cpuMs.reserve(static_cast<size_t>(frames));
    long allocs = bench::threadAllocations(), all = bench::allocations();
    bench::trace::enable(trace);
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
    const int undrawn = std::max(600, frames / 3);
    allocs = bench::threadAllocations();
    for (int i = 0; i < undrawn; ++i) e.frame(kFrame);
    out.allocsUndrawn = static_cast<double>(bench::threadAllocations() - allocs) / undrawn;
    e.onRender = nullptr;
    return out;
}

} // namespace

int main(int argc, char** argv) {
    int frames = 1800;
    const char* traced = nullptr;
    const char* only = nullptr;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(60, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--trace") == 0) traced = argv[i + 1];
        if (std::strcmp(argv[i], "--mode") == 0) only = argv[i + 1];
    }
    if (traced) {
        Measured m = measure(traced, frames, true);
        bench::note(std::string(traced) + ": " + bench::fixed(m.allocsDrawn, 2) +
                    " allocations per drawn frame");
        bench::trace::report();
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
                    std::to_string(m.framesAllocating) + " of the drawn frames allocated at all");
        bench::note(name + ": max " + bench::fixed(bench::percentile(m.frameMs, 1.0), 2) + " ms, " +
                    bench::fixed(100 * over / static_cast<double>(m.frameMs.size()), 1) +
                    " % over 16.7 ms; camera size " + bench::fixed(m.zoomLow, 2) + "-" +
                    bench::fixed(m.zoomHigh, 2) + ", changed in " + std::to_string(m.zoomChanges) +
                    " frames");
        bench::figure(name + ".allocs_undrawn", bench::fixed(m.allocsUndrawn, 2) + " per frame",
                      "0");
        bench::figure(name + ".allocs_drawn", bench::fixed(m.allocsDrawn, 2) + " per frame", "0");
    }
}
