/*
 * Drives the ball on a small pitch through its blink, idle pushes, speed caps, contact effects and
 * the boost a car gives it. Cases mostly build their own scene, let a frame or more pass, put the
 * ball into a known state and then step game time to the moment of interest. Where idle pushes
 * would disturb a measurement, the computer-only match flag is set, since a running match stops
 * them. Floating the ball removes gravity, so a change of speed comes from the rule under test.
 * The car boost is measured by playing the same drop twice, once with the boost held off.
 */
#include "tests/field/ball_fixture.h"

#include "platform/physics/physics.h"
#include "platform/tweens/tweens.h"

#include <gtest/gtest.h>

#include <cmath>

using balltest::BallScene;
using game::ballStart;

namespace {

// Child 0 is the shine. The two renderers must agree at every sample; the ball's own state is what
// the caller gets.
bool spritesShown(const eng::GameObject& ball) {
    bool own = ball.getComponent<eng::SpriteRenderer>()->visible;
    bool over = ball.child(0)->getComponent<eng::SpriteRenderer>()->visible;
    EXPECT_EQ(own, over) << "the shine blinks with the ball";
    return own;
}

// One moment of a blink; frozen means the body is kinematic.
struct BlinkSample {
    double at; // seconds after startFade
    bool shown;
    bool frozen;
};

// Time only runs forward, so the samples must be in rising order. One that lies in the past is
// checked at the current time instead.
void expectTimeline(BallScene& s, double t0, std::initializer_list<BlinkSample> samples) {
    for (const auto& x : samples) {
        s.runUntil(t0 + x.at);
        EXPECT_EQ(spritesShown(*s.ball), x.shown) << "at " << x.at;
        EXPECT_EQ(s.body->isKinematic(), x.frozen) << "at " << x.at;
    }
}

} // namespace

TEST(BallScene, IsTheOneBallOfTheContract) {
    BallScene s;
    EXPECT_EQ(s.ball->layer(), 14);
    EXPECT_TRUE(s.body->isBullet());
    EXPECT_EQ(s.body->bodyType(), eng::BodyType::Dynamic);
    auto* circle = s.ball->getComponent<eng::CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->radius(), 1.25f);
    EXPECT_GT(circle->bounciness(), 0.5f);
    // Asserted before child(0) is used below, which needs the child to exist.
    ASSERT_EQ(s.ball->childCount(), 1u);
    EXPECT_EQ(s.ball->getComponent<eng::SpriteRenderer>()->sprite, "ball");
    EXPECT_EQ(s.ball->child(0)->getComponent<eng::SpriteRenderer>()->sprite, "ball_shine");
    EXPECT_NE(s.ball->getComponent<game::powerUps_>(), nullptr);
}

// The point has to exist before buildBall runs. BallScene adds its extra objects only after the
// ball is built, so this test loads a scene of its own.
TEST(BallScene, ParksAtTheBallOutPoint) {
    eng::Engine e;
    e.loadScene([](eng::Scene& sc) {
        sc.create("BallOutPoint").setPosition({40, 20, 0});
        game::buildBall(sc);
    });
    EXPECT_EQ(e.scene().find("Top")->position(), eng::Vec3(40, 20, 0));
}

