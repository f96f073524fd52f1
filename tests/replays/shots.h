#pragma once
// Pictures of the game as the window draws it, taken offscreen: the game's scene with what a
// test adds to it, run frame by frame on the manual clock and drawn every frame, shot at the
// first frame a test's condition holds, and read at canvas points (origin at the centre, +y
// up). With AXLE_KEEP_SHOTS set to a folder each picture is kept there.

#include "platform/core/app.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/sprites.h"
#include "platform/sdl/text.h"
#include "platform/sdl/window.h"
#include "platform/ui/widgets.h"
#include "scene/game_scene.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace shots {

inline constexpr int kWidth = 640, kHeight = 360;
inline constexpr double kFrame = 1.0 / 60;

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool reddish() const { return r > 150 && g < 90 && b < 90; }
    bool blueish() const { return b > 150 && r < 110; }
    bool dark() const { return r < 60 && g < 60 && b < 60; }
    bool light() const { return r > 200 && g > 200 && b > 200; }
};

inline std::ostream& operator<<(std::ostream& o, const Rgb& c) {
    return o << c.r << "," << c.g << "," << c.b;
}

inline std::vector<Rgb> read(const std::string& file, const std::vector<eng::Vec2>& points) {
    std::vector<Rgb> colours;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return colours;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    for (eng::Vec2 p : points) {
        int x = static_cast<int>(kWidth / 2 + p.x * kWidth / eng::Canvas::kWidth);
        int y = static_cast<int>(kHeight / 2 - p.y * kHeight / eng::Canvas::kHeight);
        Uint32 v = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
        colours.push_back({static_cast<int>((v >> 16) & 0xff), static_cast<int>((v >> 8) & 0xff),
                           static_cast<int>(v & 0xff)});
    }
    SDL_FreeSurface(s);
    return colours;
}

using Points = std::function<std::vector<eng::Vec2>(eng::Engine&)>;

/// The game's scene, then setup(scene); shot at the first frame after which ready(engine)
/// holds (none within the limit of seconds of frames: a failure and no colours), and read at
/// the points the game's state then gives.
inline std::vector<Rgb> take(const std::string& name, const std::function<void(eng::Scene&)>& setup,
                             const std::function<bool(eng::Engine&)>& ready, const Points& points,
                             double limit = 60) {
    namespace fs = std::filesystem;
    eng::Engine engine;
    engine.app().setPlatform(eng::Platform::Android);
    game::prepareGame(engine);
    std::string error;
    auto window = eng::Window::open({"shot", kWidth, kHeight, false, true}, engine.log(), error);
    if (!window) {
        ADD_FAILURE() << "no offscreen window: " << error;
        return {};
    }
    eng::SpriteCache sprites(window->renderer(), engine.log(),
                             std::string(AXLE_SOURCE_DIR) + "/assets");
    eng::TextCache text(window->renderer(), engine.log());
    eng::Renderer renderer(window->renderer(), engine, sprites, text);
    engine.onRender = [&] { renderer.draw(); };
    engine.loadScene([setup](eng::Scene& scene) {
        game::buildGameScene(scene);
        setup(scene);
    });
    int frames = 0;
    while (!ready(engine)) {
        if (++frames > limit / kFrame) {
            ADD_FAILURE() << name << ": the moment to shoot never came";
            return {};
        }
        engine.frame(kFrame);
    }
    const fs::path file =
        fs::temp_directory_path() / ("axle_shot_" + name + "_" + std::to_string(getpid()) + ".png");
    EXPECT_TRUE(eng::saveScreenshot(window->renderer(), file.string(), error)) << error;
    std::vector<Rgb> colours = read(file.string(), points(engine));
    if (const char* keep = std::getenv("AXLE_KEEP_SHOTS"))
        fs::copy_file(file, fs::path(keep) / (name + ".png"), fs::copy_options::overwrite_existing);
    fs::remove(file);
    engine.onRender = nullptr;
    return colours;
}

} // namespace shots
