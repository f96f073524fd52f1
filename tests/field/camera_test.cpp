// The camera's follow step: zoom from the cars' distance to the ball, a fifth of the ball's
// way, the drop as it closes in, the wide home view out of a person's match, and the easing
// by game time.

#include "field/camera_handler.h"
#include "field/field_parts.h"
#include "match/main_script.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/render.h"
#include "tests/match/match_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Where the camera rests when it follows no ball; the tests pair it with orthographic size 17. The
// depth of -20 is also expected while following.
constexpr eng::Vec3 kHome{0, -1.87f, -20};

// CameraWorld finds these objects by name, so the names must match. MainScript is disabled and
// serves as the holder of the fields the tests fill in by hand.
void buildCameraWorld(eng::Scene& s) {
    s.create("MainObj").addComponent<game::MainScript>().setEnabled(false);
    game::buildCamera(s);
    s.create("RaceCar_1");
    s.create("RaceCar_2");
    s.create("Top");
}

enum class Mode { OnePlayer, TwoPlayers, Computers };

struct CameraWorld {
    eng::Engine e;
    game::MainScript* m = nullptr;
    eng::GameObject *cam = nullptr, *blue = nullptr, *red = nullptr, *ball = nullptr;
    eng::Camera* camera = nullptr;
    game::cameraHandler* handler = nullptr;

    explicit CameraWorld(Mode mode) {
        e.loadScene(buildCameraWorld);
        m = e.scene().find("MainObj")->getComponent<game::MainScript>();
        cam = e.scene().find("Main Camera");
        camera = cam->getComponent<eng::Camera>();
        handler = cam->getComponent<game::cameraHandler>();
        blue = e.scene().find("RaceCar_1");
        red = e.scene().find("RaceCar_2");
        ball = e.scene().find("Top");
        m->Car_1 = blue;
        m->Car_2 = red;
        m->activeTop = ball;
        // Computers mode leaves both flags false, and that is how a match without a person is
        // expressed.
        m->_1player = mode == Mode::OnePlayer;
        m->_2players = mode == Mode::TwoPlayers;
    }
    /// The ball where given, the cars that far to its left and right.
    void place(eng::Vec2 ballAt, float blueAway, float redAway) {
        ball->setPosition({ballAt, 0});
        // The cars stay at y -3.5 whatever the ball's height, because only the horizontal gap sets
        // the zoom. With the ball at (10, 5) and cars 15 to each side the straight distance is
        // about 17.2, yet the expected size is 15.
        blue->setPosition({ballAt.x - blueAway, -3.5f, 0});
        red->setPosition({ballAt.x + redAway, -3.5f, 0});
    }
    // Long enough for the easing to die out: if each of 720 frames closes a sixtieth of the
    // remaining gap, about 0.000006 of it is left, far below kTol.
    void settle() { e.advanceSeconds(12); }
};

void expectAt(const CameraWorld& w, eng::Vec3 position, float size) {
    constexpr float kTol = 0.01f;
    EXPECT_NEAR(w.camera->orthographicSize, size, kTol);
    EXPECT_NEAR(w.cam->position().x, position.x, kTol);
    EXPECT_NEAR(w.cam->position().y, position.y, kTol);
    EXPECT_NEAR(w.cam->position().z, position.z, kTol);
}

struct FollowCase {
    const char* name;
    Mode mode;
    eng::Vec2 ball;
    float blueAway, redAway;
    float size; // settled orthographic size; the view drops by |size - 17|
};

// The size is the mean of the two gaps, held between 13.2 and 17. Gaps of 4 and 26 give 15, 20 and
// 25 give 22.5 and are cut to 17, and 2 and 3 give 2.5 and are raised to 13.2.
const FollowCase kFollowCases[] = {
    {"BothCarsTenAwayClosestView", Mode::OnePlayer, {0, 0}, 10, 10, 13.2f},
    {"BothCarsTwentyAwayWidestView", Mode::OnePlayer, {0, 0}, 20, 20, 17},
    {"InBetween", Mode::OnePlayer, {0, 0}, 15, 15, 15},
    {"UnevenCarsAverage", Mode::OnePlayer, {0, 0}, 4, 26, 15},
    {"BallUpRightWide", Mode::OnePlayer, {10, 5}, 20, 25, 17},
    {"BallUpRightMiddle", Mode::OnePlayer, {10, 5}, 15, 15, 15},
    {"BallUpRightClose", Mode::OnePlayer, {10, 5}, 2, 3, 13.2f},
    {"TwoPlayersFollowToo", Mode::TwoPlayers, {-20, 8}, 16, 16, 16},
};