// The samples sit in the middle of the 0.2 s phases: shown until 0.2, hidden until 0.4, and so on.
// Seven phases make 1.4 s, so 1.3 is still frozen and 1.45 is already released, with the ball
// visible.
TEST(BallBlink, HidesAndShowsEveryFifthOfASecondThenDrops) {
    BallScene s;
    s.main->_cpuvscpumode = true; // no idle pushes
    s.e.advanceFrames(3);
    s.script->stopFade();
    s.script->startFade();
    const double t0 = s.e.time().time();
    const float y0 = s.ball->position().y;
    EXPECT_TRUE(s.body->isKinematic());
    expectTimeline(s, t0,
                   {{0.1, true, true},
                    {0.3, false, true},
                    {0.5, true, true},
                    {0.7, false, true},
                    {0.9, true, true},
                    {1.1, false, true},
                    {1.3, true, true}});
    EXPECT_FLOAT_EQ(s.ball->position().y, y0) << "frozen in place while blinking";
    // Both flags are cleared shortly before the release, so finding them true afterwards proves
    // that the release sets them. ilkCarpis goes false at the ball's first touch, so the dropped
    // ball gets a new first touch.
    s.script->ilkCarpis = s.script->ilkVurus = false;
    expectTimeline(s, t0, {{1.45, true, false}});
    EXPECT_TRUE(s.script->ilkVurus);
    EXPECT_TRUE(s.script->ilkCarpis);
    s.runUntil(t0 + 1.8);
    EXPECT_LT(s.ball->position().y, y0) << "released, it falls";
}

// The second start comes 0.9 s into the first blink, whose release would thus fall about 0.5 s
// after t1. The sample at 0.5 expects the ball still frozen, which fails if the stopped blink
// keeps running.
TEST(BallBlink, StopThenStartDuringABlinkStartsOver) {
    BallScene s;
    s.main->_cpuvscpumode = true;
    s.e.advanceFrames(3);
    s.script->startFade();
    const double t0 = s.e.time().time();
    s.runUntil(t0 + 0.9);
    s.script->stopFade();
    s.script->startFade();
    const double t1 = s.e.time().time();
    // The first blink would have let go at t0 + 1.4; only the second one does, at t1 + 1.4.
    expectTimeline(s, t1, {{0.3, false, true}, {0.5, true, true}, {1.3, true, true}});
    expectTimeline(s, t1, {{1.45, true, false}});
}

// Both calls reach an inactive ball and must leave nothing behind: once active again, its body is
// still dynamic and not frozen by a blink that can't finish.
TEST(BallBlink, InactiveBallIgnoresFade) {
    BallScene s;
    s.e.advanceFrames(1);
    s.ball->setActive(false);
    s.script->startFade();
    s.script->stopFade();
    s.ball->setActive(true);
    EXPECT_FALSE(s.body->isKinematic());
}

// A still or falling ball is pushed down, a rising one up. The three match flags stop the push,
// while the penalty flag alone doesn't.
TEST(BallIdlePush, FollowsTheVerticalMotionOnlyWhileNoMatchRuns) {
    struct Case {
        const char* name;
        bool game::MainScript::*flag; // null: the menu
        float vy;                     // the ball's vertical speed just before the push
        int direction;                // of the push: -1, 0, +1
    } cases[] = {
        {"menu, still", nullptr, 0, -1},
        {"menu, falling", nullptr, -1, -1},
        {"menu, rising", nullptr, 1, +1},
        {"one player", &game::MainScript::_1player, 1, 0},
        {"two players", &game::MainScript::_2players, 1, 0},
        {"cpu against cpu", &game::MainScript::_cpuvscpumode, -1, 0},
        {"penalty mode keeps pushing", &game::MainScript::_penaltymode, 1, +1},
    };
    for (const auto& c : cases) {
        BallScene s;
        if (c.flag) s.main->*c.flag = true;
        // 4.8 s is just before the first push at 5 s; canJump already tells whether one is coming.
        s.runUntil(4.8);
        EXPECT_EQ(s.script->canJump, c.direction != 0) << c.name;
        // Gravity is turned off and the speed set only now, so between 4.8 and 5.3 s the push is
        // the only thing that changes the vertical speed.
        s.floatBall();
        s.body->setVelocity({0, c.vy});
        s.runUntil(5.3);
        // The force acts for one physics step, so the speed changes by force times step length
        // divided by mass.
        const float expected = ballStart::kIdlePushForce * eng::Time::kFixedStep / s.body->mass();
        EXPECT_NEAR(s.body->velocity().y - c.vy, c.direction * expected, 1e-3f) << c.name;
    }
}

