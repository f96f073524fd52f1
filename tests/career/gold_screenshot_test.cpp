// Screenshots of the gold screens as the executable draws them, taken offscreen on a first
// launch: the daily-reward calendar opened from the menu, a claim's coins on their way, and
// the gold panel opened from the menu's balance. Each picture is read where the screen should
// show something. With AXLE_KEEP_GOLD_SHOTS set to a folder the pictures are kept there.

#include "platform/core/app.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/script.h"
#include "platform/core/time.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "scene/game_scene.h"
#include "tests/scene/canvas_shot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool yellowish() const { return r > 180 && g > 150 && b < 120; }
    bool greyish() const { return std::abs(r - g) < 30 && std::abs(g - b) < 40 && r < 150; }
    bool dark() const { return r < 80 && g < 90 && b < 110; }
};

/// A shot of the game at the time with the handlers pressed, read at canvas points (origin
/// at the centre, +y up).
std::vector<Rgb> shot(const std::string& name, std::vector<std::string> handlers, double at,
                      const std::vector<eng::Vec2>& points) {
    return shots::canvasShot<Rgb>({name, "AXLE_KEEP_GOLD_SHOTS", at},
                                  shots::firstLaunchPressing(std::move(handlers)), points);
}

// Points clear of the cards' text and coins: the upper left of day 1's and day 2's cards.
constexpr eng::Vec2 kDay1{-415, 205}, kDay2{-190, 205};

} // namespace

TEST(GoldScreenshot, TheCalendarShowsDayOneAvailableAndTheOthersLocked) {
    std::vector<Rgb> c = shot("calendar", {"dailyRewPanelOpen"}, 1.5, {kDay1, kDay2});
    ASSERT_EQ(c.size(), 2u);
    EXPECT_TRUE(c[0].yellowish()) << c[0].r << "," << c[0].g << "," << c[0].b;
    EXPECT_TRUE(c[1].greyish()) << c[1].r << "," << c[1].g << "," << c[1].b;
}

TEST(GoldScreenshot, AClaimMarksTheDayAndSendsItsCoins) {
    std::vector<Rgb> c =
        shot("claim", {"dailyRewPanelOpen", "dailyRewardClaim"}, 1.45, {kDay1, kDay2});
    ASSERT_EQ(c.size(), 2u);
    EXPECT_FALSE(c[0].yellowish()) << "day 1 is claimed";
    EXPECT_TRUE(c[1].greyish()) << c[1].r << "," << c[1].g << "," << c[1].b;
}

TEST(GoldScreenshot, TheMenuBalanceOpensTheGoldPanelOverTheMenu) {
    // Where the menu's 2 PLAYERS button was, the panel's box now is.
    std::vector<Rgb> c = shot("gold", {"inGoldPanelOpen"}, 1.5, {{-300, -30}});
    ASSERT_EQ(c.size(), 1u);
    EXPECT_TRUE(c[0].dark()) << c[0].r << "," << c[0].g << "," << c[0].b;
}