class CameraFollow : public testing::TestWithParam<FollowCase> {};

TEST_P(CameraFollow, SettlesAtAFifthOfTheBallDroppedByTheZoom) {
    const FollowCase& c = GetParam();
    CameraWorld w(c.mode);
    w.place(c.ball, c.blueAway, c.redAway);
    w.settle();
    EXPECT_TRUE(w.handler->isCamHandleAvtive);
    EXPECT_NEAR(w.handler->handleDist, c.size, 1e-4f);
    // For the ball at (-20, 8) and size 16 this is x -4 and y 1.6 - 1 = 0.6.
    expectAt(w, {c.ball.x / 5, c.ball.y / 5 - std::fabs(c.size - 17), -20}, c.size);
}

// The case name becomes part of the test name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Camera, CameraFollow, testing::ValuesIn(kFollowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, ComputerPlayGoesBackToTheWideHomeView) {
    CameraWorld w(Mode::Computers);
    // Starting away from home and zoomed in proves that the camera travels back, not merely that
    // it never left.
    w.cam->setPosition({5, 5, -20});
    w.camera->orthographicSize = 13.2f;
    w.place({10, 5}, 2, 2);
    w.settle();
    EXPECT_FALSE(w.handler->isCamHandleAvtive);
    expectAt(w, kHome, 17);
}

TEST(Camera, NoBallMeansHomeView) {
    CameraWorld w(Mode::OnePlayer);
    w.place({10, 5}, 2, 2);
    w.settle();
    // The first settle has moved the camera to the follow view. The handler stays active here, so
    // the home view comes from the null ball and not from the mode.
    w.m->activeTop = nullptr;
    w.settle();
    EXPECT_TRUE(w.handler->isCamHandleAvtive);
    expectAt(w, kHome, 17);
}

TEST(Camera, MissingOrHiddenCarKeepsTheZoom) {
    CameraWorld w(Mode::OnePlayer);
    w.place({0, 0}, 15, 15);
    w.settle();
    w.red->setActive(false);
    w.place({10, 5}, 2, 2);
    w.settle();
    // The ball's new place is followed, but the zoom stays at 15 with the cars now 2 away, so the
    // drop stays at 2 as well.
    expectAt(w, {2, 1 - 2, -20}, 15);
    w.red->setActive(true);
    w.m->Car_1 = nullptr;
    w.settle();
    expectAt(w, {2, 1 - 2, -20}, 15);
}

TEST(Camera, EasesByGameTimeSoSlowMotionSlowsIt) {
    float step[2];
    for (int slow = 0; slow < 2; ++slow) {
        CameraWorld w(Mode::OnePlayer);
        w.place({0, 0}, 10, 10);
        w.e.time().setTimeScale(slow ? 0.25f : 1);
        w.e.advanceFrames(1);
        step[slow] = 17 - w.camera->orthographicSize;
    }
    // One frame closes a sixtieth of the 3.8 gap, about 0.063; at quarter speed it is about 0.016.
    EXPECT_NEAR(step[0], (17 - 13.2f) / 60, 1e-4f);
    EXPECT_NEAR(step[1], step[0] / 4, 1e-4f);
}

TEST(Camera, TheMatchSceneCameraFollows) {
    matchtest::MatchScene s;
    eng::GameObject* cam = s.find("Main Camera");
    ASSERT_NE(cam, nullptr);
    EXPECT_NE(cam->getComponent<game::cameraHandler>(), nullptr);
    s.startUp();
    s.e.advanceSeconds(2);
    EXPECT_NEAR(cam->position().x, kHome.x, 1e-3f) << "the menu keeps the home view";
    EXPECT_NEAR(cam->position().y, kHome.y, 1e-3f);
}

} // namespace
