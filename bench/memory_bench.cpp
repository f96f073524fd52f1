// Resident memory of the game drawing every frame: axleball --headless --render-all-frames for
// five minutes of frames (18000 at 60 per second) in each mode, the four runs side by side; the
// figure is each run's peak resident set as the kernel accounts it.
//
//   memory_bench [--frames N]

#include "bench/bench_support.h"

#include <cstring>
#include <future>

namespace {

constexpr double kTargetMb = 80;

bench::Run runMode(const std::string& game, const std::string& mode, long frames) {
    std::vector<std::string> args{game, "--headless", "--render-all-frames", "--frames",
                                  std::to_string(frames)};
    if (mode != "menu") {
        args.push_back("--start");
        args.push_back(mode);
    }
    return bench::runCommand(args);
}

} // namespace

int main(int argc, char** argv) {
    long frames = 18000;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(1L, std::atol(argv[i + 1]));
    const std::string game = (bench::buildDir() / "axleball").string();
    if (!std::filesystem::exists(game)) {
        std::fprintf(stderr, "axleball is not built next to this benchmark\n");
        return 1;
    }
    bench::note("peak resident memory of axleball --headless --render-all-frames --frames " +
                std::to_string(frames) + " (" + bench::fixed(frames / 60.0, 0) +
                " s of frames), each mode in its own process, run side by side");
    std::vector<std::future<bench::Run>> runs;
    for (const char* mode : bench::kModes)
        runs.push_back(std::async(std::launch::async, runMode, game, mode, frames));
    int code = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        bench::Run r = runs[i].get();
        if (r.status != 0) code = 1;
        bench::figure(std::string("memory.") + bench::kModes[i],
                      bench::fixed(r.peakMegabytes, 1) + " MB",
                      "<= " + bench::fixed(kTargetMb, 0) + " MB");
        bench::note(std::string(bench::kModes[i]) + ": " + bench::fixed(r.seconds, 1) +
                    " s wall, exit " + std::to_string(r.status));
    }
    return code;
}
