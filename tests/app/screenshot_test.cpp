// Screenshots of the game as the executable plays it, taken offscreen: the menu with the
// computer match behind it, and a two-player match started from the command line.

#include "match/quick_start.h"
#include "platform/core/engine.h"
#include "platform/sdl/frontend.h"
#include "scene/game_scene.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<Uint32> pixels;
    size_t colours() const { return std::set<Uint32>(pixels.begin(), pixels.end()).size(); }
    int differingFrom(const Picture& o) const {
        int n = 0;
        for (size_t i = 0; i < pixels.size() && i < o.pixels.size(); ++i)
            n += pixels[i] != o.pixels[i];
        return n;
    }
};

Picture load(const fs::path& file) {
    Picture p;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return p;
    p.w = s->w;
    p.h = s->h;
    for (int y = 0; y < s->h; y += 2)
        for (int x = 0; x < s->w; x += 2)
            p.pixels.push_back(
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x]);
    SDL_FreeSurface(s);
    return p;
}

/// Runs the game headless until the last of the screenshots and loads them.
std::vector<Picture> shoot(const char* mode, std::vector<double> times) {
    fs::path dir = fs::temp_directory_path() / ("axle_shots_" + std::string(mode));
    fs::create_directories(dir);
    eng::FrontendConfig config;
    config.headless = true;
    config.width = 640;
    config.height = 360;
    config.assetsDir = std::string(AXLE_SOURCE_DIR) + "/assets";
    for (size_t i = 0; i < times.size(); ++i)
        config.screenshots.push_back({(dir / (std::to_string(i) + ".png")).string(), times[i]});
    std::string start = mode;
    auto build = [start](eng::Scene& scene) {
        game::buildGameScene(scene);
        if (start != "menu") game::quickStart(scene.engine(), start);
    };
    EXPECT_EQ(eng::runFrontend(config, game::prepareGame, build), 0);
    std::vector<Picture> pictures;
    for (const auto& shot : config.screenshots) pictures.push_back(load(shot.file));
    fs::remove_all(dir);
    return pictures;
}

} // namespace

TEST(GameScreenshot, MenuShowsTheMatchPlayingBehindIt) {
    std::vector<Picture> shots = shoot("menu", {2, 4});
    ASSERT_EQ(shots.size(), 2u);
    for (const Picture& p : shots) {
        EXPECT_EQ(p.w, 640);
        EXPECT_GT(p.colours(), 200u);
    }
    EXPECT_GT(shots[0].differingFrom(shots[1]), 500) << "cars and ball move behind the menu";
}

TEST(GameScreenshot, TwoPlayerMatchFromTheCommandLine) {
    std::vector<Picture> shots = shoot("2p", {3});
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].h, 360);
    EXPECT_GT(shots[0].colours(), 200u);
}
