// Screenshots of the garage and the match settings as the executable draws them, taken
// offscreen on a first launch on a phone: the one-player garage opened from the stand-in menu,
// a locked car browsed with its buy button, and the match-settings panel. Each picture is read
// where the screen should show something. With AXLE_KEEP_GARAGE_SHOTS set to a folder the
// pictures are kept there.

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

#include <string>
#include <vector>

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool reddish() const { return r > g + 40 && r > b + 30; }
    bool bluish() const { return b > r + 40 && b > g + 10; }
    bool yellowish() const { return r > 200 && g > 150 && b < r - 60; }
};

std::vector<Rgb> shot(const std::string& name, std::vector<std::string> handlers, double at,
                      const std::vector<eng::Vec2>& points) {
    return shots::canvasShot<Rgb>({name, "AXLE_KEEP_GARAGE_SHOTS", at},
                                  shots::firstLaunchPressing(std::move(handlers)), points);
}

// The showroom's wall on the left between the back button and the browse arrow; the middle of
// the Red car's body; the coin on the buy button.
constexpr eng::Vec2 kWall{-560, 90}, kRedCarBody{-80, 10}, kBuyCoin{10, -292};

} // namespace

TEST(GarageScreenshot, OnePlayerGarageShowsTheRedShowroomAndItsCar) {
    std::vector<Rgb> c = shot("garage", {"onePlayerStart"}, 1.5, {kWall, kRedCarBody});
    ASSERT_EQ(c.size(), 2u);
    EXPECT_TRUE(c[0].reddish()) << c[0].r << "," << c[0].g << "," << c[0].b;
    EXPECT_TRUE(c[1].reddish()) << c[1].r << "," << c[1].g << "," << c[1].b;
}

TEST(GarageScreenshot, ALockedCarShowsItsBuyButton) {
    std::vector<Rgb> c = shot("locked", {"onePlayerStart", "redpivotRight"}, 1.5, {kBuyCoin});
    ASSERT_EQ(c.size(), 1u);
    EXPECT_TRUE(c[0].yellowish()) << c[0].r << "," << c[0].g << "," << c[0].b;
}

TEST(GarageScreenshot, TheTwoCarGarageOpensOnTheBlueShowroom) {
    std::vector<Rgb> c = shot("blue", {"twoPlayerStart"}, 1.5, {kWall});
    ASSERT_EQ(c.size(), 1u);
    EXPECT_TRUE(c[0].bluish()) << c[0].r << "," << c[0].g << "," << c[0].b;
}

TEST(GarageScreenshot, ReadyBringsInTheMatchSettings) {
    std::vector<Rgb> c =
        shot("settings", {"onePlayerStart", "readyToGoMatchSettingsScreen"}, 2.2, {kWall});
    ASSERT_EQ(c.size(), 1u);
    EXPECT_FALSE(c[0].reddish()) << "the settings' shade and plate cover the showroom";
}

TEST(GarageScreenshot, TooLittleGoldShowsItsPanelOverTheGarage) {
    // Where the Red car stood, the panel's box now is: the car went out of its way.
    std::vector<Rgb> c =
        shot("nogold", {"onePlayerStart", "redpivotRight", "BuyFormredpivot"}, 2.0, {kRedCarBody});
    ASSERT_EQ(c.size(), 1u);
    EXPECT_TRUE(c[0].bluish()) << c[0].r << "," << c[0].g << "," << c[0].b;
}

TEST(GarageScreenshot, TheGuardTabTintsTheDriversSkin) {
    // The Red driver's face: item 0's light skin, item 1's darker one (222, 171, 128).
    constexpr eng::Vec2 kRedFace{330, 94};
    std::vector<Rgb> before = shot("skin", {"onePlayerStart", "redguard"}, 2.0, {kRedFace});
    std::vector<Rgb> after =
        shot("guard", {"onePlayerStart", "redguard", "redguardRight"}, 2.0, {kRedFace});
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_GT(before[0].b, 155) << before[0].r << "," << before[0].g << "," << before[0].b;
    EXPECT_NEAR(after[0].b, 128, 12) << after[0].r << "," << after[0].g << "," << after[0].b;
    EXPECT_NEAR(after[0].g, 171, 12);
}
