// The marker of the ball out of view, on the whole scene in a one-player match: it shows
// exactly while no part of the ball is in the camera's view, at the edge the ball left by,
// pointing at it, with its height.

#include "field/ball_marker.h"
#include "field/camera_handler.h"
#include "platform/render/render.h"
#include "scene/contract.h"
#include "tests/match/play_fixture.h"

#include <cmath>
#include <string>

using matchtest::PlayScene;
namespace obj = game::obj;

namespace {

/// The camera held still (its follower off) at a known view: x in [-16, 16], y in [-7, 11].
struct MarkerScene : PlayScene {
    static constexpr eng::Vec2 kEye{0, 2};
    static constexpr float kSize = 9; // half height; half width 16

    MarkerScene() {
        eng::GameObject* camera = find(obj::kMainCamera);
        camera->getComponent<game::cameraHandler>()->setEnabled(false);
        camera->setPosition({kEye, game::cameraHandler::kDepth});
        camera->getComponent<eng::Camera>()->orthographicSize = kSize;
    }
    game::BallMarker& marker() { return *find(obj::kBallMarker)->getComponent<game::BallMarker>(); }
    bool markerShown() { return find(obj::kBallMarker)->findChild("view")->activeInHierarchy(); }
    /// Holds the ball there for a frame.
    void holdBallAt(eng::Vec2 p) {
        putBallAt({p, ball().position().z});
        e.advanceFrames(1);
    }
};

constexpr float kRadius = 1.25f;
constexpr float kHalfWidth = MarkerScene::kSize * 16 / 9;
constexpr float kTop = MarkerScene::kEye.y + MarkerScene::kSize;
constexpr float kBottom = MarkerScene::kEye.y - MarkerScene::kSize;

} // namespace

TEST(BallMarker, ShowsExactlyWhileTheWholeBallIsOutOfView) {
    struct Case {
        const char* what;
        eng::Vec2 ball;
        bool shown;
        float direction; // degrees, when shown
    };
    constexpr float d = 0.05f; // just inside or just outside
    const Case cases[] = {
        {"in the middle", {3, 2}, false, 0},
        {"touching the top from above", {4, kTop + kRadius - d}, false, 0},
        {"just above the top", {4, kTop + kRadius + d}, true, 90},
        {"just right of the view", {kHalfWidth + kRadius + d, 2}, true, 0},
        {"touching the right edge", {kHalfWidth + kRadius - d, 2}, false, 0},
        {"just left of the view", {-kHalfWidth - kRadius - d, 2}, true, 180},
        {"just below the view", {0, kBottom - kRadius - d}, true, -90},
    };
    MarkerScene s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.holdBallAt(c.ball);
        EXPECT_EQ(s.markerShown(), c.shown);
        EXPECT_EQ(s.marker().shown(), c.shown);
        if (c.shown) {
            EXPECT_NEAR(s.marker().direction(), c.direction, 1);
        }
    }
}

// High above the view: the marker stands at the top edge over the ball, points up, and tells
// the height of the ball's underside above the ground.
TEST(BallMarker, AboveTheViewItPointsUpAndTellsTheHeight) {
    MarkerScene s;
    s.holdBallAt({8, 13.2f});
    ASSERT_TRUE(s.markerShown());
    eng::GameObject* marker = s.find(obj::kBallMarker);
    EXPECT_GT(marker->localPosition().y, 250);
    EXPECT_NEAR(marker->localPosition().x, 8 / kHalfWidth * 640, 1);
    EXPECT_NEAR(s.marker().direction(), 90, 1);
    EXPECT_EQ(s.text("ballMarkerHeight"), "17 m");

    // Back into view, the marker goes.
    s.holdBallAt({8, 5});
    EXPECT_FALSE(s.markerShown());
}

// The menu's game behind the menu shows no marker, wherever its ball is.
TEST(BallMarker, NoMarkerOutsideAMatch) {
    matchtest::MatchScene s;
    s.startUp();
    eng::GameObject* camera = s.find(obj::kMainCamera);
    camera->getComponent<game::cameraHandler>()->setEnabled(false);
    camera->getComponent<eng::Camera>()->orthographicSize = 3;
    for (int i = 0; i < 30; ++i) {
        s.m().activeTop->setPosition({0, 12, s.m().activeTop->position().z});
        s.e.advanceFrames(1);
    }
    EXPECT_FALSE(s.find(obj::kBallMarker)->findChild("view")->activeInHierarchy());
}
