// The goal replay as the executable draws it: a one-player match in which a shot goes into
// Red's goal, shot while the replay shows the ball on its way to the goal.

#include "match/main_script.h"
#include "match/quick_start.h"
#include "platform/core/script.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "replays/replay_director.h"
#include "scene/contract.h"
#include "tests/replays/shots.h"

namespace {

/// Sends the ball into Red's goal once, at a second of play.
class Shooter : public eng::Script {
  public:
    double at = 4;

  protected:
    void update() override {
        auto* m = findScript<game::MainScript>(game::obj::kMainObj);
        if (done_ || !m || !m->activeTop || time().time() < at) return;
        auto* body = m->activeTop->getComponent<eng::Rigidbody2D>();
        if (!body || body->isKinematic()) return;
        m->activeTop->setPosition({18, 0, m->activeTop->position().z});
        body->setVelocity({14, 3});
        done_ = true;
    }

  private:
    bool done_ = false;
};

} // namespace

// The bars, the red "REPLAY" tag in the top one and the hint to skip in the bottom one.
TEST(ReplayScreenshot, TheReplayShowsItsTagOverTheFollowedBall) {
    auto setup = [](eng::Scene& scene) {
        game::quickStart(scene.engine(), "1p");
        scene.create("shooter").addComponent<Shooter>();
    };
    // The tag's box, clear of its text.
    // A moment before the goal, the ball on its way in.
    auto ready = [](eng::Engine& e) {
        auto* d = e.scene().find(game::obj::kReplayDirector)->getComponent<game::ReplayDirector>();
        return d->replaying() && d->replayClock() > d->goalTime() - 0.3;
    };
    std::vector<shots::Rgb> c = shots::take("replay", setup, ready, [](eng::Engine&) {
        return std::vector<eng::Vec2>{{-295, 350}};
    });
    ASSERT_EQ(c.size(), 1u);
    EXPECT_TRUE(c[0].reddish()) << c[0];
}
