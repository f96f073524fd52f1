// The tournaments' money against a killed game: a child process enters cup 1 and claims its
// consolation prize over and over on a preference file and is killed at random moments. Each
// launch after a kill finds the fee and the entry together or neither, and the prize and the
// tournament's end together or neither.

#include "match/pref_keys.h"
#include "tests/career/gold_fixture.h"
#include "tests/platform/store/killed_child.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace keys = game::keys;

namespace {

constexpr std::string_view kStart = "testStartingGold";
constexpr int kFee = 100, kPrize = 25;

/// Enters and claims until killed, telling the parent after each step.
[[noreturn]] void enterAndClaimForever(const std::string& path, int ackFd) {
    goldtest::GoldScene s(eng::Platform::Android, path);
    eng::Prefs& p = s.e.prefs();
    if (!p.hasKey(kStart)) {
        eng::Prefs::Transaction setup(p);
        p.setInt(keys::currentGold, 10000000);
        p.setInt(kStart, 10000000);
    }
    game::MainScript& m = s.m();
    for (int i = 0;; ++i) {
        if (p.getInt(keys::isInTournament) == 0) m.tournament_1();
        // The semi-final lost, as a left match leaves it.
        p.setInt(keys::countrySelected, 1);
        p.setInt(keys::tournamentMatchStatus, 1);
        m.canClaimGold = true;
        m.getRewardClaimTournament();
        s.e.advanceFrames(1);
        if (write(ackFd, &i, sizeof i) != sizeof i) _exit(2);
    }
}

} // namespace

TEST(TournamentMoney, AKillNeverSplitsAFeeFromItsEntryNorAPrizeFromItsEnd) {
    goldtest::TempStore dir;
    const std::string path = dir.file();
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        const killtest::Killed k =
            killtest::killAfter(5 + round * 7, static_cast<useconds_t>(round * 173 % 900),
                                [&](int ackFd) { enterAndClaimForever(path, ackFd); });
        ASSERT_TRUE(k.bySignal) << "the child stopped early";

        eng::Log log;
        eng::Prefs p(log, path);
        const int in = p.getInt(keys::isInTournament);
        const int spent = p.getInt(kStart) - p.getInt(keys::currentGold) - in * kFee;
        EXPECT_GT(p.getInt(kStart), 0);
        EXPECT_EQ(spent % (kFee - kPrize), 0)
            << "gold " << p.getInt(keys::currentGold) << " with is_in_tournament " << in;
        EXPECT_EQ(p.getInt(keys::whichTournament), in);
    }
}
