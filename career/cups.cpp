/*
 * Answers what a cup costs, pays and stands at, from one fixed table and the stored keys, which
 * are read here and not written. tournamentState folds the separate flags into a single state;
 * claimablePrize pairs that state with the cup cupOf finds, and tournamentCpuLevel takes its level
 * from the same lookup. A number outside the table gives no cup, hence no prize and no level.
 */
#include "career/cups.h"

#include "match/pref_keys.h"
#include "platform/store/prefs.h"

namespace game {

namespace {

constexpr eng::Color rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255,
            1};
}

// The order matters: cupOf takes position plus one as the cup's number, and the key that winning
// one cup stores is the key the next one needs.
const std::array<Cup, 3> kCups = {{
    {"AMATEUR CUP",
     100,
     25,
     100,
     250,
     {},
     keys::tournament1Completed,
     CpuLevel::Easy,
     rgb(206, 206, 206),
     rgb(186, 125, 18)},
    {"SENIOR CUP", 300, 60, 300, 600, keys::tournament1Completed, keys::tournament2Completed,
     CpuLevel::Normal, rgb(229, 44, 44), rgb(251, 251, 251)},
    {"ELITE CUP",
     800,
     200,
     800,
     1500,
     keys::tournament2Completed,
     {},
     CpuLevel::Hard,
     rgb(255, 206, 0),
     rgb(220, 255, 0)},
}};

} // namespace

const std::array<Cup, 3>& cups() {
    return kCups;
}

const Cup* cupOf(int whichTournament) {
    if (whichTournament < 1 || whichTournament > static_cast<int>(kCups.size())) return nullptr;
    return &kCups[static_cast<size_t>(whichTournament - 1)];
}

TournamentState tournamentState(const eng::Prefs& p) {
    using S = TournamentState;
    if (p.getInt(keys::isInTournament) != 1) return S::Idle;
    if (p.getInt(keys::countrySelected) != 1) return S::Entered;
    const bool playing = p.getInt(keys::isThisTournamentMatch) == 1;
    switch (p.getInt(keys::tournamentMatchStatus)) {
    case 1:
        // The won flag is tested before the playing flag, so a won semi-final reads as won even
        // while the match is still marked as being played. Without a win, no longer playing means
        // lost.
        if (p.getInt(keys::tournamentFirstMatchStatus) == 1) return S::SemiFinalWon;
        return playing ? S::SemiFinal : S::SemiFinalLost;
    case 2:
        if (p.getInt(keys::tournamentSecondMatchStatus) == 1) return S::Champion;
        return playing ? S::Final : S::RunnerUp;
    default:
        return S::Ready;
    }
}

std::string_view tournamentStateName(TournamentState state) {
    // Same order as TournamentState, whose value is the index.
    static constexpr std::string_view kNames[] = {"idle",       "entered",        "ready",
                                                  "semi-final", "semi-final won", "semi-final lost",
                                                  "final",      "champion",       "runner-up"};
    return kNames[static_cast<size_t>(state)];
}

int claimablePrize(const eng::Prefs& p) {
    const Cup* cup = cupOf(p.getInt(keys::whichTournament));
    if (!cup) return 0;
    switch (tournamentState(p)) {
    case TournamentState::SemiFinalLost:
        return cup->semiFinalLost;
    case TournamentState::RunnerUp:
        return cup->finalLost;
    case TournamentState::Champion:
        return cup->finalWon;
    default:
        return 0;
    }
}

std::optional<CpuLevel> tournamentCpuLevel(const eng::Prefs& p) {
    if (p.getInt(keys::isThisTournamentMatch) != 1) return std::nullopt;
    const Cup* cup = cupOf(p.getInt(keys::whichTournament));
    if (!cup) return std::nullopt;
    return cup->level;
}

} // namespace game
