#pragma once
// The exhibition runner: computer-against-computer matches played to the goal limit through
// the real scene, headless, each reported as one JSON line. It is the game's own soak test
// and its cheapest benchmark.

#include "platform/ads/ads.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct ExhibitionOptions {
    int matches = 1;
    std::uint64_t seed = 1;                // match i plays with seed + i
    int arena = 0;                         // "mapStatus_" for every match
    int weather = 0;                       // "weatherStatus_" for every match
    double maxGameSeconds = 1800;          // a match still running then is reported undecided
    eng::AdsMode ads = eng::AdsMode::None; // videos never wait: none, or ended at once
    /// Power-ups on or off for every match; none keeps the stored setting (on).
    std::optional<bool> powerUps;
    bool log = false; // echo each match's debug log on stderr (--log)
};

struct MatchRecord {
    std::uint64_t seed = 0;
    int arena = 0, weather = 0;
    bool decided = false;
    std::string winner; // "blue", "red" or "" when undecided
    int blueScore = 0, redScore = 0;
    double gameSeconds = 0;
    int goals = 0, outs = 0, kickOffs = 0, safetyRestarts = 0;
    bool backInMenu = false; // the result panel's menu button led back to the menu
    int powerUpsSpawned = 0, powerUpsTaken = 0;
};

MatchRecord playExhibitionMatch(std::uint64_t seed, const ExhibitionOptions& options);
std::string toJson(const MatchRecord& r);
std::string summaryJson(const std::vector<MatchRecord>& records);
/// Plays the matches, printing a line per match and a summary line; returns the exit code
/// (0 when every match was decided and led back to the menu).
int runExhibition(const ExhibitionOptions& options, std::ostream& out);

} // namespace game
