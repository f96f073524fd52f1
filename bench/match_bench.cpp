// The match as the exhibition plays it: its speed in game seconds per wall second (axleball
// --headless --exhibition N as a whole process, single-threaded: the sum of the matches' game
// seconds over the wall time, median of several runs), and how the engine's physics step
// compares with Box2D's own b2World::Step inside computer matches of the real scene.
//
//   match_bench [--matches N] [--runs R] [--baseline OTHER_AXLEBALL]
//
// With --baseline the other build's exhibition runs in turns with this one's, and the speed-up
// is the median of the pairs' ratios.

#include "bench/bench_support.h"

#include "platform/physics/physics.h"

#include <cstring>
#include <fstream>

namespace {

constexpr double kSpeedTarget = 1500;
constexpr double kPhysicsTarget = 1.3;
constexpr double kFrame = 1.0 / 60;

/// An exhibition of the given build as a whole process: its wall time and the game seconds
/// its matches played, read from its JSON lines.
struct Exhibition {
    double wall = 0, played = 0;
    bool ok = false;
    double speed() const { return wall > 0 ? played / wall : 0; }
};

Exhibition exhibition(const std::string& game, int matches) {
    Exhibition ex;
    const std::string out = (std::filesystem::temp_directory_path() /
                             ("axle_match_bench_" + std::to_string(getpid()) + ".jsonl"))
                                .string();
    bench::Run r = bench::runCommand(
        {game, "--headless", "--exhibition", std::to_string(matches), "--seed", "1"}, out);
    std::ifstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        size_t at = line.find("\"gameSeconds\":");
        if (at != std::string::npos) ex.played += std::atof(line.c_str() + at + 14);
    }
    std::error_code ec;
    std::filesystem::remove(out, ec);
    ex.wall = r.seconds;
    ex.ok = r.status == 0;
    return ex;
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
    int matches = 50, runs = 3;
    std::string baseline;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--matches") == 0) matches = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--baseline") == 0) baseline = argv[i + 1];
    }
    const std::string game = (bench::buildDir() / "axleball").string();
    std::vector<double> speeds, speedUps;
    double played = 0;
    for (int i = 0; i < runs; ++i) {
        Exhibition ours = exhibition(game, matches);
        if (!ours.ok) {
            std::fprintf(stderr, "the exhibition failed\n");
            return 1;
        }
        speeds.push_back(ours.speed());
        played = ours.played;
        if (!baseline.empty())
            speedUps.push_back(ours.speed() / exhibition(baseline, matches).speed());
    }
    bench::note("axleball --headless --exhibition " + std::to_string(matches) +
                " --seed 1: " + bench::fixed(played, 0) + " game s a run, median of " +
                std::to_string(runs) + " runs");
    bench::figure("exhibition.speed", bench::fixed(bench::median(speeds), 0) + "x game time",
                  ">= " + bench::fixed(kSpeedTarget, 0) + "x");
    if (!speedUps.empty())
        bench::figure("exhibition.speed_over_baseline",
                      bench::fixed(bench::median(speedUps), 2) + "x",
                      "the given build, run in turns");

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
