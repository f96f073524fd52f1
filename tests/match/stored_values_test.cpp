/*
 * Checks that bad stored numbers are repaired at start-up and that counters do not overflow.
 */
#include "match/pref_keys.h"
#include "match/stored_values.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "tests/match/match_fixture.h"

#include <limits>
#include <string>

namespace keys = game::keys;

// Out-of-range stored values are put back to their defaults when the game starts, each with a
// debug line; values in range are left as they are.
TEST(StoredValues, OutOfRangeValuesAreRepairedAtStartUp) {
    struct Case {
        std::string_view key;
        int stored, after;
    } cases[] = {
        {keys::mapStatus, 99, 0},       {keys::mapStatus, -1, 0},
        {keys::mapStatus, 5, 5},        {keys::weatherStatus, -5, 0},
        {keys::weatherStatus, 4, 4},    {keys::siraRedPivot, 1000, 0},
        {keys::siraBluePivot, -3, 0},   {keys::siraRedPivot, 0, 0},
        {keys::currentGold, -1, 0},     {keys::currentGold, 70, 70},
        {keys::playedGameCount, -7, 0}, {keys::turnedMenuCount, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        // The value is stored before startUp, as if left by an earlier run, and each row gets a
        // fresh scene and log.
        matchtest::MatchScene s([&](eng::Prefs& p) { p.setInt(c.key, c.stored); });
        s.startUp();
        EXPECT_EQ(s.e.prefs().getInt(c.key), c.after);
        // A line is logged exactly when the value changed: siraRedPivot 1000 becomes 0 with a
        // line, while a stored 0 stays 0 without one.
        EXPECT_EQ(s.e.log().contains("prefs: " + std::string(c.key) + " was"), c.stored != c.after);
    }
}

// max - 1 still counts up to max, but max stays put, since adding one would overflow a signed int.
TEST(StoredValues, CountersStopAtTheLargestInt) {
    eng::Log log;
    eng::Prefs store(log, "");
    const int max = std::numeric_limits<int>::max();
    for (int start : {0, max - 1, max}) {
        store.setInt(keys::playedGameCount, start);
        game::countUp(store, keys::playedGameCount);
        EXPECT_EQ(store.getInt(keys::playedGameCount), start == max ? max : start + 1);
    }
}
