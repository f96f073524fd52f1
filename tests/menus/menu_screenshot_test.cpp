// Screenshots of the menu's own pictures as the executable draws them, taken offscreen: the
// keyboard focus framing a menu button, the arrows at the person's buttons after a start, the
// penalty practice's strip and the quit countdown with its cancel button. Each picture is read
// where it should show something. With AXLE_KEEP_MENU_SHOTS set to a folder the pictures are
// kept there.

#include "match/quick_start.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/script.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/sdl/frontend.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "scene/game_scene.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 640, kHeight = 360;

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool yellowish() const { return r > 180 && g > 150 && b < 120; }
    bool greenish() const { return g > r + 20 && g > b + 20; }
};

/// What a person does once the game has started: a key held for two frames from frame 60, or
/// handlers called then, one after the other. Made before the scene, so that it runs before the
/// scene's scripts and they see the key go down.
class Person : public eng::Script {
  public:
    eng::Key key = eng::Key::None;
    std::vector<std::string> handlers;

  protected:
    void update() override {
        const auto frame = time().frameCount();
        if (frame == 60 && key != eng::Key::None) input().pressKey(key);
        if (frame == 62 && key != eng::Key::None) input().releaseKey(key);
        if (frame == 60)
            for (const std::string& h : handlers) ui().call(h);
    }
};

std::vector<Rgb> shot(const std::string& name, eng::Key key, std::vector<std::string> handlers,
                      double at, const std::vector<eng::Vec2>& points) {
    fs::path dir =
        fs::temp_directory_path() / ("axle_menu_shots_" + name + "_" + std::to_string(getpid()));
    fs::create_directories(dir);
    eng::FrontendConfig config;
    config.headless = true;
    config.width = kWidth;
    config.height = kHeight;
    config.assetsDir = std::string(AXLE_SOURCE_DIR) + "/assets";
    config.screenshots.push_back({(dir / (name + ".png")).string(), at});
    auto build = [key, handlers](eng::Scene& scene) {
        auto& person = scene.create("person").addComponent<Person>();
        person.key = key;
        person.handlers = handlers;
        game::buildGameScene(scene);
    };
    EXPECT_EQ(eng::runFrontend(config, game::prepareGame, build), 0);
    std::vector<Rgb> colours;
    if (SDL_Surface* loaded = IMG_Load(config.screenshots[0].file.c_str())) {
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
        SDL_FreeSurface(loaded);
        for (eng::Vec2 p : points) {
            int x = static_cast<int>(kWidth / 2 + p.x * kWidth / eng::Canvas::kWidth);
            int y = static_cast<int>(kHeight / 2 - p.y * kHeight / eng::Canvas::kHeight);
            Uint32 v = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
            colours.push_back({static_cast<int>((v >> 16) & 0xff),
                               static_cast<int>((v >> 8) & 0xff), static_cast<int>(v & 0xff)});
        }
        SDL_FreeSurface(s);
    }
    if (const char* keep = std::getenv("AXLE_KEEP_MENU_SHOTS"))
        fs::copy_file(config.screenshots[0].file, fs::path(keep) / (name + ".png"),
                      fs::copy_options::overwrite_existing);
    fs::remove_all(dir);
    return colours;
}

std::string show(const Rgb& c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

} // namespace

TEST(MenuScreenshot, TheFirstArrowKeyFramesTheMiddleButton) {
    // The frame's left side, just outside the 2 PLAYERS button; the button's own left end.
    std::vector<Rgb> c = shot("focus", eng::Key::Right, {}, 1.5, {{-166, 85}, {-145, 85}});
    ASSERT_EQ(c.size(), 2u);
    EXPECT_TRUE(c[0].yellowish()) << show(c[0]);
    EXPECT_TRUE(c[1].greenish()) << show(c[1]);
}

TEST(MenuScreenshot, PenaltyPracticeSaysWhatItIsAndOffersTheWayBack) {
    // The MENU button's left end, on the practice's strip.
    std::vector<Rgb> c = shot("penalty", eng::Key::None, {"penaltyMode"}, 2, {{-110, 135}});
    ASSERT_EQ(c.size(), 1u);
    EXPECT_TRUE(c[0].greenish()) << show(c[0]);
}

TEST(MenuScreenshot, AStartPointsArrowsAtThePersonsButtons) {
    // The shaft of arrow 4, over the one-player jump button.
    std::vector<Rgb> c =
        shot("arrows", eng::Key::None,
             {"onePlayerStart", "readyToGoMatchSettingsScreen", "StartAfterMatchSettings"}, 2.5,
             {{555, -110}});
    ASSERT_EQ(c.size(), 1u);
    EXPECT_TRUE(c[0].yellowish()) << show(c[0]);
}

TEST(MenuScreenshot, TheQuitCountdownHasItsCancelButton) {
    std::vector<Rgb> c = shot("quit", eng::Key::Back, {}, 1.8, {{-100, -160}});
    ASSERT_EQ(c.size(), 1u);
    EXPECT_TRUE(c[0].greenish()) << show(c[0]);
}
