// The goal replay on the whole scene: what it records (bounded, and nothing with the switch
// off), what it shows (the poses that led to the goal, at half speed, with the match standing
// still) and how it ends (by itself, a tap, the jump button or the back key), each time
// handing back to the goal sequence.

#include "platform/render/render.h"
#include "replays/replay_director.h"
#include "scene/contract.h"
#include "tests/match/play_fixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using game::ReplayBuffer;
using game::ReplayDirector;
using matchtest::PlayScene;
namespace obj = game::obj;

namespace {

constexpr double kFrame = 1.0 / 60;

/// A one-player match with replays watched, as a person plays it: the switch as the first
/// launch leaves it (on).
struct ReplayScene : PlayScene {
    ReplayScene() { replays().skipReplays = false; }

    ReplayDirector& director() { return replays(); }
    bool tagShown() { return find(obj::kReplayTag) != nullptr; }
    eng::Camera& camera() { return *find(obj::kMainCamera)->getComponent<eng::Camera>(); }

    /// Sends the ball from the right of the pitch into Red's goal, as a shot would.
    void shootIntoRedGoal() {
        putBallAt({18, 0, ball().position().z});
        ballBody().setVelocity({14, 3});
    }
    /// Runs frames until the goal counts, then until its replay starts; false if either never
    /// comes. Every frame meanwhile is handed to the watcher.
    bool untilReplay(const std::function<void()>& watch = [] {}) {
        const int goals = m().totalGoalCount;
        for (int i = 0; i < 240 && m().totalGoalCount == goals; ++i) {
            e.advanceFrames(1);
            watch();
        }
        for (int i = 0; i < 600 && !director().replaying(); ++i) {
            e.advanceFrames(1);
            watch();
        }
        return director().replaying();
    }
};

/// A path of one object, sampled every frame at game time.
struct Path {
    std::vector<std::pair<double, eng::Vec2>> points;
    void add(double t, eng::Vec2 p) { points.push_back({t, p}); }
    eng::Vec2 at(double t) const {
        auto after = std::lower_bound(points.begin(), points.end(), t,
                                      [](const auto& p, double time) { return p.first < time; });
        if (after == points.begin()) return after->second;
        if (after == points.end()) return points.back().second;
        auto before = after - 1;
        const double span = after->first - before->first;
        const float f = span > 0 ? static_cast<float>((t - before->first) / span) : 0;
        return eng::lerp(before->second, after->second, f);
    }
};

} // namespace

// A long stretch of play fills the ring and goes on overwriting it: the same storage, never
// more entries than it holds.
TEST(ReplayRecording, ALongMatchKeepsAConstantBuffer) {
    ReplayScene s;
    const ReplayBuffer& buffer = s.director().buffer();
    const void* storage = buffer.storage();
    size_t most = 0;
    for (int i = 0; i < 90 * 60; ++i) {
        s.e.advanceFrames(1);
        if (s.director().replaying()) s.director().skip();
        ASSERT_LE(buffer.frameCount(), ReplayBuffer::kFrameCapacity);
        ASSERT_LE(buffer.soundCount(), ReplayBuffer::kSoundCapacity);
        most = std::max(most, buffer.frameCount());
    }
    EXPECT_EQ(most, ReplayBuffer::kFrameCapacity);
    EXPECT_EQ(buffer.storage(), storage);
}

// The replay shows the ball and the cars where they were in the 3.5 s before the goal and the
// half second after it, at half speed, with the match frozen behind it; then every body is back
// where the match left it and the goal sequence goes on.
TEST(ReplayPlayback, ShowsThePosesThatLedToTheGoal) {
    ReplayScene s;
    ReplayDirector& d = s.director();
    Path ball, blue, red;
    std::set<std::string> heard;
    auto watch = [&] {
        const double t = s.e.time().time();
        ball.add(t, s.ball().position().xy());
        blue.add(t, s.m().Car_1->position().xy());
        red.add(t, s.m().Car_2->position().xy());
    };
    for (int i = 0; i < 3 * 60; ++i) {
        s.e.advanceFrames(1);
        watch();
    }
    const double shotAt = s.e.time().time();
    s.shootIntoRedGoal();
    ASSERT_TRUE(s.untilReplay(watch));
    for (const auto& p : s.device->plays()) heard.insert(p.clip);
    s.device->clearPlays();

    const double goal = d.goalTime();
    EXPECT_NEAR(d.replayFrom(), goal - ReplayDirector::kBeforeGoal, 0.05);
    EXPECT_NEAR(d.replayTo(), goal + ReplayDirector::kAfterGoal, 0.05);
    // Where the match left the ball: the frame before the replay took over.
    const eng::Vec2 liveBall = ball.points[ball.points.size() - 2].second;
    const double frozenAt = s.e.time().time();
    int frames = 0;
    bool ballInGoal = false;
    while (d.replaying() && frames < 20 * 60) {
        EXPECT_TRUE(s.tagShown());
        EXPECT_EQ(s.timeScale(), 0);
        const double t = d.replayClock();
        // Around the moment the ball was put at the shot's start the path jumps.
        if (std::fabs(t - shotAt) > 0.05) {
            EXPECT_LT(distance(s.ball().position().xy(), ball.at(t)), 0.4) << "at " << t;
            EXPECT_LT(distance(s.m().Car_1->position().xy(), blue.at(t)), 0.4) << "at " << t;
            EXPECT_LT(distance(s.m().Car_2->position().xy(), red.at(t)), 0.4) << "at " << t;
        }
        ballInGoal = ballInGoal || s.ball().position().x > 27.8f;
        // The camera follows the ball: it never leaves the picture.
        const eng::Vec2 seen = s.camera().worldToViewport(s.ball().position().xy());
        EXPECT_TRUE(seen.x > 0 && seen.x < 1 && seen.y > 0 && seen.y < 1)
            << "at " << t << ": " << seen.x << "," << seen.y;
        s.e.advanceFrames(1);
        ++frames;
    }
    EXPECT_FALSE(d.replaying());
    EXPECT_TRUE(ballInGoal);
    const double replayed = ReplayDirector::kBeforeGoal + ReplayDirector::kAfterGoal;
    EXPECT_NEAR(frames * kFrame, replayed / ReplayDirector::kSpeed, 0.1);
    EXPECT_DOUBLE_EQ(s.e.time().time(), frozenAt); // the match stood still
    EXPECT_EQ(distance(s.ball().position().xy(), liveBall), 0);
    EXPECT_FALSE(s.tagShown());
    // What it played again was heard before.
    EXPECT_FALSE(s.device->plays().empty());
    for (const auto& p : s.device->plays()) EXPECT_EQ(heard.count(p.clip), 1u) << p.clip;

    // The sequence goes on from where the replay found it: play restarts.
    s.e.advanceFrames(3);
    EXPECT_EQ(s.timeScale(), 1);
    EXPECT_TRUE(s.m().canClickBack);
    s.e.advanceSeconds(0.3);
    EXPECT_TRUE(s.ballBody().isKinematic()); // frozen at the kick-off spot
}

