// The cold start: the whole program from exec to its first frame saved as a picture
// (axleball --headless --screenshot FILE --at 0, and the same with a one-player match started),
// against the floor of any SDL program that shows a frame: this program run again with
// --floor, which opens the same offscreen window and software renderer, clears, presents and
// reads the frame back, and exits. The runs take turns (game, floor, game, floor, ...) so that
// both see the same machine; the figures are medians.
//
//   start_bench [--runs N] [--baseline OTHER_AXLEBALL]
//
// With --baseline the other build's cold start takes its turn too, for a speed-up measured on
// the same machine at the same time.

#include "bench/bench_support.h"

#include <cstring>

namespace {

constexpr double kTargetMs = 150;
constexpr double kTargetOverFloor = 10;

int floorFrame() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("floor", 0, 0, 1280, 720, 0);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 20, 40, 80, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::vector<Uint8> pixels(1280 * 720 * 3);
    int ok =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, pixels.data(), 1280 * 3);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return ok == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 15;
    std::string baseline;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--floor") == 0) return floorFrame();
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(3, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--baseline") == 0 && i + 1 < argc) baseline = argv[i + 1];
    }
    const std::string game = (bench::buildDir() / "axleball").string();
    if (!std::filesystem::exists(game)) {
        std::fprintf(stderr, "axleball is not built next to this benchmark\n");
        return 1;
    }
    const std::string shot = (std::filesystem::temp_directory_path() /
                              ("axle_start_bench_" + std::to_string(getpid()) + ".png"))
                                 .string();
    const std::vector<std::string> menu{game, "--headless", "--screenshot", shot, "--at", "0"};
    std::vector<std::string> onePlayer = menu;
    onePlayer.insert(onePlayer.end(), {"--start", "1p"});
    const std::vector<std::string> floor{(bench::buildDir() / "start_bench").string(), "--floor"};

    std::vector<std::string> other = menu;
    other[0] = baseline;
    std::vector<double> menuMs, onePlayerMs, floorMs, baselineMs;
    for (int i = -1; i < runs; ++i) { // the first round warms the caches and is not counted
        bench::Run a = bench::runCommand(menu), b = bench::runCommand(floor);
        bench::Run c = bench::runCommand(onePlayer);
        bench::Run d = baseline.empty() ? bench::Run{0, 0, 0} : bench::runCommand(other);
        if (a.status != 0 || b.status != 0 || c.status != 0 || d.status != 0) {
            std::fprintf(stderr, "a run failed (exit %d, %d, %d, %d)\n", a.status, b.status,
                         c.status, d.status);
            return 1;
        }
        if (i < 0) continue;
        menuMs.push_back(a.seconds * 1000);
        floorMs.push_back(b.seconds * 1000);
        onePlayerMs.push_back(c.seconds * 1000);
        baselineMs.push_back(d.seconds * 1000);
    }
    std::error_code ec;
    std::filesystem::remove(shot, ec);

    bench::note("whole-process wall times, medians of " + std::to_string(runs) +
                " runs taken in turns");
    double floorMedian = bench::median(floorMs);
    std::vector<double> ratios;
    for (size_t i = 0; i < menuMs.size(); ++i) ratios.push_back(menuMs[i] / floorMs[i]);
    bench::figure("start.first_frame", bench::fixed(bench::median(menuMs), 1) + " ms",
                  "<= " + bench::fixed(kTargetMs, 0) + " ms");
    bench::figure("start.first_frame_1p", bench::fixed(bench::median(onePlayerMs), 1) + " ms",
                  "<= " + bench::fixed(kTargetMs, 0) + " ms");
    bench::figure("start.sdl_floor", bench::fixed(floorMedian, 1) + " ms", "the floor");
    bench::figure("start.over_floor", bench::fixed(bench::median(ratios), 2) + "x",
                  "<= " + bench::fixed(kTargetOverFloor, 0) + "x");
    if (!baseline.empty())
        bench::figure("start.baseline_first_frame",
                      bench::fixed(bench::median(baselineMs), 1) + " ms",
                      "the given build, run in turns");
    return 0;
}
