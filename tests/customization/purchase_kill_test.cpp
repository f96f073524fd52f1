// A purchase is one store transaction: a child process plays the garage and buys a car again
// and again (each round locks it again and gives back its price, also in one transaction), and
// is killed at a random moment. Whenever it died, the store holds either the state before a
// purchase (the price in gold, the car locked and not equipped) or the state after it (no gold,
// the car unlocked in every slot and equipped), never a mixture.

#include "tests/customization/garage_fixture.h"
#include "tests/platform/store/killed_child.h"

#include <random>
#include <string>
#include <unistd.h>

using garagetest::GarageScene;
using garagetest::SlotId;
namespace keys = game::keys;

namespace {

constexpr int kItem = 1;

/// Puts the car back on sale: the price in gold, locked in every slot, the free car equipped.
void resetRound(GarageScene& s, int price) {
    eng::Prefs& p = s.prefs();
    eng::Prefs::Transaction round(p);
    p.setInt(keys::currentGold, price);
    p.setInt(keys::siraRedPivot, 0);
    for (auto& slot : s.c().slots) {
        p.setInt(keys::formalarLockStatus(slot.side, slot.kind, kItem), 1);
        slot.locked[kItem] = true;
    }
}

[[noreturn]] void buyForever(const std::string& path, int ackFd) {
    GarageScene s({}, path);
    if (!s.prefs().onDisk()) _exit(1);
    const int price = s.c().price(kItem);
    s.prefs().setInt(keys::siraRedPivot2, kItem);
    for (int round = 0;; ++round) {
        resetRound(s, price);
        if (write(ackFd, &round, sizeof round) != sizeof round) _exit(2);
        s.c().BuyFormredpivot();
    }
}

} // namespace

TEST(PurchaseKill, AKilledPurchaseLeavesAllOrNothing) {
    goldtest::TempStore store;
    const std::string path = store.file();
    std::mt19937 rng(5);
    int price = 0;
    {
        GarageScene s({}, path); // the first launch's seeding, before any child plays
        price = s.c().price(kItem);
    }
    ASSERT_GT(price, 0);
    for (int attempt = 0; attempt < 12; ++attempt) {
        SCOPED_TRACE(attempt);
        // Let it get going, then kill it anywhere in a round.
        const int until = 20 + static_cast<int>(rng() % 200);
        const auto settle = static_cast<useconds_t>(rng() % 300);
        const killtest::Killed k =
            killtest::killAfter(until, settle, [&](int ackFd) { buyForever(path, ackFd); });
        ASSERT_TRUE(k.bySignal) << "the child stopped early";
        ASSERT_GE(k.steps, until);

        GarageScene after({}, path);
        eng::Prefs& p = after.prefs();
        const int gold = p.getInt(keys::currentGold);
        const bool bought = gold == 0;
        EXPECT_TRUE(gold == 0 || gold == price) << gold;
        EXPECT_EQ(p.getInt(keys::siraRedPivot), bought ? kItem : 0);
        for (const char* side : {"Blue", "Red"})
            for (const char* kind : {"Pivot", "Guard"})
                EXPECT_EQ(p.getInt(keys::formalarLockStatus(side, kind, kItem)), bought ? 0 : 1)
                    << side << kind;
    }
}
