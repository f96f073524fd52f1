#include "career/wallet.h"

#include "match/pref_keys.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"

#include <algorithm>
#include <limits>
#include <string>

namespace game {

int Wallet::balance() const {
    return store_ ? std::max(0, store_->getInt(keys::currentGold)) : 0;
}

bool Wallet::credit(int amount) {
    if (!store_) return false;
    if (amount < 0) {
        log_->line("gold: refused a negative credit of " + std::to_string(amount));
        return false;
    }
    int before = balance();
    int room = std::numeric_limits<int>::max() - before;
    store(before + std::min(amount, room));
    log_->line("gold +" + std::to_string(amount) +
               (amount > room ? ": the balance stops at its limit" : ""));
    return true;
}

bool Wallet::debit(int price) {
    if (!store_) return false;
    int before = balance();
    if (price < 0 || price > before) {
        log_->line("gold: cannot pay " + std::to_string(price) + " from a balance of " +
                   std::to_string(before));
        return false;
    }
    store(before - price);
    log_->line("gold -" + std::to_string(price));
    return true;
}

eng::Routine Wallet::gainGoldAnim(int amounth) {
    credit(amounth);
    co_return;
}

void Wallet::store(int balance) {
    store_->setInt(keys::currentGold, balance);
}

} // namespace game