TEST(BallIdlePush, ComesEveryFiveSeconds) {
    BallScene s;
    s.e.advanceFrames(1);
    s.floatBall({0, 0});
    // With no gravity, a jump of more than 0.5 in vertical speed within one frame can only be a
    // push. The loop ends at 16 s, which leaves room for those at 5, 10 and 15 s.
    s.body->setVelocity({0, 0.5f}); // rising: every push goes up
    std::vector<double> pushes;
    float last = s.body->velocity().y;
    while (s.e.time().time() < 16) {
        s.e.frame(1.0 / 60);
        float vy = s.body->velocity().y;
        if (vy - last > 0.5f) pushes.push_back(s.e.time().time());
        last = vy;
    }
    ASSERT_EQ(pushes.size(), 3u);
    for (size_t i = 0; i < pushes.size(); ++i)
        EXPECT_NEAR(pushes[i], 5.0 * double(i + 1), 0.05) << "push " << i;
}

// The caps work on each axis by itself: (-20, 20) becomes (-18, 18) and isn't scaled as a vector.
// Downward speed has no cap, so -30 stays, and spin is held to 500 either way.
TEST(BallSpeedCaps, ClampsUpAndSidewaysTheSameFrameNotDown) {
    struct Case {
        const char* name;
        eng::Vec2 v;
        float spin;
        eng::Vec2 expectV;
        float expectSpin;
    } cases[] = {
        {"fast right", {25, 0}, 0, {18, 0}, 0},
        {"fast left", {-25, 0}, 0, {-18, 0}, 0},
        {"fast up", {0, 30}, 0, {0, 18}, 0},
        {"fast down is not slowed", {0, -30}, 0, {0, -30}, 0},
        {"both", {-20, 20}, 0, {-18, 18}, 0},
        {"under the caps", {17, -5}, 300, {17, -5}, 300},
        {"spin", {0, 0}, 800, {0, 0}, 500},
        {"spin back", {0, 0}, -900, {0, 0}, -500},
    };
    for (const auto& c : cases) {
        BallScene s;
        s.main->_cpuvscpumode = true;
        s.e.advanceFrames(1);
        s.floatBall();
        s.body->setVelocity(c.v);
        s.body->setAngularVelocity(c.spin);
        // A single frame must be enough; a cap that took hold a frame later would fail here.
        s.e.frame(1.0 / 60);
        EXPECT_NEAR(s.body->velocity().x, c.expectV.x, 1e-3f) << c.name;
        EXPECT_NEAR(s.body->velocity().y, c.expectV.y, 1e-3f) << c.name;
        // The ball's angular drag takes a little off a spin under the cap.
        EXPECT_NEAR(s.body->angularVelocity(), c.expectSpin, std::fabs(c.expectSpin) * 0.01f)
            << c.name;
    }
}

// The caps depend on the object's name. Renamed to Top1, the same ball keeps its 30 sideways, well
// over the cap of 18.
TEST(BallSpeedCaps, OnlyTheBallOfThatName) {
    BallScene s;
    s.e.advanceFrames(1);
    s.floatBall();
    s.ball->setName("Top1");
    s.body->setVelocity({30, 30});
    s.e.frame(1.0 / 60);
    EXPECT_NEAR(s.body->velocity().x, 30, 1e-3f);
}

