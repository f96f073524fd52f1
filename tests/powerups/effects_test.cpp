// The effects: each holds its time and restores itself, whatever the other side takes
// meanwhile; a later ball pick-up takes over from an earlier one; a goal's effect snaps back on
// arena 5; and the kick-off after a goal puts ball, goals and both cars back.

#include "platform/physics/collider.h"
#include "tests/powerups/powerups_fixture.h"

#include <cmath>
#include <functional>
#include <string>

using poweruptest::kGoalBig;
using poweruptest::kGoalNormal;
using poweruptest::kGoalSmall;
using poweruptest::PowerUpScene;

namespace {

TEST(PowerUpEffects, ABallPickUpTakesOverAndTheBallIsBackTenSecondsAfterTheLatest) {
    PowerUpScene s;
    const float normal = s.ballScale();
    s.u().ballBig();
    s.e.advanceSeconds(4);
    EXPECT_FLOAT_EQ(s.ballScale(), normal * 16.35f / 11.61754f);
    s.u().ballSmall();
    s.e.advanceSeconds(0.1);
    EXPECT_LT(s.ballScale(), normal * 16.35f / 11.61754f) << "straight from big towards small";
    EXPECT_GT(s.ballScale(), normal);
    s.e.advanceSeconds(6.5); // 10.6 s after the first pick-up: the first one's end is gone
    EXPECT_FLOAT_EQ(s.ballScale(), normal * 9.25f / 11.61754f);
    s.e.advanceSeconds(3.8); // 14.4 s
    EXPECT_FLOAT_EQ(s.ballScale(), normal);
}

/// One family's starter for a side, and how to tell that the side is changed.
struct Family {
    const char* name;
    std::function<void(game::powerUps_&, int team)> start;
    std::function<bool(PowerUpScene&, int team)> changed;
    double hold;
};

const Family kFamilies[] = {
    {"boost", [](game::powerUps_& u, int t) { u.PlayerJumpIncrease(t); },
     [](PowerUpScene& s, int t) {
         return s.controller(t).jumpForce == 25000 && s.controller(t).Acceleration == 550 &&
                s.indicating(t, "carPowerUp");
     },
     10},
    {"penalty", [](game::powerUps_& u, int t) { u.PlayerJumpDecrease(t); },
     [](PowerUpScene& s, int t) {
         return s.controller(t).jumpForce == 2500 && s.controller(t).Acceleration == 50 &&
                s.indicating(t, "carPowerDown");
     },
     10},
    {"freeze", [](game::powerUps_& u, int t) { u.PlayerFreeze(t); },
     [](PowerUpScene& s, int t) { return s.frozen(t); }, 4},
    {"goal bigger", [](game::powerUps_& u, int t) { u.PlayerBasketIncrease(t); },
     [](PowerUpScene& s, int t) { return s.goalScale(t) != kGoalNormal; }, 10},
    {"car smaller", [](game::powerUps_& u, int t) { u.PlayerSmall(t); },
     [](PowerUpScene& s, int t) { return std::abs(s.car(t).localScale().y - 1) > 0.01f; }, 10},
};

void expectNear(eng::Vec3 got, eng::Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

bool atRest(PowerUpScene& s, int team) {
    const game::CarController2D& c = s.controller(team);
    return c.jumpForce == 12500 && c.Acceleration == 160 && c.standardEngineSoundLevel == 0.125f &&
           !s.indicating(team, "carPowerUp") && !s.indicating(team, "carPowerDown") &&
           !s.frozen(team) && s.goalScale(team) == kGoalNormal &&
           s.car(team).localScale() == eng::Vec3{team == 0 ? -1.0f : 1.0f, 1, 1};
}

TEST(PowerUpEffects, EachSidesEffectHoldsItsFullTimeWhateverTheOtherSideTakes) {
    for (const Family& first : kFamilies)
        for (const Family& second : kFamilies) {
            SCOPED_TRACE(std::string("Blue ") + first.name + ", then Red " + second.name);
            PowerUpScene s;
            first.start(s.u(), 1);
            s.e.advanceSeconds(2);
            second.start(s.u(), 0);
            s.e.advanceSeconds(0.5);
            EXPECT_TRUE(first.changed(s, 1));
            EXPECT_TRUE(second.changed(s, 0));
            s.e.advanceSeconds(first.hold - 2.5 + 0.5); // just past Blue's time
            EXPECT_TRUE(atRest(s, 1)) << "Blue restored itself";
            if (second.hold > first.hold - 1) {
                EXPECT_TRUE(second.changed(s, 0));
            }
            s.e.advanceSeconds(second.hold);
            EXPECT_TRUE(atRest(s, 0)) << "Red restored itself";
        }
}

TEST(PowerUpEffects, ABoostForASlowedCarPutsItBackFirstAndHoldsAFullTime) {
    PowerUpScene s;
    s.u().PlayerJumpDecrease(1);
    s.e.advanceSeconds(6);
    s.u().PlayerJumpIncrease(1);
    EXPECT_FALSE(s.indicating(1, "carPowerDown"));
    EXPECT_TRUE(s.indicating(1, "carPowerUp"));
    s.e.advanceSeconds(9.8); // the slowing would have ended by now
    EXPECT_EQ(s.controller(1).jumpForce, 25000);
    s.e.advanceSeconds(0.4);
    EXPECT_TRUE(atRest(s, 1));
}

TEST(PowerUpEffects, AGoalGrowsFromAndReturnsToItsPlaceWithItsScoringArea) {
    struct Case {
        int arena;
        double restoreWithin; // s after the hold
    };
    for (const Case c : {Case{0, 0.15}, Case{1, 0.15}, Case{2, 0.15}, Case{5, 0.005}}) {
        SCOPED_TRACE("arena index " + std::to_string(c.arena));
        PowerUpScene s(c.arena);
        const eng::Vec3 home = s.goal(1).localPosition();
        s.u().PlayerBasketIncrease(1);
        s.e.advanceSeconds(0.5);
        EXPECT_FLOAT_EQ(s.goalScale(1), kGoalBig);
        const eng::GameObject* area = s.find("RedonlyPota_");
        EXPECT_FLOAT_EQ(area->localScale().x, kGoalBig / kGoalNormal) << "the goal area grows";
        s.e.advanceSeconds(9.5 + 2.0 / 60); // two frames past the hold
        if (c.restoreWithin < 0.02) {
            EXPECT_FLOAT_EQ(s.goalScale(1), kGoalNormal) << "snaps back";
        } else {
            EXPECT_GT(s.goalScale(1), kGoalNormal) << "tweens back";
        }
        s.e.advanceSeconds(0.2);
        EXPECT_FLOAT_EQ(s.goalScale(1), kGoalNormal);
        EXPECT_EQ(s.goal(1).localPosition(), home);
        EXPECT_EQ(area->localScale(), (eng::Vec3{1, 1, 1}));
        EXPECT_EQ(area->localPosition(), eng::Vec3{});
    }
}

TEST(PowerUpEffects, GoalsChangeNothingOnTheArenasWithoutGoalEffects) {
    for (int arena : {3, 4}) {
        PowerUpScene s(arena);
        s.u().PlayerBasketDecrease(0);
        s.u().PlayerBasketIncrease(1);
        s.e.advanceSeconds(1);
        EXPECT_FLOAT_EQ(s.goalScale(0), kGoalNormal) << arena;
        EXPECT_FLOAT_EQ(s.goalScale(1), kGoalNormal) << arena;
    }
}

TEST(PowerUpEffects, TheKickOffAfterAGoalPutsEverythingBackWithTheGoalsInTheirOwnPlaces) {
    // The goals' normal places per arena, mirror images of each other (arena 5's as built).
    struct Case {
        int arena;
        float leftX, rightX, y;
    };
    const Case cases[] = {{0, -28.9f, 28.9f, -1.55f},
                          {1, -29.4f, 29.4f, 4.98f},
                          {2, -29.2f, 29.2f, -0.3f},
                          {5, -28.2f, 28.07f, -0.43f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("arena index " + std::to_string(c.arena));
        PowerUpScene s(c.arena);
        s.u().ballBig();
        s.u().PlayerBasketIncrease(1);
        s.u().PlayerBasketDecrease(0);
        s.u().PlayerJumpIncrease(1);
        s.u().PlayerJumpDecrease(0);
        s.u().PlayerBig(1);
        s.u().PlayerFreeze(0);
        s.e.advanceSeconds(1);
        s.m().nextRoundforRed();
        s.e.advanceSeconds(0.1);
        EXPECT_FLOAT_EQ(s.ballScale(), 1);
        for (int team : {0, 1}) EXPECT_TRUE(atRest(s, team)) << "team " << team;
        expectNear(s.goal(0).localPosition(), {c.leftX, c.y, 10});
        expectNear(s.goal(1).localPosition(), {c.rightX, c.y, 10});
        for (const char* part :
             {"RedonlyPota_", "BlueonlyPota_", "RedonlyPota_outparts_", "BlueonlyPota_outparts_"})
            EXPECT_EQ(s.find(part)->localPosition(), eng::Vec3{}) << part;
        s.e.advanceSeconds(12);
        for (int team : {0, 1}) EXPECT_TRUE(atRest(s, team)) << "nothing comes back later";
    }
}

TEST(PowerUpEffects, CarScalesCoverEveryCarModel) {
    PowerUpScene s;
    const size_t models = s.m().stockBlueCars.size();
    ASSERT_EQ(s.u().PlayernormalScales.size(), models);
    ASSERT_EQ(s.u().PlayerbigScales.size(), models);
    ASSERT_EQ(s.u().PlayersmallScales.size(), models);
    // A model the tables do not know (a garage car newer than the templates) is sized too.
    s.e.prefs().setInt(game::keys::siraRedPivot, static_cast<int>(models) + 3);
    s.u().PlayerBig(0);
    s.e.advanceSeconds(0.5);
    EXPECT_EQ(s.car(0).localScale(), (eng::Vec3{-1.25f, 1.25f, 1.25f}));
}

} // namespace

namespace {

/// A box collider's top and inner end (the one nearer the pitch's centre) in the world.
struct Edges {
    float top, inner;
};
Edges edges(const eng::GameObject& o) {
    const auto* box = o.getComponent<eng::BoxCollider2D>();
    const eng::Vec3 s = o.lossyScale();
    const eng::Vec2 c = o.position().xy() + box->offset() * s.x;
    const float half = box->size().x * std::abs(s.x) / 2;
    return {c.y + box->size().y * s.y / 2, c.x > 0 ? c.x - half : c.x + half};
}

TEST(PowerUpEffects, AGoalsScoringAreaGrowsAndShrinksWithItsFrame) {
    // The area keeps its place under the frame's bar and behind its front end: every
    // distance between them changes by the frame's own factor.
    for (int team : {0, 1}) {
        SCOPED_TRACE("team " + std::to_string(team));
        PowerUpScene s;
        const eng::GameObject& bar = *s.goal(team).findChild(game::tag::kKaleDirekUst);
        const eng::GameObject& area = *s.e.scene().findWithTag(
            team == 0 ? game::tag::kBlueGoalTrigger : game::tag::kRedGoalTrigger);
        // The bar's own place stands for it (its collider's shape is the roof's business).
        auto gaps = [&] {
            return eng::Vec2{bar.position().x - edges(area).inner,
                             bar.position().y - edges(area).top};
        };
        const eng::Vec2 normal = gaps();
        for (float scale : {kGoalBig, kGoalSmall}) {
            if (scale == kGoalBig) s.u().PlayerBasketIncrease(team);
            if (scale == kGoalSmall) s.u().PlayerBasketDecrease(team);
            s.e.advanceSeconds(0.5);
            const eng::Vec2 now = gaps(), want = normal * (scale / kGoalNormal);
            EXPECT_NEAR(now.x, want.x, 0.01f) << scale;
            EXPECT_NEAR(now.y, want.y, 0.01f) << scale;
        }
    }
}

} // namespace
