#pragma once
// The exhibition runner: matches played to the goal limit through the real scene, headless,
// each reported as one JSON line. It is the game's own soak test and the benchmark of the
// computer driver: computer against computer, or a one-player match in which the Red car is
// left idle, driven by a scripted chaser or by the computer too.

#include "vehicles/cpu_level.h"

#include "platform/ads/ads.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace game {

enum class ExhibitionMode { CpuVsCpu, OnePlayer };
/// Who drives Red: the computer, nobody (a person who never touches the controls) or the
/// scripted average person of match/exhibition_chaser.h.
enum class RedDriver { Cpu, Idle, Chaser };

struct ExhibitionOptions {
    int matches = 1;
    std::uint64_t seed = 1; // match i plays with seed + i
    int arena = 0;          // "mapStatus_" for every match
    int weather = 0;        // "weatherStatus_" for every match
    ExhibitionMode mode = ExhibitionMode::CpuVsCpu;
    CpuLevel level = CpuLevel::Normal;
    int blueCar = -1, redCar = -1; // garage model index; -1: as the game picks
    RedDriver redDriver = RedDriver::Cpu;
    double maxGameSeconds = 1800;          // a match still running then is reported undecided
    eng::AdsMode ads = eng::AdsMode::None; // videos never wait: none, or ended at once
    /// Power-ups on or off for every match; none keeps the stored setting (on).
    std::optional<bool> powerUps;
    bool log = false; // echo each match's debug log on stderr (--log)
    /// Told the match's engine as its play begins (true) and ends (false), after the build
    /// and the kick-off's start: how a benchmark watches the played frames.
    std::function<void(eng::Engine&, bool playing)> watchPlay;
};

struct MatchRecord {
    std::uint64_t seed = 0;
    int arena = 0, weather = 0;
    ExhibitionMode mode = ExhibitionMode::CpuVsCpu;
    CpuLevel level = CpuLevel::Normal;
    RedDriver redDriver = RedDriver::Cpu;
    int blueCar = 0, redCar = 0;
    bool decided = false;
    std::string winner; // "blue", "red" or "" when undecided
    int blueScore = 0, redScore = 0;
    double gameSeconds = 0;
    int goals = 0, outs = 0, kickOffs = 0, safetyRestarts = 0, carRecoveries = 0;
    int ownGoals = 0;                   // last touched by the side that conceded
    int kickoffGoals = 0;               // within kKickoffGoalSeconds of a kick-off's release
    double upsideDownShare[2] = {0, 0}; // Blue, Red: of live time turned over past 100 degrees
    /// Seconds a driven car stood on one spot out of play (turned over, or against an end wall
    /// or in a goal, the ball out of its reach).
    double longestCarStall = 0;
    bool backInMenu = false; // the result panel's menu button led back to the menu
    int powerUpsSpawned = 0, powerUpsTaken = 0;
};

inline constexpr double kKickoffGoalSeconds = 6.5;

/// What is wrong with the options for this build (a car number out of range), or "".
std::string checkExhibitionOptions(const ExhibitionOptions& options);
MatchRecord playExhibitionMatch(std::uint64_t seed, const ExhibitionOptions& options);
std::string toJson(const MatchRecord& r);
std::string summaryJson(const std::vector<MatchRecord>& records);
/// Plays the matches, printing a line per match and a summary line; returns the exit code
/// (0 when every match was decided and led back to the menu, 2 for unusable options, said on
/// err).
int runExhibition(const ExhibitionOptions& options, std::ostream& out, std::ostream& err);

} // namespace game
