// The sandbox played by random keys for a while: every body stays finite and on the pitch,
// and the fighters are back on their feet whatever happened. This is the sandbox's short soak.

#include "platform/core/app.h"
#include "platform/core/random.h"
#include "platform/physics/joints.h"
#include "platform/ui/widgets.h"
#include "tests/characters/sandbox_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using fightertest::Sandbox;
namespace f = game::fighter;

TEST(FightersSandbox, RandomKeysForThreeThousandFramesKeepEveryBodyFinite) {
    Sandbox s;
    // The fixed seed gives the same key presses on each run, so a failure at some frame can be
    // repeated.
    eng::Random keys(7);
    const eng::Key kKeys[] = {eng::Key::Space, eng::Key::Right};
    std::vector<eng::Rigidbody2D*> bodies;
    for (std::string_view name : {f::kBluePlayer1, f::kBluePlayer2, f::kRedPlayer1, f::kRedPlayer2})
        s.fighter(name).getComponentsInChildren(bodies);
    bodies.push_back(s.e.scene().find("Top")->getComponent<eng::Rigidbody2D>());
    // 24 + 4 + 1 = 29 bodies. The count guards the list itself: a body missing from it would go
    // unchecked in the loop below.
    ASSERT_EQ(bodies.size(), 4 * 6 + 2 * 2 + 1u);
    for (int frame = 0; frame < 3000; ++frame) {
        for (eng::Key k : kKeys) {
            // A key changes state only when 0 is drawn, so presses and releases last several
            // frames on average instead of flickering.
            if (keys.range(0, 8) != 0) continue;
            if (s.e.input().key(k))
                s.e.input().releaseKey(k);
            else
                s.e.input().pressKey(k);
        }
        s.e.advanceFrames(1);
        for (eng::Rigidbody2D* rb : bodies) {
            const eng::Vec2 p = rb->position();
            // Checked after each single frame, so the message names the body that went wrong and
            // the frame where it first did.
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(rb->rotation()))
                << rb->gameObject().name() << " at frame " << frame;
            ASSERT_LT(std::abs(p.x), 20) << rb->gameObject().name() << " at frame " << frame;
            ASSERT_LT(std::abs(p.y), 20) << rb->gameObject().name() << " at frame " << frame;
        }
    }
}

TEST(FightersSandbox, BallInAGoalCountsAndComesBackToTheMiddle) {
    Sandbox s;
    s.seconds(0.5);
    auto& referee = *s.e.scene().find("SandboxObj")->getComponent<game::FightersSandbox>();
    eng::GameObject& ball = *s.e.scene().find("Top");
    // Placed directly in the goal on the right, where a ball counts for Blue. Two frames are
    // enough for the goal to be counted and the ball brought back.
    ball.setPosition({15, -3, 0});
    s.e.advanceFrames(2);
    EXPECT_EQ(referee.blueGoals, 1);
    EXPECT_EQ(referee.redGoals, 0);
    EXPECT_LT(std::abs(ball.position().x), 1);
    EXPECT_NE(referee.scoreLabel->text.find("BLUE 1"), std::string::npos)
        << referee.scoreLabel->text;
}

TEST(FightersSandbox, ADeadBallIsDroppedAgainFromTheMiddle) {
    Sandbox s;
    s.seconds(0.5);
    eng::GameObject& ball = *s.e.scene().find("Top");
    ball.setPosition({12, -3.2f, 0});
    // The speed is cleared so that the ball lies still from the start and the dead-ball time runs
    // from here.
    ball.getComponent<eng::Rigidbody2D>()->setVelocity({});
    // The first look comes half a second before the limit, with the ball still near x 12. The next
    // second carries the test half a second past it.
    s.seconds(game::FightersSandbox::kDeadBallSeconds - 0.5);
    EXPECT_GT(ball.position().x, 10) << "still lying there";
    s.seconds(1);
    EXPECT_LT(ball.position().x, 8) << "dropped in the middle";
}

TEST(FightersSandbox, AFighterStuckOnItsBackIsStoodUp) {
    Sandbox s;
    s.seconds(1);
    eng::GameObject& kicker = s.fighter(f::kRedPlayer1);
    // Frozen bodies are kinematic, so the kicker's own torque cannot turn it and gravity cannot
    // roll it over. Getting back to 0 degrees is then left to the sandbox's own rescue.
    s.kicker(f::kRedPlayer1).freezePlayer();
    kicker.setRotation(180);
    s.seconds(game::FightersSandbox::kStuckSeconds + 0.2);
    EXPECT_NEAR(kicker.rotation(), 0, 1);
}

TEST(FightersSandbox, EachSidesKickButtonWindsUpOnlyThatSidesKicker) {
    Sandbox s;
    // The gates are left to open first and are closed by hand afterwards; closing them earlier
    // could be undone by the opening still on its way.
    s.seconds(3.5);
    // Only the buttons kick here: the kick drivers stop pressing.
    s.driver().blue.startWaitFlag = s.driver().red.startWaitFlag = true;
    // Gives a kick already under way time to be released, so the speeds read next are those of
    // legs at rest.
    s.seconds(3);
    auto legSpeed = [&](std::string_view kicker) {
        return s.kicker(kicker).tekmebacak->getComponent<eng::HingeJoint2D>()->motorSpeed();
    };
    const float blueRest = legSpeed(f::kBluePlayer1), redRest = legSpeed(f::kRedPlayer1);
    auto& button =
        *s.e.scene().find(game::FightersSandbox::kBlueKickButton)->getComponent<eng::Button>();
    s.e.input().pressButton(button, 0);
    s.e.advanceFrames(1);
    // Holding and releasing use the same speed with opposite signs, 1100 at rest and -1100 wound
    // up for Blue, so an exact comparison works.
    EXPECT_EQ(legSpeed(f::kBluePlayer1), -blueRest) << "Blue winds up";
    EXPECT_EQ(legSpeed(f::kRedPlayer1), redRest) << "Red stays";
    s.e.input().releaseButton(button, 0);
    s.e.advanceFrames(1);
    EXPECT_EQ(legSpeed(f::kBluePlayer1), blueRest) << "Blue kicks";
}

TEST(FightersSandbox, PunchButtonPunchesWithEveryPuncher) {
    Sandbox s;
    s.seconds(0.5);
    auto& button =
        *s.e.scene().find(game::FightersSandbox::kPunchButton)->getComponent<eng::Button>();
    // One button drives the punchers of both sides, and both must be punching after a single
    // frame.
    s.e.input().pressButton(button, 0);
    s.e.advanceFrames(1);
    EXPECT_TRUE(s.puncher(f::kBluePlayer2).isPunching());
    EXPECT_TRUE(s.puncher(f::kRedPlayer2).isPunching());
    s.e.input().releaseButton(button, 0);
    s.e.advanceFrames(1);
    EXPECT_FALSE(s.puncher(f::kRedPlayer2).isPunching());
}

TEST(FightersSandbox, BackKeyQuits) {
    Sandbox s;
    s.e.advanceFrames(2);
    s.e.input().pressKey(eng::Key::Back);
    s.e.advanceFrames(1);
    // The key only leaves a request on the app, which is why the test goes on running and can read
    // it.
    EXPECT_TRUE(s.e.app().quitRequested());
}

} // namespace