// However it is skipped, the replay ends at once and the goal sequence restarts play.
TEST(ReplayPlayback, SkippingReturnsToTheGoalSequence) {
    struct Way {
        const char* what;
        std::function<void(ReplayScene&)> skip;
    };
    const Way ways[] = {
        {"tap", [](ReplayScene& s) { s.click(obj::kReplaySkipButton); }},
        {"jump button", [](ReplayScene& s) { s.press(eng::Key::Up); }},
        {"back key", [](ReplayScene& s) { s.press(eng::Key::Back); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        ReplayScene s;
        s.e.advanceSeconds(2);
        s.shootIntoRedGoal();
        ASSERT_TRUE(s.untilReplay());
        s.e.advanceSeconds(1);
        ASSERT_TRUE(s.director().replaying());
        way.skip(s);
        EXPECT_FALSE(s.director().replaying());
        EXPECT_FALSE(s.tagShown());
        EXPECT_FALSE(s.m().stoppedFlag); // the back key did not pause the match
        s.e.advanceFrames(2);
        EXPECT_EQ(s.timeScale(), 1);
        EXPECT_TRUE(s.m().canClickBack);
        EXPECT_EQ(s.m().blueTeamScore, 1);
    }
}

// With the switch off nothing is kept, and the goal sequence keeps its own timeline: play
// restarts 5 s after the goal.
TEST(ReplayRecording, SwitchedOffRecordsAndShowsNothing) {
    ReplayScene s;
    s.m().replaysToggleFunction();
    ASSERT_FALSE(s.m().replayMode);
    s.e.advanceSeconds(2);
    EXPECT_EQ(s.director().buffer().frameCount(), 0u);
    EXPECT_EQ(s.director().buffer().soundCount(), 0u);

    const int goals = s.m().totalGoalCount;
    s.shootIntoRedGoal();
    for (int i = 0; i < 240 && s.m().totalGoalCount == goals; ++i) s.e.advanceFrames(1);
    ASSERT_EQ(s.m().totalGoalCount, goals + 1);
    for (int i = 0; i < 5 * 60 - 6; ++i) {
        s.e.advanceFrames(1);
        ASSERT_FALSE(s.director().replaying());
        ASSERT_FALSE(s.tagShown());
    }
    EXPECT_FALSE(s.m().canClickBack);
    s.e.advanceSeconds(0.2);
    EXPECT_TRUE(s.m().canClickBack);
    EXPECT_EQ(s.director().buffer().frameCount(), 0u);
}

// Over the replayed picture the touch controls and the pause button are drawn away, and a tap
// where the pause button stands skips the replay rather than pausing; then they are back.
TEST(ReplayPlayback, HidesTheControlsWhileItShows) {
    ReplayScene s;
    auto drawnAlpha = [&](std::string_view name) {
        eng::GameObject* o = s.find(name);
        return o ? o->getComponent<eng::Widget>()->effectiveAlpha() : -1.0f;
    };
    const std::string_view shown[] = {"pauseButton", obj::kOneplayerRedJumpButton,
                                      obj::kOneplayerRedLeftButton};
    for (std::string_view name : shown) EXPECT_GT(drawnAlpha(name), 0.9f) << name;
    s.e.advanceSeconds(2);
    s.shootIntoRedGoal();
    ASSERT_TRUE(s.untilReplay());
    s.e.advanceSeconds(0.5);
    for (std::string_view name : shown) EXPECT_EQ(drawnAlpha(name), 0) << name;

    const eng::Vec2 pause = s.find("pauseButton")->position().xy();
    s.e.input().pointerDown(1, pause);
    s.e.advanceFrames(1);
    s.e.input().pointerUp(1, pause);
    s.e.advanceFrames(1);
    EXPECT_FALSE(s.director().replaying());
    EXPECT_FALSE(s.m().stoppedFlag);
    for (std::string_view name : shown) EXPECT_GT(drawnAlpha(name), 0.9f) << name;
}
