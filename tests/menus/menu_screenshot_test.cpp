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
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "scene/game_scene.h"
#include "tests/scene/canvas_shot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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
    auto build = [key, handlers](eng::Scene& scene) {
        auto& person = scene.create("person").addComponent<Person>();
        person.key = key;
        person.handlers = handlers;
        game::buildGameScene(scene);
    };
    return shots::canvasShot<Rgb>({name, "AXLE_KEEP_MENU_SHOTS", at}, build, points);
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
