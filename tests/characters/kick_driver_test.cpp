// The kick drivers: they press a side's one-button kick only once the side's start gate is
// open, at once when one of its characters comes near the ball, and never in the car game.

#include "characters/kick_handlers.h"
#include "characters/player_ai2.h"
#include "match/quick_start.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui.h"
#include "tests/characters/sandbox_fixture.h"
#include "tests/match/match_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using fightertest::Sandbox;
namespace f = game::fighter;
namespace h = game::kick_handler;

/// Counts the presses of the four one-button kick handlers instead of kicking.
struct PressCounter {
    std::map<std::string, int> presses;
    // The handlers keep a pointer to this object, so it has to stay in place and alive while the
    // engine can still call them. Each one owns a copy of its name to use as the key.
    explicit PressCounter(eng::Ui& ui) {
        for (std::string_view name : {h::kBlueHold, h::kBlueRelease, h::kRedHold, h::kRedRelease})
            ui.registerHandler(std::string(name), [this, n = std::string(name)] { ++presses[n]; });
    }
    // A handler that was not pressed has no entry yet; indexing the map adds it with 0, so the sum
    // works from the start.
    int holds() { return presses[std::string(h::kBlueHold)] + presses[std::string(h::kRedHold)]; }
};

/// Holds every fighter and the ball still, the ball this far above BluePlayer1.
void placeBall(Sandbox& s, float distance) {
    std::vector<eng::Rigidbody2D*> bodies;
    for (std::string_view name : {f::kBluePlayer1, f::kBluePlayer2, f::kRedPlayer1, f::kRedPlayer2})
        s.fighter(name).getComponentsInChildren(bodies);
    eng::GameObject& ball = *s.e.scene().find("Top");
    bodies.push_back(ball.getComponent<eng::Rigidbody2D>());
    for (eng::Rigidbody2D* rb : bodies) {
        // The speeds are cleared before the bodies turn kinematic, because a kinematic body keeps
        // moving at the velocity it has and the distance would drift during the test.
        rb->setVelocity({});
        rb->setAngularVelocity(0);
        rb->setKinematic(true);
    }
    ball.setPosition({s.fighter(f::kBluePlayer1).position().xy() + eng::Vec2{0, distance}, 0});
}

TEST(KickDriver, GateClosedPressesNothingEvenNearTheBall) {
    Sandbox s;
    PressCounter count(s.e.ui());
    game::Player_AI& d = s.driver();
    // This frame lets the sandbox ask for its opening first, so that the reset below has something
    // to stop.
    s.e.advanceFrames(1);
    d.resetVariables(); // stops the opening the sandbox asked for
    placeBall(s, 2);
    // Well past the 3.5 seconds by which the gates are open in an undisturbed sandbox.
    s.seconds(6);
    EXPECT_EQ(count.holds(), 0);
    EXPECT_TRUE(d.blue.startWaitFlag);
}

TEST(KickDriver, SandboxOpensBothGatesWithAFirstKick) {
    Sandbox s;
    // The counter goes in before any time passes, so the kick that comes with the opening is
    // counted too.
    PressCounter count(s.e.ui());
    s.seconds(3.5);
    EXPECT_FALSE(s.driver().blue.startWaitFlag);
    EXPECT_FALSE(s.driver().red.startWaitFlag);
    EXPECT_GE(count.presses[std::string(h::kBlueHold)], 1);
    EXPECT_GE(count.presses[std::string(h::kRedHold)], 1);
}

TEST(KickDriver, NearTheBallKicksMoreOftenThanFar) {
    // Each distance gets a fresh sandbox, so nothing carries over from the near run to the far
    // one.
    auto holdsIn10s = [](float distance) {
        Sandbox s;
        s.seconds(3.5); // the gates open
        // Counting starts only after the opening, which leaves the first kicks out of the
        // comparison.
        PressCounter count(s.e.ui());
        placeBall(s, distance);
        s.seconds(10);
        return count.presses[std::string(h::kBlueHold)];
    };
    // Half a unit inside the near limit against 20 units beyond it, both measured from
    // BluePlayer1, which is why only Blue's holds are compared.
    const int near = holdsIn10s(game::KickDriver::kNearBall - 0.5f);
    const int far = holdsIn10s(game::KickDriver::kNearBall + 20);
    EXPECT_GT(near, far);
    EXPECT_GE(far, 3) << "with the gate open a side kicks now and then anyway";
}

TEST(KickDriver, ExternalFactorAndTournamentKeyHoldThePressBack) {
    // Keys 0 and 1 let both sides press, while 2 holds both back even with the external factor on.
    // With the factor off and key 0, Red still presses.
    struct Case {
        bool externalFactor;
        int tournamentKey;
        bool bluePresses, redPresses;
    };
    const Case cases[] = {
        {true, 0, true, true},
        {true, 1, true, true},
        {false, 0, false, true}, // only the Blue press waits for the goal script's gate
        {true, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.externalFactor << " " << c.tournamentKey);
        Sandbox s;
        s.seconds(3.5);
        PressCounter count(s.e.ui());
        // Both conditions are set after the gates have opened, so a missing press comes from them
        // and not from a closed gate.
        s.driver().canJumpNow_ExternalFactor = c.externalFactor;
        s.e.prefs().setInt("isThisTournamentMatch", c.tournamentKey);
        s.seconds(6);
        EXPECT_EQ(count.presses[std::string(h::kBlueHold)] > 0, c.bluePresses);
        EXPECT_EQ(count.presses[std::string(h::kRedHold)] > 0, c.redPresses);
        EXPECT_GT(count.presses[std::string(h::kBlueRelease)], 0) << "releases go on";
    }
}

TEST(KickDriver, CarGameCarriesBothDriversWithClosedGatesAndNoPress) {
    matchtest::MatchScene s;
    s.startUp();
    game::quickStart(s.e, "cpu");
    PressCounter count(s.e.ui());
    // 20 seconds at 60 frames each, far longer than the sandbox takes to open its gates.
    s.e.advanceFrames(60 * 20);
    eng::GameObject* plugins = s.find("PluginDeposu");
    auto* d1 = plugins->getComponent<game::Player_AI>();
    auto* d2 = plugins->getComponent<game::Player_AI2>();
    ASSERT_TRUE(d1 && d2);
    EXPECT_TRUE(d1->cpuFlag) << "a computer match";
    // A raised startWaitFlag means that the side's gate is still closed.
    EXPECT_TRUE(d1->blue.startWaitFlag && d1->red.startWaitFlag && d2->blue.startWaitFlag);
    EXPECT_EQ(count.holds(), 0);
}

} // namespace
