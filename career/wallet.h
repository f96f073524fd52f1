#pragma once
// Wallet: the game's one currency, gold, kept under "currentGold_" in the preference store.
// Every gold move goes through it: a credit adds its amount, a debit first checks that the
// balance covers the price. The balance never goes below 0 and never past the range of an int.
// The match controller holds the wallet; the gold panels, the coin animations and the video
// reward come to it with the screens that show them.

#include "platform/core/routine.h"

namespace eng {
class Log;
class Prefs;
} // namespace eng

namespace game {

class Wallet {
  public:
    /// Without a store the wallet holds nothing and refuses every move (a controller that has
    /// not woken yet).
    Wallet() = default;
    Wallet(eng::Prefs& store, eng::Log& log) : store_(&store), log_(&log) {}

    /// The stored balance; a negative stored value (a damaged store) reads as 0.
    int balance() const;
    /// Adds the amount; a balance that would pass the largest int stops there. A negative
    /// amount is refused: false, and nothing changes.
    bool credit(int amount);
    /// Takes the price if the balance covers it; otherwise (or for a negative price) false,
    /// and nothing changes.
    bool debit(int price);

    /// Timed routine: the coin animation of a won match. Until the end-of-match coins are
    /// built the amount is credited at once.
    eng::Routine gainGoldAnim(int amounth);

  private:
    void store(int balance);

    eng::Prefs* store_ = nullptr;
    eng::Log* log_ = nullptr;
};

} // namespace game
