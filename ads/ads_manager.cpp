/*
 * Decides after a match whether the controller is asked for a video, going by two stored counters.
 */
#include "ads/ads_manager.h"

#include "match/main_script.h"
#include "match/pref_keys.h"
#include "platform/store/prefs.h"
#include "scene/contract.h"

namespace game {

void adsManager::awake() {
    ms = findScript<MainScript>(obj::kMainObj);
}

void adsManager::showIntAd() {
    eng::Prefs& store = prefs();
    if (store.getInt(keys::playedGameCount) != 1 && store.getInt(keys::turnedMenuCount) != 1)
        return;
    if (store.getInt(keys::adsFree) != 0)
        log("adsFree: no after-match video");
    else if (ms)
        ms->admVidShow();
    // Both counters go back to 0 even when no video was shown, so one match cannot trigger a
    // second attempt.
    store.setInt(keys::playedGameCount, 0);
    store.setInt(keys::turnedMenuCount, 0);
}

void adsManager::requestIntAd() {
    if (ms) ms->admVidRequest();
}

} // namespace game
