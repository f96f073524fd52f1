#pragma once
// What the benchmarks on the real scene share: the figure lines they print, simple statistics,
// the game's scene started in a mode, an offscreen screen to draw it on, and running a command
// as a whole process.

#include "match/quick_start.h"
#include "platform/core/engine.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/sprites.h"
#include "platform/sdl/text.h"
#include "platform/sdl/window.h"
#include "scene/game_scene.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

/// One figure: "name: value (target)".
inline void figure(std::string_view name, std::string_view value, std::string_view target) {
    std::printf("%.*s: %.*s (%.*s)\n", static_cast<int>(name.size()), name.data(),
                static_cast<int>(value.size()), value.data(), static_cast<int>(target.size()),
                target.data());
    std::fflush(stdout);
}

/// A line of context that is not a figure.
inline void note(const std::string& text) {
    std::printf("# %s\n", text.c_str());
    std::fflush(stdout);
}

inline std::string fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

inline double mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

/// The value below which the given share of the samples lie (nearest rank).
inline double percentile(std::vector<double> v, double share) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t rank = static_cast<size_t>(std::ceil(share * static_cast<double>(v.size())));
    return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

inline double median(std::vector<double> v) {
    return percentile(std::move(v), 0.5);
}

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// The directory of this benchmark's executable, where axleball is built too.
inline std::filesystem::path buildDir() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
}

/// The game's modes as the benchmarks name them; "menu" starts no match.
inline constexpr const char* kModes[] = {"menu", "1p", "2p", "cpu"};

/// The game as the executable builds it, with a match started at once unless the mode is
/// "menu", on an engine of its own.
struct Game {
    eng::Engine engine;

    static eng::EngineConfig config(std::uint64_t seed) {
        eng::EngineConfig c;
        c.seed = seed;
        return c;
    }

    explicit Game(std::string_view mode, std::uint64_t seed = 1) : engine(config(seed)) {
        game::prepareGame(engine);
        std::string start(mode);
        engine.loadScene([start](eng::Scene& scene) {
            game::buildGameScene(scene);
            if (start != "menu") game::quickStart(scene.engine(), start);
        });
    }
};

/// An offscreen window with the software renderer at the game's default size, and what draws
/// the engine's scene into it.
struct Screen {
    std::unique_ptr<eng::Window> window;
    std::unique_ptr<eng::SpriteCache> sprites;
    std::unique_ptr<eng::TextCache> text;
    std::unique_ptr<eng::Renderer> renderer;

    bool open(eng::Engine& engine, int w = 1280, int h = 720) {
        std::string error;
        window = eng::Window::open({"bench", w, h, false, true}, engine.log(), error);
        if (!window) {
            std::fprintf(stderr, "no offscreen window: %s\n", error.c_str());
            return false;
        }
        SDL_Renderer* r = window->renderer();
        sprites = std::make_unique<eng::SpriteCache>(r, engine.log(),
                                                     std::string(AXLE_SOURCE_DIR) + "/assets");
        text = std::make_unique<eng::TextCache>(r, engine.log());
        renderer = std::make_unique<eng::Renderer>(r, engine, *sprites, *text);
        return true;
    }
    /// Draws and presents the frame, as the windowed game does.
    void drawFrame() {
        renderer->draw();
        SDL_RenderPresent(window->renderer());
    }
};

/// A finished child process: its wall time and its peak resident memory.
struct Run {
    double seconds = 0;
    double peakMegabytes = 0;
    int status = -1;
};

/// Runs the command (no shell) and waits for it; its output goes to the file, or is thrown
/// away.
inline Run runCommand(const std::vector<std::string>& args, const std::string& output = {}) {
    Run run;
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    Clock::time_point start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        std::FILE* out = std::fopen(output.empty() ? "/dev/null" : output.c_str(), "w");
        std::FILE* null = std::fopen("/dev/null", "w");
        if (out) dup2(fileno(out), 1);
        if (null) dup2(fileno(null), 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (pid < 0) return run;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.seconds = secondsSince(start);
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace bench
