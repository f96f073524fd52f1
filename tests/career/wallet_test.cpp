/*
 * Checks the rules for moving gold in and out of a stored balance. A table of cases gives a
 * starting value, one credit or debit, whether it should go through and the balance afterwards.
 * Each case gets its own store and wallet, and the result is read both through the wallet and
 * straight from the store, as the two differ for a damaged balance. A wallet with no store behind
 * it is tried separately.
 */
#include "career/wallet.h"
#include "match/pref_keys.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using game::Wallet;
namespace keys = game::keys;

namespace {

constexpr int kMax = std::numeric_limits<int>::max();

struct Purse {
    // The order of these members matters: the store is built on the log, and the wallet on both.
    eng::Log log;
    eng::Prefs store{log, ""};
    Wallet wallet{store, log};
    /// Starts from a stored balance; none leaves the key missing, as on a fresh install.
    explicit Purse(std::optional<int> stored) {
        if (stored) store.setInt(keys::currentGold, *stored);
    }
};

} // namespace

TEST(Wallet, MovesLandWhenTheyFitAndChangeNothingWhenRefused) {
    enum Move { Credit, Debit };
    struct Case {
        const char* what;
        std::optional<int> stored;
        Move move;
        int amount;
        bool done;
        int after;
    } cases[] = {
        {"first credit", std::nullopt, Credit, 50, true, 50},
        {"credit", 150, Credit, 25, true, 175},
        {"debit covered", 300, Debit, 100, true, 200},
        {"debit of the whole balance", 800, Debit, 800, true, 0},
        {"debit not covered", 99, Debit, 100, false, 99},
        {"debit from nothing", std::nullopt, Debit, 1, false, 0},
        {"negative credit", 10, Credit, -5, false, 10},
        {"negative debit", 10, Debit, -5, false, 10},
        {"credit up to the limit", kMax - 50, Credit, 50, true, kMax},
        {"credit past the limit", kMax - 10, Credit, 50, true, kMax},
        {"damaged balance reads 0", -40, Credit, 30, true, 30},
        {"damaged balance pays nothing", -40, Debit, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Purse p(c.stored);
        // A credit past the limit still counts as done: kMax - 10 plus 50 stops at kMax instead of
        // overflowing.
        bool done = c.move == Credit ? p.wallet.credit(c.amount) : p.wallet.debit(c.amount);
        EXPECT_EQ(done, c.done);
        EXPECT_EQ(p.wallet.balance(), c.after);
        // A refused move leaves the stored value as it was, damaged or not.
        EXPECT_EQ(p.store.getInt(keys::currentGold), c.done ? c.after : c.stored.value_or(0));
    }
}

TEST(Wallet, WithoutAStoreEveryMoveIsRefused) {
    Wallet none;
    EXPECT_FALSE(none.credit(10));
    // Even a debit of 0, which any balance could cover, is refused without a store.
    EXPECT_FALSE(none.debit(0));
    EXPECT_EQ(none.balance(), 0);
}
