// Screenshots of the game as the executable plays it, taken offscreen: the menu with the
// computer match behind it, and a two-player match started from the command line. Each picture
// is read where the game should show something: the menu's buttons, each side's jump button,
// the pause button.

#include "match/quick_start.h"
#include "platform/core/engine.h"
#include "platform/sdl/frontend.h"
#include "platform/ui/widgets.h"
#include "scene/game_scene.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 640, kHeight = 360;

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
    bool greenish() const { return g > r + 40 && g > b + 40; }
    bool reddish() const { return r > g + 80 && r > b + 80; }
    bool bluish() const { return b > r + 80 && b > g + 20; }
    bool light() const { return r > 200 && g > 200 && b > 200; }
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

struct Picture {
    int w = 0, h = 0;
    std::vector<Rgb> pixels;

    /// The pixel under a point of the 1280 x 720 canvas (origin at the centre, +y up).
    Rgb atCanvas(eng::Vec2 p) const {
        const int x = static_cast<int>(w / 2 + p.x * w / eng::Canvas::kWidth);
        const int y = static_cast<int>(h / 2 - p.y * h / eng::Canvas::kHeight);
        return pixels[static_cast<size_t>(y * w + x)];
    }
    /// Pixels of the middle third that differ from the other picture's.
    int differingFrom(const Picture& o) const {
        int n = 0;
        for (size_t i = pixels.size() / 3; i < 2 * pixels.size() / 3; ++i)
            n += !(pixels[i] == o.pixels[i]);
        return n;
    }
};

Picture load(const fs::path& file) {
    Picture p;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return p;
    p.w = s->w;
    p.h = s->h;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            Uint32 v = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
            p.pixels.push_back({static_cast<int>((v >> 16) & 0xff),
                                static_cast<int>((v >> 8) & 0xff), static_cast<int>(v & 0xff)});
        }
    SDL_FreeSurface(s);
    return p;
}

/// Runs the game headless until the last of the screenshots and loads them.
std::vector<Picture> shoot(const char* mode, std::vector<double> times) {
    // One folder per process: the test runner shoots in several processes at once.
    fs::path dir = fs::temp_directory_path() /
                   ("axle_shots_" + std::string(mode) + "_" + std::to_string(getpid()));
    fs::create_directories(dir);
    eng::FrontendConfig config;
    config.headless = true;
    config.width = kWidth;
    config.height = kHeight;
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
    for (const auto& shot : config.screenshots) {
        pictures.push_back(load(shot.file));
        EXPECT_EQ(pictures.back().w, kWidth) << shot.file;
        EXPECT_EQ(pictures.back().h, kHeight) << shot.file;
    }
    fs::remove_all(dir);
    return pictures;
}

// Points on the canvas inside the pieces looked at, clear of their text and icons: the left
// end of each menu button, the outer side of each jump button's circle, the pause button's rim.
constexpr eng::Vec2 kMenuButtons[] = {{-490, 85}, {-145, 85}, {200, 85}, {-320, -150}, {30, -150}};
constexpr eng::Vec2 kRedJump{290, -265}, kBlueJump{-290, -265};
constexpr eng::Vec2 kPauseButton{0, 330};

class GameScreenshot : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        menu_ = shoot("menu", {2, 4});
        match_ = shoot("2p", {3});
    }
    static bool shot() { return menu_.size() == 2 && match_.size() == 1 && match_[0].w > 0; }
    static inline std::vector<Picture> menu_, match_;
};

TEST_F(GameScreenshot, MenuShowsItsButtonsOverTheMatchPlayingBehindIt) {
    ASSERT_TRUE(shot());
    for (eng::Vec2 b : kMenuButtons) {
        EXPECT_TRUE(menu_[0].atCanvas(b).greenish()) << menu_[0].atCanvas(b) << " at " << b.y;
        EXPECT_NE(menu_[0].atCanvas(b), match_[0].atCanvas(b)) << "the match hides the menu";
    }
    EXPECT_GT(menu_[0].differingFrom(menu_[1]), 500) << "cars and ball move behind the menu";
}

TEST_F(GameScreenshot, MenuShowsNoControlButtons) {
    ASSERT_TRUE(shot());
    for (eng::Vec2 p : {kRedJump, kBlueJump})
        EXPECT_TRUE(menu_[0].atCanvas(p).greenish()) << "the pitch: " << menu_[0].atCanvas(p);
    EXPECT_FALSE(menu_[0].atCanvas(kPauseButton).light()) << menu_[0].atCanvas(kPauseButton);
}

TEST_F(GameScreenshot, TwoPlayerMatchShowsEachSidesJumpButtonInItsColourAndThePauseButton) {
    ASSERT_TRUE(shot());
    const Picture& p = match_[0];
    EXPECT_TRUE(p.atCanvas(kRedJump).reddish()) << p.atCanvas(kRedJump);
    EXPECT_TRUE(p.atCanvas(kBlueJump).bluish()) << p.atCanvas(kBlueJump);
    EXPECT_TRUE(p.atCanvas(kPauseButton).light()) << p.atCanvas(kPauseButton);
}

} // namespace
