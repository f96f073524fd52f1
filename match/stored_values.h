#pragma once
// Stored values the game counts on being in range. A store edited by hand or damaged may hold
// an arena 99 or a gold balance of -1: at start-up each such value is put back to its default
// in the store, with a debug line, before anything reads it. Counters count up through
// countUp, which stops at the largest int.

#include <string_view>

namespace eng {
class Log;
class Prefs;
} // namespace eng

namespace game {

/// Puts every out-of-range stored value back to its default; carCount bounds the chosen cars.
void repairStoredValues(eng::Prefs& store, eng::Log& log, int carCount);
/// Adds one to a stored counter; a counter at the largest int stays there.
void countUp(eng::Prefs& store, std::string_view key);

} // namespace game
