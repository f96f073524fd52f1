// Taking pick-ups: only the ball takes them, only with power-ups on; the kind and the side
// that touched the ball last decide whose car or goal changes; the picture cycles its frames.

#include "tests/powerups/powerups_fixture.h"

#include <string>

using poweruptest::PowerUpScene;

namespace {

TEST(PowerUpPickup, OnlyTheBallTakesAPickUpAndOnlyWithPowerUpsOn) {
    {
        PowerUpScene s;
        // Laid right on the Blue car, with Blue as the last to hit, so a pick-up wrongly taken by
        // a car would raise this car's jump force and fail the check below.
        eng::GameObject& p = s.lay("GREENpowerupPlayerJumpIncrease", s.car(1).position());
        s.u().lastHit = "blue";
        s.e.advanceSeconds(0.5);
        EXPECT_EQ(s.onPitch("GREENpowerupPlayerJumpIncrease"), 1) << "a car passes through";
        EXPECT_EQ(s.controller(1).jumpForce, 12500);
        s.m().powerUps = false;
        // The same pick-up is still lying there from the first half; now the ball reaches it and
        // the switch alone must keep it from being taken.
        s.putBallAt(p.position());
        s.step();
        EXPECT_EQ(s.onPitch("GREENpowerupPlayerJumpIncrease"), 1) << "power-ups off";
        EXPECT_EQ(s.controller(1).jumpForce, 12500);
        EXPECT_EQ(s.plays("powerUpTake"), 0);
    }
    {
        // Right after the kick-off nobody has touched the ball: the pick-up is used up with
        // its sound and burst, and no car changes.
        PowerUpScene s;
        s.take("GREENpowerupPlayerJumpIncrease", "");
        EXPECT_EQ(s.onPitch("GREENpowerupPlayerJumpIncrease"), 0);
        EXPECT_GT(s.plays("powerUpTake"), 0);
        EXPECT_EQ(s.logged("ball trigger to powerup"), 1);
        EXPECT_EQ(s.onPitch("takenObj"), 1);
        // With no side recorded, neither car may be treated as the hitter or as the opponent.
        for (int team : {0, 1}) EXPECT_EQ(s.controller(team).jumpForce, 12500);
        s.e.advanceSeconds(1);
        EXPECT_EQ(s.onPitch("takenObj"), 0) << "the burst removes itself";
        // Read a second after the contact, so a pick-up counted twice would show here.
        EXPECT_EQ(s.u().takenCount, 1);
    }
}

/// What a pick-up did, read off the scene.
enum class Change {
    BlueBoosted,
    RedBoosted,
    BlueSlowed,
    RedSlowed,
    BlueFrozen,
    RedFrozen,
    // The left goal belongs to Red, index 0, and the right one to Blue, index 1.
    LeftGoalBig,
    RightGoalBig,
    LeftGoalSmall,
    RightGoalSmall,
    BlueCarBig,
    RedCarSmall,
    BallBig,
    BallSmall
};

// Cars at rest have a jump force of 12500, so 25000 is the boost and 2500 the slowing. Goal and
// car scales are compared exactly, which holds only once their tween has reached its end value;
// call this after the change has settled.
bool happened(PowerUpScene& s, Change c) {
    using poweruptest::kGoalBig, poweruptest::kGoalSmall;
    switch (c) {
    case Change::BlueBoosted:
        return s.controller(1).jumpForce == 25000;
    case Change::RedBoosted:
        return s.controller(0).jumpForce == 25000;
    case Change::BlueSlowed:
        return s.controller(1).jumpForce == 2500;
    case Change::RedSlowed:
        return s.controller(0).jumpForce == 2500;
    case Change::BlueFrozen:
        return s.frozen(1);
    case Change::RedFrozen:
        return s.frozen(0);
    case Change::LeftGoalBig:
        return s.goalScale(0) == kGoalBig;
    case Change::RightGoalBig:
        return s.goalScale(1) == kGoalBig;
    case Change::LeftGoalSmall:
        return s.goalScale(0) == kGoalSmall;
    case Change::RightGoalSmall:
        return s.goalScale(1) == kGoalSmall;
    case Change::BlueCarBig:
        return s.car(1).localScale() == eng::Vec3{1.25f, 1.25f, 1.25f};
    case Change::RedCarSmall:
        // Red's car is mirrored, with an x scale of -1 at rest, so a resize has to keep the minus
        // sign.
        return s.car(0).localScale() == eng::Vec3{-0.75f, 0.75f, 0.75f};
    case Change::BallBig:
        // The ball's full sizes are about 1.41 (16.35 / 11.61754) and 0.80 (9.25 / 11.61754) times
        // its normal scale of 1, so these limits tell the two apart without needing the exact end
        // value.
        return s.ballScale() > 1.3f;
    case Change::BallSmall:
        return s.ballScale() < 0.9f;
    }
    return false;
}

// The colour at the front of a name does not choose the side. Opp hit by Red changes Blue's goal,
// the right one; Own hit by Red changes the left one. Basket names with neither word act on the
// hitter's own goal, and the ball kinds work without any hitter.
TEST(PowerUpPickup, OwnMeansTheHittersSideAndOppTheOther) {
    struct Case {
        const char* kind;
        const char* lastHit;
        Change change;
        // When set, lay() copies this template and renames the copy to the kind, so the effect has
        // to follow from the object's name.
        const char* like = ""; // a name without a template of its own
    };
    const Case cases[] = {
        {"GREENpowerupPlayerJumpIncrease", "red", Change::RedBoosted},
        {"GREENpowerupPlayerJumpIncrease", "blue", Change::BlueBoosted},
        {"REDpowerupPlayerJumpDecrease", "red", Change::RedSlowed},
        {"REDpowerupPlayerJumpDecrease", "blue", Change::BlueSlowed},
        {"REDpowerupPlayerOwnFreeze", "blue", Change::BlueFrozen},
        {"GREENpowerupPlayerOppFreeze", "blue", Change::RedFrozen},
        {"GREENpowerupPlayerOppFreeze", "red", Change::BlueFrozen},
        {"GREENpowerupBasketOppIncrease", "red", Change::RightGoalBig},
        {"GREENpowerupBasketOppIncrease", "blue", Change::LeftGoalBig},
        {"REDpowerupBasketOppDecrease", "red", Change::RightGoalSmall},
        {"REDpowerupBasketOppDecrease", "blue", Change::LeftGoalSmall},
        {"GREENpowerupBasketOwnDecrease", "red", Change::LeftGoalSmall},
        {"REDpowerupBasketOwnIncrease", "blue", Change::RightGoalBig},
        {"GREENpowerupBasketSmaller", "blue", Change::RightGoalSmall,
         "GREENpowerupBasketOwnDecrease"},
        {"REDpowerupBasketBigger", "red", Change::LeftGoalBig, "REDpowerupBasketOwnIncrease"},
        {"GREENpowerupPlayerBigger", "blue", Change::BlueCarBig},
        {"REDpowerupPlayerSmaller", "red", Change::RedCarSmall},
        {"YELLOWpowerupballBiggerObj", "", Change::BallBig},
        {"YELLOWpowerupballSmallerObj", "red", Change::BallSmall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " hit by " + c.lastHit);
        // A fresh match for each case keeps an effect that is still running from satisfying the
        // next one.
        PowerUpScene s;
        s.take(c.kind, c.lastHit, c.like);
        // Long enough for a size change to finish, yet well short of the freeze's 4 s, the
        // shortest hold among the effects.
        s.e.advanceSeconds(0.5);
        EXPECT_EQ(s.onPitch(c.kind), 0);
        EXPECT_TRUE(happened(s, c.change));
    }
}

TEST(PowerUpPickup, APickUpOfAnUnknownNameStaysAndStartsNothing) {
    PowerUpScene s;
    // The copy comes from a boost template, so choosing the effect by template instead of by name
    // would give Blue 25000. The sound still plays, as it does not depend on the name being known.
    s.take("GREENpowerupSomethingElse", "blue", "GREENpowerupPlayerJumpIncrease");
    EXPECT_EQ(s.onPitch("GREENpowerupSomethingElse"), 1);
    EXPECT_GT(s.plays("powerUpTake"), 0);
    EXPECT_EQ(s.controller(1).jumpForce, 12500);
}

TEST(PowerUpPickup, ThePictureOfItsColourCyclesFourFramesOfASixthOfASecond) {
    PowerUpScene s;
    eng::GameObject& p = s.lay("REDpowerupPlayerJumpDecrease", {0, 10, 0});
    // A copy carries a picture for each of three colours, and just the one matching its name may
    // show.
    EXPECT_FALSE(p.findChild("yellowPowerUp")->activeSelf());
    EXPECT_FALSE(p.findChild("greenPowerUp")->activeSelf());
    auto* picture = p.findChild("redPowerUp")->getComponent<eng::SpriteRenderer>();
    s.e.advanceSeconds(0.08); // half a frame's time into the first frame
    for (int cycle = 0; cycle < 2; ++cycle)
        for (int frame = 0; frame < 4; ++frame) {
            EXPECT_EQ(picture->sprite, "powerup_red_" + std::to_string(frame));
            // Slightly less than the 1/6 s a picture lasts, so the reads drift towards the start
            // of each picture but stay inside it: the eighth read falls at 0.08 + 7 * 0.16 = 1.2
            // s, and its picture runs from about 1.17 to 1.33 s.
            s.e.advanceSeconds(0.16);
        }
}

} // namespace
