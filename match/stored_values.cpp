/*
 * Holds a table of integer keys with their ranges, and writes the minimum over a stored value that
 * lies outside its range. Keys the store lacks are left absent.
 */
#include "match/stored_values.h"

#include "match/pref_keys.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"

#include <limits>
#include <string>

namespace game {

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kArenas = 6, kWeathers = 5;

struct Range {
    std::string_view key;
    int min, max; // a max below 0 stands for the number of cars less one
};

// A marker, resolved against carCount at run time; the fixed limits in the table are all 0 or
// more, so none is mistaken for it.
constexpr int kCars = -1;

constexpr Range kRanges[] = {
    {keys::mapStatus, 0, kArenas - 1},   {keys::weatherStatus, 0, kWeathers - 1},
    {keys::siraBluePivot, 0, kCars},     {keys::siraRedPivot, 0, kCars},
    {keys::currentGold, 0, kIntMax},     {keys::playedGameCount, 0, kIntMax},
    {keys::turnedMenuCount, 0, kIntMax},
};

} // namespace

void repairStoredValues(eng::Prefs& store, eng::Log& log, int carCount) {
    for (const Range& r : kRanges) {
        if (!store.hasKey(r.key)) continue;
        int max = r.max == kCars ? carCount - 1 : r.max;
        int value = store.getInt(r.key);
        // With 4 cars a stored 4 is outside 0..3 and becomes 0. With no cars max is -1, below min,
        // and the key is skipped.
        if (max < r.min || (value >= r.min && value <= max)) continue;
        log.line("prefs: " + std::string(r.key) + " was " + std::to_string(value) + ", outside " +
                 std::to_string(r.min) + ".." + std::to_string(max) + "; reset to " +
                 std::to_string(r.min));
        store.setInt(r.key, r.min);
    }
}

void countUp(eng::Prefs& store, std::string_view key) {
    int n = store.getInt(key);
    // Comparing before adding avoids signed overflow, which is undefined.
    store.setInt(key, n < kIntMax ? n + 1 : n);
}

} // namespace game
