// The cloud conveyor: three rows of three clouds that glide one spacing to the right every
// 26 s, the one leaving on the right coming back in at the left, out of the camera's sight.

#include "match/background_handler.h"
#include "match/match_parts.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/render.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using game::backgroundHandler;

constexpr float kSpacing = backgroundHandler::kSpacing;
constexpr double kGlide = 26;
constexpr double kFrame = 0.05;

struct CloudWorld {
    eng::Engine e;
    backgroundHandler* clouds = nullptr;

    CloudWorld() {
        e.loadScene(game::buildClouds);
        eng::GameObject* root = e.scene().find("Clouds");
        clouds = root ? root->getComponent<backgroundHandler>() : nullptr;
    }
    float x(size_t cloud) const { return clouds->bulutObjs[cloud]->localPosition().x; }
    /// Runs until the given game time since the scene started.
    void runTo(double seconds) {
        while (e.time().time() < seconds - 1e-9) e.advanceFrames(1, kFrame);
    }
};

TEST(Clouds, NineCloudsInThreeRowsOfThreeColumns) {
    CloudWorld w;
    ASSERT_NE(w.clouds, nullptr);
    ASSERT_EQ(w.clouds->bulutObjs.size(), 9u);
    for (size_t i = 0; i < 9; ++i) {
        eng::GameObject* c = w.clouds->bulutObjs[i].get();
        ASSERT_NE(c, nullptr);
        EXPECT_NEAR(c->localPosition().x, kSpacing * static_cast<float>(i % 3), 1e-4f);
        EXPECT_NEAR(c->localPosition().y, backgroundHandler::kRowY, 1e-4f);
        EXPECT_EQ(c->parent(), w.clouds->bulutObjs[i - i % 3]->parent()) << "rows of three";
        ASSERT_NE(c->getComponent<eng::SpriteRenderer>(), nullptr);
        EXPECT_EQ(c->getComponent<eng::SpriteRenderer>()->sprite, "cloud");
    }
    w.e.advanceFrames(1);
    EXPECT_FLOAT_EQ(w.clouds->animTime, 26);
    EXPECT_NEAR(w.clouds->scroolAmounth, kSpacing, 1e-4f);
}

class CloudsCycle : public testing::TestWithParam<int> {};

TEST_P(CloudsCycle, EachGlideMovesEveryCloudOneSpacingRightAndWraps) {
    const int glides = GetParam();
    CloudWorld w;
    ASSERT_NE(w.clouds, nullptr);
    // The first glide only settles the columns; the conveyor then starts.
    w.runTo(kGlide * (1 + glides) - 2 * kFrame);
    for (size_t i = 0; i < 9; ++i) {
        const int column = (static_cast<int>(i % 3) + glides) % 3;
        EXPECT_NEAR(w.x(i), kSpacing * static_cast<float>(column), 0.03f) << "cloud " << i;
        EXPECT_NEAR(w.clouds->bulutObjs[i]->localPosition().y, backgroundHandler::kRowY, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Clouds, CloudsCycle, testing::Values(1, 2, 3, 6));

TEST(Clouds, TheCloudLeavingRightComesBackAtTheLeft) {
    CloudWorld w;
    ASSERT_NE(w.clouds, nullptr);
    w.runTo(kGlide + 2 * kFrame);
    for (size_t cloud : {2u, 5u, 8u}) EXPECT_LT(w.x(cloud), -kSpacing + 0.05f) << "at the left";
    EXPECT_GT(w.x(0), 0);
    w.runTo(kGlide * 1.5);
    EXPECT_NEAR(w.x(2), -kSpacing / 2, 0.02f) << "gliding at an even speed";
    EXPECT_NEAR(w.x(0), kSpacing / 2, 0.02f);
}

TEST(Clouds, JumpBackOutOfTheCamerasSight) {
    // The widest view is 17 units high at 16:9, and the camera follows the ball a fifth of its
    // way: at most 6.3 units to either side.
    const float reach = 17 * eng::Camera::kAspect + 6.3f;
    CloudWorld w;
    ASSERT_NE(w.clouds, nullptr);
    for (const auto& cloud : w.clouds->bulutObjs) {
        eng::GameObject& row = *cloud->parent();
        const auto& look = *cloud->getComponent<eng::SpriteRenderer>();
        const float half = look.size.x * std::fabs(cloud->lossyScale().x) / 2;
        EXPECT_GT(-row.transformPoint({-kSpacing, 0}).x - half, reach) << cloud->name();
        EXPECT_GT(row.transformPoint({2 * kSpacing, 0}).x - half, reach) << cloud->name();
    }
}

} // namespace
