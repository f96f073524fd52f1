// The goal replay's cost on the game's thread, in heap allocations per frame of a computer
// match. Recording: the same seeded match played twice in step, once recorded and once with
// replays skipped, up to its first goal; what the recorded one allocates beyond its twin in
// any frame is what recording costs. Replaying:
// every allocation of the frames that show a replay (after a first one, which meets the clips
// and routines of a goal for the first time), whoever makes it. And the ring's fullest.
//
//   replay_bench [--replays N]     replays measured (default 3)

#include "bench/alloc_counter.h"
#include "bench/bench_support.h"

#include "match/main_script.h"
#include "replays/replay_director.h"
#include "scene/contract.h"

#include <cstring>

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kFrameLimit = 60 * 60 * 20; // twenty minutes of frames
constexpr int kWarmUpFrames = 60;

struct Counted {
    long allocations = 0, frames = 0;
    double perFrame() const {
        return frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    }
};

game::ReplayDirector& directorOf(eng::Engine& e) {
    return *e.scene().find(game::obj::kReplayDirector)->getComponent<game::ReplayDirector>();
}

/// Runs a frame and answers what it allocated on this thread.
long countedFrame(eng::Engine& e) {
    const long before = bench::threadAllocations();
    e.frame(kFrame);
    return bench::threadAllocations() - before;
}

/// Allocations per frame that recording adds, over the frames up to the first goal after the
/// first second recorded (whose firsts, such as the type look-ups of the bodies, are left out).
Counted recordingCost() {
    bench::Game recorded("cpu"), skipped("cpu");
    directorOf(skipped.engine).skipReplays = true;
    auto* m = recorded.engine.scene().find(game::obj::kMainObj)->getComponent<game::MainScript>();
    Counted extra;
    int recordedFrames = 0;
    for (int i = 0; i < kFrameLimit && m->totalGoalCount == 0; ++i) {
        const bool recording = directorOf(recorded.engine).recording();
        // The match without recording goes first: the firsts of the process (clips, type
        // look-ups, routine frames) fall on it, and what is left is recording's own.
        const long without = countedFrame(skipped.engine);
        const long with = countedFrame(recorded.engine);
        if (!recording || ++recordedFrames <= kWarmUpFrames) continue;
        extra.allocations += std::max(0L, with - without);
        ++extra.frames;
    }
    return extra;
}

} // namespace

int main(int argc, char** argv) {
    int replays = 3;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--replays") == 0) replays = std::max(1, std::atoi(argv[i + 1]));
    const Counted recording = recordingCost();

    bench::Game game("cpu");
    eng::Engine& e = game.engine;
    game::ReplayDirector& d = directorOf(e);
    int frame = 0;
    while (!d.replaying() && ++frame < kFrameLimit) e.frame(kFrame);
    while (d.replaying() && ++frame < kFrameLimit) e.frame(kFrame);
    Counted replaying;
    size_t fullest = 0;
    int seen = 0;
    while (seen < replays && ++frame < kFrameLimit) {
        const bool wasReplaying = d.replaying();
        const long used = countedFrame(e);
        if (wasReplaying || d.replaying()) {
            replaying.allocations += used;
            ++replaying.frames;
        }
        seen += !wasReplaying && d.replaying();
        fullest = std::max(fullest, d.buffer().frameCount());
    }
    while (d.replaying()) {
        replaying.allocations += countedFrame(e);
        ++replaying.frames;
    }
    if (seen < replays) {
        std::fprintf(stderr, "replay_bench: only %d replays in %d frames\n", seen, frame);
        return 1;
    }
    bench::note("a computer match: " + std::to_string(recording.frames) +
                " recorded frames before its first goal; " + std::to_string(replaying.frames) +
                " frames of " + std::to_string(replays) +
                " replays, whose start writes a log line and whose sounds the headless device "
                "records");
    bench::figure("replay.allocs_recording", bench::fixed(recording.perFrame(), 2) + " per frame",
                  "0");
    bench::figure("replay.allocs_replaying", bench::fixed(replaying.perFrame(), 2) + " per frame",
                  "0 but the log line");
    bench::figure("replay.ring_entries",
                  std::to_string(fullest) + " of " +
                      std::to_string(game::ReplayBuffer::kFrameCapacity),
                  "<= " + std::to_string(game::ReplayBuffer::kFrameCapacity));
}
