// The engine level, the engine hum it drives in each match mode, and the exhaust plume.

#include "tests/vehicles/car_rig.h"

#include <cmath>

namespace {

using cartest::CarRig;
using game::Side;

// Drives cars through simulated time and checks how a held drive flag moves engineLevel, and what
// that level does to the hum and the exhaust. Each test builds its own CarRig, spawns cars, sets
// flags on their controllers, advances the clock and reads the results. The level climbs to a cap
// of 0.5 and falls back to 0, so the hum and the plume are checked at those two ends. The match
// mode flags on rig.main decide whose hum is written at all.
struct RateCase {
    Side side;
    float perSecond;
};

class CarEngineLevel : public testing::TestWithParam<RateCase> {};

TEST_P(CarEngineLevel, RisesAndFallsAtItsSidesRate) {
    const RateCase& p = GetParam();
    CarRig rig;
    eng::GameObject& car = rig.spawn(p.side);
    game::CarController2D& c = CarRig::ctl(car);
    // A reference to the controller's own field, so assigning to flag later presses and releases
    // the drive input: the right one for Blue, the left one for Red.
    bool& flag = p.side == Side::Blue ? c.arac1_sagbutonbasilimi : c.arac2_solbutonbasilimi;
    flag = true;
    rig.seconds(0.5);
    EXPECT_NEAR(c.engineLevel, 0.5f * p.perSecond, 0.02f);
    rig.seconds(1.5);
    // Two seconds at 0.5 per second would give 1.0 without the cap.
    EXPECT_FLOAT_EQ(c.engineLevel, 0.5f) << "capped";
    flag = false;
    rig.seconds(0.5);
    EXPECT_NEAR(c.engineLevel, 0.5f - 0.5f * p.perSecond, 0.02f);
    rig.seconds(1.5);
    // The 0.25 left runs out after another half second; the remaining second must not take the
    // level below zero.
    EXPECT_FLOAT_EQ(c.engineLevel, 0);
}

INSTANTIATE_TEST_SUITE_P(CarSides, CarEngineLevel,
                         testing::Values(RateCase{Side::Blue, 0.5f}, RateCase{Side::Red, 0.5f}));

// Silenced means the volume is set to 0 while the pitch is left alone; Untouched means neither is
// written.
enum class Hum { Driven, Silenced, Untouched };

struct HumCase {
    const char* name;
    bool onePlayer, twoPlayers;
    Hum blue, red;
};

class CarEngineHum : public testing::TestWithParam<HumCase> {};

TEST_P(CarEngineHum, FollowsTheMatchMode) {
    const HumCase& p = GetParam();
    CarRig rig;
    eng::GameObject& blue = rig.spawn(Side::Blue);
    eng::GameObject& red = rig.spawn(Side::Red);
    rig.main->_1player = p.onePlayer;
    rig.main->_2players = p.twoPlayers;
    for (eng::AudioSource* s :
         {rig.main->blueEngineSource.get(), rig.main->redEngineSource.get()}) {
        // Neither preset equals a value the hum would write here, so a source still holding 0.9
        // and 2 was not written to.
        s->setVolume(0.9f);
        s->setPitch(2);
    }
    CarRig::ctl(blue).arac1_sagbutonbasilimi = true;
    CarRig::ctl(red).arac2_solbutonbasilimi = true;
    rig.seconds(1.5); // both engines at full level
    auto check = [](const eng::AudioSource& s, Hum want, const char* side) {
        switch (want) {
        case Hum::Driven:
            // At the full level of 0.5 the volume is 0.125 + 0.05 = 0.175, and the pitch has
            // doubled from its idle 0.5.
            EXPECT_NEAR(s.volume(), 0.125f + 0.5f / 10, 1e-5f) << side;
            EXPECT_NEAR(s.pitch(), 1.0f, 1e-5f) << side;
            break;
        case Hum::Silenced:
            EXPECT_FLOAT_EQ(s.volume(), 0) << side;
            EXPECT_FLOAT_EQ(s.pitch(), 2) << side;
            break;
        case Hum::Untouched:
            EXPECT_FLOAT_EQ(s.volume(), 0.9f) << side;
            EXPECT_FLOAT_EQ(s.pitch(), 2) << side;
            break;
        }
    };
    check(*rig.main->blueEngineSource, p.blue, "blue");
    check(*rig.main->redEngineSource, p.red, "red");
}

INSTANTIATE_TEST_SUITE_P(
    CarModes, CarEngineHum,
    testing::Values(HumCase{"ComputerAgainstComputer", false, false, Hum::Silenced, Hum::Silenced},
                    HumCase{"TwoPlayers", false, true, Hum::Driven, Hum::Driven},
                    HumCase{"OnePlayer", true, false, Hum::Untouched, Hum::Driven},
                    HumCase{"BothFlags", true, true, Hum::Untouched, Hum::Untouched}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CarEngineHum, IdleVolumeAndPitch) {
    CarRig rig;
    rig.spawn(Side::Red);
    rig.main->_2players = true;
    rig.e.advanceFrames(2);
    EXPECT_NEAR(rig.main->redEngineSource->volume(), 0.125f, 1e-6f);
    EXPECT_NEAR(rig.main->redEngineSource->pitch(), 0.5f, 1e-6f);
}

TEST(CarExhaust, PlumeGrowsWithTheEngine) {
    CarRig rig;
    eng::GameObject& car = rig.spawn(Side::Blue);
    game::CarController2D& c = CarRig::ctl(car);
    rig.e.advanceFrames(1);
    // Stops the test here, because the next line indexes the first effect.
    ASSERT_FALSE(c.thisCarExhaustEffect.empty());
    EXPECT_NEAR(c.thisCarExhaustEffect[0]->localScale().x, 0.25f, 1e-6f);
    c.arac1_sagbutonbasilimi = true;
    rig.seconds(1.5);
    // At full level the scale has grown by 0.2 from its idle 0.25.
    EXPECT_NEAR(c.thisCarExhaustEffect[0]->localScale().x, 0.45f, 1e-6f);
}

} // namespace
