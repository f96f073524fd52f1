// The marker of the ball out of view as the window draws it: in a one-player match the ball is
// held high over the pitch while the camera has zoomed in on the cars below it.

#include "field/ball_marker.h"
#include "match/main_script.h"
#include "match/quick_start.h"
#include "platform/core/script.h"
#include "platform/physics/rigidbody.h"
#include "scene/contract.h"
#include "tests/replays/shots.h"

namespace {

/// Keeps the live ball at a spot high over the pitch.
class BallHolder : public eng::Script {
  public:
    eng::Vec2 spot{5, 13.6f};

  protected:
    void fixedUpdate() override {
        auto* m = findScript<game::MainScript>(game::obj::kMainObj);
        auto* body = m && m->activeTop ? m->activeTop->getComponent<eng::Rigidbody2D>() : nullptr;
        if (!body || body->isKinematic()) return;
        m->activeTop->setPosition({spot, m->activeTop->position().z});
        body->setVelocity({});
    }
};

} // namespace

// The marker's ball, white, at the top edge over the ball's place.
TEST(BallMarkerScreenshot, TheMarkerStandsAtTheTopOverTheBall) {
    auto setup = [](eng::Scene& scene) {
        game::quickStart(scene.engine(), "1p");
        scene.create("holder").addComponent<BallHolder>();
    };
    int shownFrames = 0;
    auto ready = [&shownFrames](eng::Engine& e) {
        auto* marker = e.scene().find(game::obj::kBallMarker)->getComponent<game::BallMarker>();
        shownFrames = marker->shown() ? shownFrames + 1 : 0;
        return shownFrames > 30;
    };
    eng::Vec2 at;
    auto points = [&at](eng::Engine& e) {
        at = e.scene().find(game::obj::kBallMarker)->localPosition().xy();
        return std::vector<eng::Vec2>{at + eng::Vec2{0, -8}};
    };
    std::vector<shots::Rgb> c = shots::take("ball_marker", setup, ready, points);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_GT(at.y, 250);
    EXPECT_TRUE(c[0].light()) << c[0];
}