// Car parts are told by layer, 10 for red and 8 for blue, the ground and the goal bar by tag, the
// goal frames by object name. The last row matches none of these and must cause no sound, shake or
// hitter.
TEST(BallContacts, LastHitterSoundsAndShakeByWhatWasTouched) {
    struct Case {
        const char* name;
        int layer;
        const char* tag;
        const char* object;
        const char* lastHit;
        const char* clip; // the one contact sound expected, or ""
        bool shake;
    } cases[] = {
        {"red car part", 10, "Untagged", "part", "red", "ballKick", false},
        {"blue car part", 8, "Untagged", "part", "blue", "ballKick", false},
        {"ground", 0, "Ground", "floor", "", "ballBounce", false},
        {"goal bar", 0, "kaleDirekUst", "bar", "", "postHit", true},
        {"left goal frame", 0, "Untagged", "Kale_1", "", "postHit", true},
        {"right goal frame", 0, "Untagged", "Kale_2", "", "postHit", true},
        {"anything else", 0, "Untagged", "wall", "", "", false},
    };
    for (const auto& c : cases) {
        BallScene s([&c](eng::Scene& sc) {
            // The block's top is at -1.5, above the ground at -4.8. The ball starts with its
            // underside at -0.25, so it falls onto the block first.
            auto& block = balltest::addBlock(sc, c.object, {0, -2}, {6, 1});
            block.setLayer(c.layer);
            block.setTag(c.tag);
        });
        s.main->_cpuvscpumode = true;
        s.e.advanceFrames(1);
        // Cleared so that an empty result means the touch named no hitter.
        s.powerUps().lastHit = "";
        s.ball->setPosition({0, 1, 0});
        eng::GameObject& cam = *s.e.scene().find("Main Camera");
        while (s.script->ilkCarpis && s.e.time().time() < 2) s.e.frame(1.0 / 60);
        // The loop above stops at the frame of the first touch, or after 2 s without one. Later
        // bounces would add sounds and spoil the counts below.
        ASSERT_FALSE(s.script->ilkCarpis) << c.name << ": never touched";
        ASSERT_FALSE(s.probe->touched.empty());
        EXPECT_EQ(s.probe->touched.front(), c.object) << c.name;
        EXPECT_EQ(s.powerUps().lastHit, c.lastHit) << c.name;
        EXPECT_EQ(s.allOneShots(), *c.clip ? 1u : 0u) << c.name;
        if (*c.clip) {
            EXPECT_EQ(s.oneShots(c.clip).size(), 1u) << c.name;
        }
        // kill returns how many tweens it ended on the camera; more than zero means a shake was
        // running.
        EXPECT_EQ(s.e.tweens().kill(cam) > 0, c.shake) << c.name;
    }
}

