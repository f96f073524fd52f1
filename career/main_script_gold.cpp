// MainScript: the gold wallet. The coin animations come with the gold panels; until then a
// reward is paid at once.

#include "match/main_script.h"

#include "match/pref_keys.h"
#include "platform/store/prefs.h"

#include <string>

namespace game {

eng::Routine MainScript::gainGoldAnim(int amounth) {
    prefs().setInt(keys::currentGold, prefs().getInt(keys::currentGold) + amounth);
    log("gold +" + std::to_string(amounth));
    co_return;
}

} // namespace game
