// The goal dampers: armed by the ball's first entry after a kick-off, slowing it on later
// ones, resting 1 s.

#include "field/field_parts.h"
#include "match/main_script.h"
#include "match/match_parts.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "tests/match/match_fixture.h"
#include "vehicles/area_effector.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Passed as the frame length wherever these tests run time, so frames can be counted as physics
// steps and each entry gets exactly one.
constexpr double kStep = 0.02; // one physics step per frame

void buildDamperWorld(eng::Scene& s) {
    game::buildPitch(s);
    s.create("MainObj").addComponent<game::MainScript>().setEnabled(false);
    game::buildBall(s);
    // A body that is not the ball, for checking that others are ignored. Placed above the spot
    // where bodies are parked outside the damper.
    auto& crate = s.create("Crate");
    crate.addComponent<eng::Rigidbody2D>();
    crate.addComponent<eng::CircleCollider2D>().setRadius(0.5f);
    crate.setPosition({0, 8, 0});
}

struct DamperWorld {
    eng::Engine e;
    game::areaEffector* damper = nullptr;
    eng::GameObject *damperObj = nullptr, *ball = nullptr, *crate = nullptr;
    bool right;

    explicit DamperWorld(bool rightSide) : right(rightSide) {
        e.loadScene(buildDamperWorld);
        // With gravity on, a step would also change the vertical speed, and the 1e-3 tolerances
        // could no longer single out the damper's effect.
        e.physics().setGravity({0, 0});
        auto* m = e.scene().find("MainObj")->getComponent<game::MainScript>();
        ball = e.scene().find("Top");
        // Set by hand because the disabled controller is here only to hold fields.
        m->activeTop = ball;
        crate = e.scene().find("Crate");
        eng::GameObject* mouth = e.scene().find(right ? "RedPota" : "BluePota");
        // Must come before any entry: the damper is a child of the mouth and moves with it, and
        // enter() aims at its position.
        mouth->setPosition(
            e.scene().find(right ? "RedKaleSpawnPoint" : "BlueKaleSpawnPoint")->position());
        damperObj = mouth->findChild(right ? "areaEffectorRight" : "areaEffectorLeft");
        damper = damperObj->getComponent<game::areaEffector>();
        leave(*ball);
    }
    // Returns a reference so that a test can clear the flag as well as read it.
    bool& firstHit() {
        return right ? damper->rightFirstHit_inNewRound : damper->leftFirstHit_inNewRound;
    }
    // Moves the body without stopping it. The two steps let physics see it outside, so that the
    // next placement counts as a new entry.
    void leave(eng::GameObject& o) {
        o.setPosition({0, 6, 0});
        e.advanceFrames(2, kStep);
    }
    /// Leaves, then comes into the damper moving at the given speed; returns the speed after.
    eng::Vec2 enter(eng::GameObject& o, eng::Vec2 velocity = {0, 1.8f}) {
        // Two steps outside plus one inside make successive entries 0.06 s apart, well within the
        // 1 s rest.
        leave(o);
        o.setPosition(damperObj->position());
        auto* body = o.getComponent<eng::Rigidbody2D>();
        // Set after leaving, so speed left from an earlier entry does not affect the result.
        body->setVelocity(velocity);
        e.advanceFrames(1, kStep);
        return body->velocity();
    }
};

class DamperSide : public testing::TestWithParam<bool> {};

TEST_P(DamperSide, FirstEntryArmsSecondSlowsThirdWithinASecondIgnored) {
    DamperWorld w(GetParam());
    ASSERT_NE(w.damper, nullptr);
    const eng::Vec2 v{0, 1.8f};
    EXPECT_FALSE(w.firstHit());
    EXPECT_NEAR(w.enter(*w.ball, v).y, v.y, 1e-3f) << "first entry: not slowed";
    EXPECT_TRUE(w.firstHit());
    // 1.8 / 3.6 = 0.5, and this slowing starts the rest that the next entry runs into.
    EXPECT_NEAR(w.enter(*w.ball, v).y, v.y / 3.6f, 1e-3f) << "second entry";
    EXPECT_NEAR(w.enter(*w.ball, v).y, v.y, 1e-3f) << "third, within the second of rest";
    w.e.advanceSeconds(1, kStep);
    // The sideways speed shows that x is divided too: 2 / 3.6 is about 0.56.
    EXPECT_NEAR(w.enter(*w.ball, {2, 1}).x, 2 / 3.6f, 1e-3f) << "both axes, after the rest";
}

TEST_P(DamperSide, OnlyTheBallCounts) {
    DamperWorld w(GetParam());
    ASSERT_NE(w.damper, nullptr);
    // If any body counted, the first of these would arm the damper and the ball's first entry
    // below would be slowed.
    for (int i = 0; i < 3; ++i) w.enter(*w.crate);
    EXPECT_FALSE(w.firstHit());
    const eng::Vec2 v{0, 1.8f};
    EXPECT_NEAR(w.enter(*w.ball, v).y, v.y, 1e-3f) << "still only the ball's first entry";
    EXPECT_TRUE(w.firstHit());
    EXPECT_NEAR(w.enter(*w.crate, v).y, v.y, 1e-3f) << "an armed damper leaves others be";
}

TEST_P(DamperSide, AKickOffDisarmsIt) {
    DamperWorld w(GetParam());
    ASSERT_NE(w.damper, nullptr);
    const eng::Vec2 v{0, 1.8f};
    w.enter(*w.ball, v);
    // Without this the next entry would be the second and come out at 0.5 instead of 1.8.
    w.firstHit() = false; // what each reset does
    EXPECT_NEAR(w.enter(*w.ball, v).y, v.y, 1e-3f);
    EXPECT_NEAR(w.enter(*w.ball, v).y, v.y / 3.6f, 1e-3f);
}

// False runs the left mouth, true the right.
INSTANTIATE_TEST_SUITE_P(Damper, DamperSide, testing::Bool(),
                         [](const auto& info) { return info.param ? "Right" : "Left"; });

// The component carries a flag for each side, so a right damper could set the wrong one.
TEST(Damper, TheOtherSidesFlagIsLeftAlone) {
    DamperWorld w(true);
    ASSERT_NE(w.damper, nullptr);
    w.enter(*w.ball);
    EXPECT_TRUE(w.damper->rightFirstHit_inNewRound);
    EXPECT_FALSE(w.damper->leftFirstHit_inNewRound);
}

TEST(Damper, BothMouthsOfTheMatchSceneHaveOne) {
    matchtest::MatchScene s;
    for (auto [mouth, damper] :
         {std::pair{"BluePota", "areaEffectorLeft"}, std::pair{"RedPota", "areaEffectorRight"}}) {
        eng::GameObject* o = s.e.scene().findRoot(mouth)->findChild(damper);
        ASSERT_NE(o, nullptr) << damper;
        std::vector<game::areaEffector*> scripts;
        // Searches below the object as well, so a duplicate on a nested child would also fail the
        // count.
        o->getComponentsInChildren(scripts);
        EXPECT_EQ(scripts.size(), 1u) << damper;
    }
}

} // namespace