namespace {

// Whether the car stands on the ground or hangs frozen in the air at the touch.
enum class CarState { Grounded, Airborne };

/// What the ball did at its first touch of the car.
struct Touch {
    std::string part;        // what it touched first
    eng::Vec2 velocity;      // the ball's, at the end of that frame
    bool canApplyForceAfter; // the car's flag right after the touch
    bool canApplyForceLater; // 0.15 s later
    std::string lastHit;
    // How many times the kick sound had played by the end of the frame of the touch.
    size_t kickSounds;
};

/// Drops the ball onto a Red car. The same drop with and without the car's cool-down running
/// shows the boost alone, since physics replays it exactly.
Touch dropOnCar(CarState state, const char* aim, eng::Vec2 ballAt, eng::Vec2 ballVelocity,
                bool coolingDown) {
    BallScene s;
    s.main->_cpuvscpumode = true;
    // The airborne car starts at height 6 and is frozen there. The ball waits far away without
    // gravity, so the car can settle without being touched.
    eng::Vec2 carAt = state == CarState::Grounded ? eng::Vec2{0, -3} : eng::Vec2{0, 6};
    auto& car = s.spawnCar("RedCar0", "RaceCar_2", carAt);
    s.floatBall({-20, 10});
    if (state == CarState::Airborne) car.freezePlayer();
    s.e.advanceSeconds(1.5); // the car settles
    // An empty aim means the car's root; otherwise it is a path through the children, as in
    // "FrontWheelPivot/FrontWheel".
    eng::GameObject* target = *aim ? car.gameObject().findChild(aim) : &car.gameObject();
    // The start is relative to the settled target. Floating also clears gravity and speed, so both
    // have to be set after it.
    s.floatBall(target->position().xy() + ballAt);
    s.body->setGravityScale(1);
    s.body->setVelocity(ballVelocity);
    // This flag is the only difference between the two drops: false holds the boost off, as a
    // running cool-down does.
    car.canApplyForce = !coolingDown;
    // Waits at most 120 frames, 2 s, and stops at the first touch so that the speed read next is
    // the one just after it. Without a touch the part stays empty and the caller's check fails.
    for (int i = 0; i < 120 && s.probe->touched.empty(); ++i) s.e.frame(1.0 / 60);
    Touch t;
    t.part = s.probe->touched.empty() ? "" : s.probe->touched.front();
    t.velocity = s.body->velocity();
    t.canApplyForceAfter = car.canApplyForce;
    t.lastHit = s.powerUps().lastHit;
    t.kickSounds = s.oneShots("ballKick").size();
    // Slightly longer than the 0.125 s cool-down, so the flag should be true again.
    s.e.advanceSeconds(0.15);
    t.canApplyForceLater = car.canApplyForce;
    return t;
}

// The allowed error is 0.001 plus a ten-thousandth of the plain speed, so faster drops get a
// little more room: a plain speed of 10 allows 0.002.
void expectScaled(eng::Vec2 boosted, eng::Vec2 plain, float fx, float fy, const char* name) {
    EXPECT_NEAR(boosted.x, plain.x * fx, 1e-3f + std::fabs(plain.x) * 1e-4f) << name;
    EXPECT_NEAR(boosted.y, plain.y * fy, 1e-3f + std::fabs(plain.y) * 1e-4f) << name;
}

} // namespace

// Sideways the factor depends on the case: 2 for the roof of a grounded car, 1.65 for the roof in
// the air, but 2 again for a wheel even in the air. The upward factor is the same in all three.
TEST(BallCarBoost, FactorsByCarStateAndPartStruck) {
    struct Case {
        const char* name;
        CarState car;
        const char* aim; // the part the ball starts beside ("" the car root)
        eng::Vec2 ballAt;
        eng::Vec2 velocity;
        const char* part;
        float fx;
    } cases[] = {
        {"roof, car on its wheels", CarState::Grounded, "", {-0.3f, 3.2f}, {2, -2}, "RaceCar_2", 2},
        {"roof, car in the air",
         CarState::Airborne,
         "",
         {-0.3f, 3.2f},
         {2, -2},
         "RaceCar_2",
         1.65f},
        // The Red car faces left; the ball comes in low, under the bumper.
        {"front wheel",
         CarState::Airborne,
         "FrontWheelPivot/FrontWheel",
         {-3, -1.3f},
         {8, 2},
         "FrontWheel",
         2},
    };
    for (const auto& c : cases) {
        Touch plain = dropOnCar(c.car, c.aim, c.ballAt, c.velocity, true);
        Touch boosted = dropOnCar(c.car, c.aim, c.ballAt, c.velocity, false);
        // Both drops must strike the same part first, or the ratio of their speeds would say
        // nothing about the boost.
        ASSERT_EQ(plain.part, c.part) << c.name;
        ASSERT_EQ(boosted.part, c.part) << c.name;
        expectScaled(boosted.velocity, plain.velocity, c.fx, ballStart::kBoostUp, c.name);
        EXPECT_FALSE(boosted.canApplyForceAfter) << c.name << ": the car's cool-down runs";
        EXPECT_TRUE(boosted.canApplyForceLater) << c.name << ": and ends after 0.125 s";
        // The hitter and the single kick sound don't depend on the cool-down, so both drops are
        // checked for them.
        for (const Touch* t : {&plain, &boosted}) {
            EXPECT_EQ(t->lastHit, "red") << c.name;
            EXPECT_EQ(t->kickSounds, 1u) << c.name;
        }
    }
}
