// The match summary as the window draws it: a computer match played to its end, shot once the
// result screen has come in.

#include "match/main_script.h"
#include "match/quick_start.h"
#include "scene/contract.h"
#include "tests/replays/shots.h"

#include <algorithm>

// Beside the result's buttons: the touches' bar split in Blue and Red on the left card, the
// goals' line on the right one.
TEST(MatchSummaryScreenshot, TheResultScreenShowsTheSummaryCards) {
    auto setup = [](eng::Scene& scene) { game::quickStart(scene.engine(), "cpu"); };
    int endedFrames = 0;
    auto ready = [&endedFrames](eng::Engine& e) {
        auto* m = e.scene().find(game::obj::kMainObj)->getComponent<game::MainScript>();
        endedFrames = m->gameEndFlag ? endedFrames + 1 : 0;
        return endedFrames > 90;
    };
    auto points = [](eng::Engine&) {
        // The touches' bar's two ends, and the goals' line.
        return std::vector<eng::Vec2>{{-510, -38}, {-350, -38}, {430, -118}};
    };
    std::vector<shots::Rgb> c = shots::take("match_summary", setup, ready, points, 400);
    ASSERT_EQ(c.size(), 3u);
    EXPECT_TRUE(c[0].blueish()) << c[0];
    EXPECT_TRUE(c[1].reddish()) << c[1];
    EXPECT_GT(std::min({c[2].r, c[2].g, c[2].b}), 150) << c[2]; // the white line, thin
}
