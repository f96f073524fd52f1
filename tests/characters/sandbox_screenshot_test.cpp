// A screenshot of the fighters' sandbox as `axleball --sandbox fighters` plays it, taken
// offscreen: both sides' fighters in their shirt colours, the score label, and play moving.

#include "platform/sdl/frontend.h"
#include "scene/game_scene.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 640, kHeight = 360;

struct Picture {
    int w = 0, h = 0;
    std::vector<SDL_Color> pixels;
    SDL_Color at(int x, int y) const { return pixels[static_cast<size_t>(y * w + x)]; }
};

Picture load(const fs::path& file) {
    Picture p;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return p;
    p.w = s->w;
    p.h = s->h;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const SDL_Color*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        p.pixels.insert(p.pixels.end(), row, row + s->w);
    }
    SDL_FreeSurface(s);
    return p;
}

bool shirtBlue(SDL_Color c) {
    return c.b > c.r + 60 && c.b > c.g + 40 && c.r < 80;
}
bool shirtRed(SDL_Color c) {
    return c.r > c.g + 80 && c.r > c.b + 80 && c.g < 60;
}

/// Pixels of a kind in the band from y0 to y1 and x0 to x1.
template <class Test> int count(const Picture& p, int x0, int x1, int y0, int y1, Test test) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += test(p.at(x, y));
    return n;
}

std::vector<Picture> shoot(std::vector<double> times) {
    fs::path dir = fs::temp_directory_path() / ("axle_shots_sandbox_" + std::to_string(getpid()));
    fs::create_directories(dir);
    eng::FrontendConfig config;
    config.headless = true;
    config.width = kWidth;
    config.height = kHeight;
    config.assetsDir = std::string(AXLE_SOURCE_DIR) + "/assets";
    for (size_t i = 0; i < times.size(); ++i)
        config.screenshots.push_back({(dir / (std::to_string(i) + ".png")).string(), times[i]});
    auto build = [](eng::Scene& scene) { game::buildSandboxScene(scene, "fighters"); };
    EXPECT_EQ(eng::runFrontend(config, game::prepareGame, build), 0);
    std::vector<Picture> pictures;
    for (const auto& shot : config.screenshots) pictures.push_back(load(shot.file));
    fs::remove_all(dir);
    return pictures;
}

TEST(SandboxScreenshot, ShowsBothSidesFightersTheScoreAndPlayMoving) {
    const std::vector<Picture> shots = shoot({1, 4});
    ASSERT_EQ(shots.size(), 2u);
    for (const Picture& p : shots) ASSERT_EQ(p.w, kWidth);
    const Picture& p = shots[0];
    // The fighters stand on the lower third, Blue on the left half and Red on the right.
    const int feet = kHeight * 9 / 10, waist = kHeight * 6 / 10;
    EXPECT_GT(count(p, 0, kWidth / 2, waist, feet, shirtBlue), 300);
    EXPECT_GT(count(p, kWidth / 2, kWidth, waist, feet, shirtRed), 300);
    // The score label across the top, "BLUE 0 - 0 RED" in the sides' colours.
    EXPECT_GT(count(p, kWidth / 4, kWidth / 2, 0, kHeight / 8, shirtBlue), 40);
    EXPECT_GT(count(p, kWidth / 2, kWidth * 3 / 4, 0, kHeight / 8, shirtRed), 40);
    int moved = 0;
    for (size_t i = 0; i < p.pixels.size(); ++i)
        moved += p.pixels[i].r != shots[1].pixels[i].r || p.pixels[i].g != shots[1].pixels[i].g;
    EXPECT_GT(moved, 500) << "fighters and ball move";
}

} // namespace
