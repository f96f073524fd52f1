#pragma once
// The built-in soak: the real game scene, headless, under random input. Every frame it may tap
// any button a player could press at that moment (found through the UI, so every screen is in
// its reach as it lands), storm the keys and pads, or mash up to a hundred presses a second;
// after every frame it checks what must always hold. It stops at the first fault and says
// which seed and frame reproduce it.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <set>
#include <string>

namespace app {

struct SoakOptions {
    double minutes = 1;     // game minutes to play, summed over every launch
    std::uint64_t seed = 1; // the whole run follows from it
    bool log = false;       // echo the game's debug log on stderr (--log)
};

struct SoakReport {
    double gameMinutes = 0;
    std::uint64_t frames = 0;
    long long presses = 0, taps = 0;
    int launches = 0, matchesStarted = 0, matchesDecided = 0, quits = 0, backProbes = 0;
    /// Tournaments entered and finished (claimed), per cup, and tournament matches started.
    std::array<int, 3> cupsEntered{}, cupsClaimed{};
    int tournamentMatches = 0;
    std::set<std::string> screens; // panels seen on screen
    /// Empty when every check held; otherwise the first fault and where it happened.
    std::string fault;
    std::uint64_t faultFrame = 0;
};

SoakReport runSoak(const SoakOptions& options);
std::string toJson(const SoakReport& report, std::uint64_t seed);
/// Plays the soak and prints its summary line; returns 1 on a fault, 0 otherwise.
int runSoak(const SoakOptions& options, std::ostream& out);

} // namespace app
