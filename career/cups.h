#pragma once
// The three cups: what each costs, what it pays, what opens it and what winning it opens, the
// computer level its matches are played at, and its colours; and the state of a tournament as
// the stored keys tell it.

#include "platform/core/math.h"
#include "vehicles/cpu_level.h"

#include <array>
#include <optional>
#include <string_view>

namespace eng {
class Prefs;
}

namespace game {

struct Cup {
    std::string_view name;
    int fee;
    int semiFinalLost, finalLost, finalWon; // the three prizes
    /// The key that must hold 1 before the cup can be entered; empty for the first cup.
    std::string_view needs;
    /// The key winning it stores (it opens the next cup for good); empty for the last.
    std::string_view wins;
    /// Each cup is a step up against a harder computer.
    CpuLevel level;
    eng::Color chooserTint, trophyTint;
};

/// Cup 1 (amateur), 2 (senior) and 3, as "whichTournament" numbers them from 1.
const std::array<Cup, 3>& cups();
/// The cup of a "whichTournament" value; none for anything but 1, 2 or 3.
const Cup* cupOf(int whichTournament);

/// Where a tournament stands, read from the stored keys.
enum class TournamentState {
    Idle,
    Entered,       // the fee is paid, no country yet
    Ready,         // the semi-final can be started
    SemiFinal,     // being played
    SemiFinalWon,  // the final can be started
    SemiFinalLost, // the consolation prize can be claimed
    Final,         // being played
    Champion,
    RunnerUp,
};
TournamentState tournamentState(const eng::Prefs& prefs);
std::string_view tournamentStateName(TournamentState state);
/// What a claim pays now: the prize of a finished tournament, else 0.
int claimablePrize(const eng::Prefs& prefs);

/// The computer's level while a tournament match is set up or played: its cup's. None outside
/// tournament matches.
std::optional<CpuLevel> tournamentCpuLevel(const eng::Prefs& prefs);

} // namespace game
