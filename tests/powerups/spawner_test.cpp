// The spawner: each arena's rhythm, heights and kinds, the strict turn of the yellow kinds,
// the pick-ups removed at a kick-off and an empty pitch after the deciding goal. The spawns
// are drawn from the engine's seeded source, so every run sees the same sequence.

#include "tests/powerups/powerups_fixture.h"

#include <string>
#include <vector>

using poweruptest::PowerUpScene;

namespace {

struct Spawn {
    std::string name;
    eng::Vec3 at;
    double time;
};

/// Runs the spawner for that long with the ball taking nothing, noting every spawn.
std::vector<Spawn> spawnsFor(PowerUpScene& s, double seconds) {
    s.m().powerUps = false; // the pick-ups ignore the ball and stay where they appear
    const double start = s.e.time().time();
    s.u().startpowerUpSpawn();
    std::vector<Spawn> spawns;
    // A kick-off (the ball watchdog's, with nobody driving) empties the list; the newest
    // spawn is always its last entry.
    int seen = s.u().spawnedCount;
    while (s.e.time().time() - start < seconds) {
        s.e.advanceFrames(1);
        if (s.u().spawnedCount == seen) continue;
        seen = s.u().spawnedCount;
        const eng::GameObject* p = s.u().currentPowerUpList.back().get();
        spawns.push_back({p->name(), p->position(), s.e.time().time() - start});
    }
    return spawns;
}

bool goalKind(const std::string& name) {
    return name.find("Basket") != std::string::npos;
}

TEST(PowerUpSpawner, EachArenaSpawnsInItsRhythmOverThePitchAndYellowsTakeTurns) {
    struct Case {
        int arena;
        double firstWithin; // s
        float lowest;
        bool goalKinds;
    };
    const Case cases[] = {{0, 12, -6, true}, {1, 12, -4, true}, {2, 12, -6, true},
                          {3, 8, -6, false}, {4, 8, -6, false}, {5, 12, -6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("arena index " + std::to_string(c.arena));
        PowerUpScene s(c.arena);
        std::vector<Spawn> spawns = spawnsFor(s, 400);
        ASSERT_GT(spawns.size(), 20u);
        EXPECT_LE(spawns.front().time, c.firstWithin + 0.05);
        const float left = s.m().Kale_1->position().x + 5, right = s.m().Kale_2->position().x - 5;
        bool anyGoalKind = false;
        std::string lastYellow;
        for (const Spawn& p : spawns) {
            EXPECT_GE(p.at.y, c.lowest) << p.name;
            EXPECT_LE(p.at.y, 12.5f) << p.name;
            EXPECT_GE(p.at.x, left) << p.name;
            EXPECT_LE(p.at.x, right) << p.name;
            anyGoalKind = anyGoalKind || goalKind(p.name);
            if (p.name.starts_with("YELLOW")) {
                EXPECT_NE(p.name, lastYellow) << "two yellows of one kind in a row";
                lastYellow = p.name;
            }
        }
        EXPECT_EQ(anyGoalKind, c.goalKinds);
    }
}

TEST(PowerUpSpawner, TheSameSeedSpawnsTheSameSequence) {
    PowerUpScene a, b;
    std::vector<Spawn> first = spawnsFor(a, 60), second = spawnsFor(b, 60);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].name, second[i].name);
        EXPECT_EQ(first[i].at, second[i].at);
    }
}

TEST(PowerUpSpawner, AKickOffAfterAGoalClearsThePitchAndTheDecidingGoalStopsTheSpawner) {
    PowerUpScene s;
    s.u().startpowerUpSpawn();
    s.lay("GREENpowerupPlayerJumpIncrease", {5, 10, 0});
    s.m().nextRoundforBlue();
    s.e.advanceFrames(1);
    EXPECT_EQ(s.onPitch("GREENpowerupPlayerJumpIncrease"), 0);
    EXPECT_TRUE(s.u().spawning()) << "the spawner keeps its timing over a goal";

    s.e.advanceSeconds(2);
    s.lay("REDpowerupPlayerJumpDecrease", {5, 10, 0});
    s.m().blueTeamScore = 2;
    s.putBallIn(game::tag::kRedGoalTrigger);
    s.e.advanceSeconds(6);
    ASSERT_TRUE(s.m().gameEndFlag);
    EXPECT_FALSE(s.u().spawning());
    EXPECT_TRUE(s.u().currentPowerUpList.empty());
    EXPECT_EQ(s.onPitch("REDpowerupPlayerJumpDecrease"), 0);
    const int spawned = s.u().spawnedCount;
    s.e.advanceSeconds(30);
    EXPECT_EQ(s.u().spawnedCount, spawned) << "nothing spawns after the deciding goal";
}

} // namespace
