// The match as the exhibition plays it: its speed in game seconds per wall second on one core
// (computer matches to the goal limit through the real scene, headless, as --exhibition runs
// them), and how the engine's physics step compares with Box2D's own b2World::Step inside it.
//
//   match_bench [--matches N]

#include "bench/bench_support.h"

#include "match/exhibition.h"
#include "platform/physics/physics.h"

#include <cstring>

#include <sched.h>

namespace {

constexpr double kSpeedTarget = 1500;
constexpr double kPhysicsTarget = 1.3;
constexpr double kFrame = 1.0 / 60;

/// Keeps this process on the processor it runs on now.
void pinToOneCore() {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(sched_getcpu(), &set);
    sched_setaffinity(0, sizeof set, &set);
}

struct MatchTiming {
    eng::Physics::StepTiming physics;
    double frameSeconds = 0;
};

/// The engine's step against Box2D's inside it, over a computer match of the real scene.
MatchTiming physicsInMatch(std::uint64_t seed, double gameSeconds) {
    MatchTiming timing;
    bench::Game game("cpu", seed);
    eng::Engine& e = game.engine;
    e.advanceFrames(1);
    e.physics().setStepTiming(&timing.physics);
    bench::Clock::time_point start = bench::Clock::now();
    e.advanceSeconds(gameSeconds, kFrame);
    timing.frameSeconds = bench::secondsSince(start);
    e.physics().setStepTiming(nullptr);
    return timing;
}

} // namespace

int main(int argc, char** argv) {
    int matches = 10;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--matches") == 0) matches = std::max(1, std::atoi(argv[i + 1]));
    pinToOneCore();

    game::ExhibitionOptions options;
    double played = 0;
    bench::Clock::time_point start = bench::Clock::now();
    for (int i = 0; i < matches; ++i)
        played += game::playExhibitionMatch(options.seed + i, options).gameSeconds;
    double wall = bench::secondsSince(start);
    bench::note(std::to_string(matches) + " exhibition matches (seeds 1-" +
                std::to_string(matches) + "), " + bench::fixed(played, 0) + " game s in " +
                bench::fixed(wall, 2) + " s on one core");
    bench::figure("exhibition.speed", bench::fixed(played / wall, 0) + "x game time",
                  ">= " + bench::fixed(kSpeedTarget, 0) + "x");

    constexpr int kSeeds = 5;
    constexpr double kSeconds = 120;
    std::vector<double> ratios;
    double steps = 0, stepUs = 0, worldUs = 0, frameUs = 0;
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        MatchTiming t = physicsInMatch(seed, kSeconds);
        ratios.push_back(t.physics.stepSeconds / t.physics.worldSeconds);
        steps += static_cast<double>(t.physics.steps);
        stepUs += t.physics.stepSeconds * 1e6;
        worldUs += t.physics.worldSeconds * 1e6;
        frameUs += t.frameSeconds * 1e6;
    }
    const double gameSeconds = kSeeds * kSeconds;
    bench::note("physics in " + std::to_string(kSeeds) + " computer matches of " +
                bench::fixed(kSeconds, 0) + " s: engine step " + bench::fixed(stepUs / steps, 1) +
                " us, b2World::Step " + bench::fixed(worldUs / steps, 1) +
                " us on average; per game second " + bench::fixed(frameUs / gameSeconds, 0) +
                " us of frames, of them " + bench::fixed(stepUs / gameSeconds, 0) +
                " us physics steps and " + bench::fixed(worldUs / gameSeconds, 0) +
                " us b2World::Step");
    bench::figure("physics.step_over_box2d", bench::fixed(bench::median(ratios), 2) + "x",
                  "<= " + bench::fixed(kPhysicsTarget, 1) + "x");
}
