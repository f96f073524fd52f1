#pragma once
// A picture of the game taken offscreen as the executable draws it, at a game time, and read
// at canvas points (origin at the centre, +y up). Each screen's test brings its own colour
// type (an aggregate of r, g, b with the checks it needs) and its own way of acting on the
// running game, given as the scene's builder.

#include "platform/core/app.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/script.h"
#include "platform/core/time.h"
#include "platform/sdl/frontend.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "scene/game_scene.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace shots {

struct Shot {
    std::string name;    // the picture's file name, without ".png"
    const char* keepEnv; // with this variable set to a folder the picture is kept there
    double at = 1.5;     // game seconds
    int width = 640, height = 360;
};

/// Presses the handlers one every half second once the game has started, as a finger on
/// their buttons would.
class Presser : public eng::Script {
  public:
    std::vector<std::string> handlers;

  protected:
    void update() override {
        if (next_ < handlers.size() && time().frameCount() == 30 * (next_ + 1))
            ui().call(handlers[next_++]);
    }

  private:
    size_t next_ = 0;
};

/// The game on a phone's first launch, the handlers pressed in turn once it has started.
inline std::function<void(eng::Scene&)> firstLaunchPressing(std::vector<std::string> handlers) {
    return [handlers = std::move(handlers)](eng::Scene& scene) {
        scene.engine().app().setPlatform(eng::Platform::Android);
        game::buildGameScene(scene);
        scene.create("presser").addComponent<Presser>().handlers = handlers;
    };
}

template <class Rgb>
std::vector<Rgb> canvasShot(const Shot& shot, const std::function<void(eng::Scene&)>& build,
                            const std::vector<eng::Vec2>& points) {
    namespace fs = std::filesystem;
    fs::path dir =
        fs::temp_directory_path() / ("axle_shots_" + shot.name + "_" + std::to_string(getpid()));
    fs::create_directories(dir);
    eng::FrontendConfig config;
    config.headless = true;
    config.width = shot.width;
    config.height = shot.height;
    config.assetsDir = std::string(AXLE_SOURCE_DIR) + "/assets";
    config.screenshots.push_back({(dir / (shot.name + ".png")).string(), shot.at});
    EXPECT_EQ(eng::runFrontend(config, game::prepareGame, build), 0);
    std::vector<Rgb> colours;
    if (SDL_Surface* loaded = IMG_Load(config.screenshots[0].file.c_str())) {
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
        SDL_FreeSurface(loaded);
        for (eng::Vec2 p : points) {
            int x = static_cast<int>(shot.width / 2 + p.x * shot.width / eng::Canvas::kWidth);
            int y = static_cast<int>(shot.height / 2 - p.y * shot.height / eng::Canvas::kHeight);
            Uint32 v = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
            colours.push_back({static_cast<int>((v >> 16) & 0xff),
                               static_cast<int>((v >> 8) & 0xff), static_cast<int>(v & 0xff)});
        }
        SDL_FreeSurface(s);
    }
    if (const char* keep = std::getenv(shot.keepEnv))
        fs::copy_file(config.screenshots[0].file, fs::path(keep) / (shot.name + ".png"),
                      fs::copy_options::overwrite_existing);
    fs::remove_all(dir);
    return colours;
}

} // namespace shots
