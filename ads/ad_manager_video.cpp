/*
 * Starts the ads service with the platform's game identifier and shows videos that report no
 * result. awake stores the identifier before startService hands it to initialize.
 */
#include "ads/ad_manager_video.h"

#include "match/pref_keys.h"
#include "platform/store/prefs.h"

namespace game {

void AdManager_Video::awake() {
    gameID = gameIds.forPlatform(app().platform());
    startService();
}

void AdManager_Video::startService() {
    eng::AdsService& ads = adsService(*this);
    if (ads.isSupported() && prefs().getInt(keys::adsFree) == 0) ads.initialize(gameID, testMode);
}

void AdManager_Video::startForPlayerRequest() {
    eng::AdsService& ads = adsService(*this);
    if (ads.isSupported()) ads.initialize(gameID, testMode);
}

void AdManager_Video::showUnrewarded(std::string_view placement) {
    eng::AdsService& ads = adsService(*this);
    // The placement has to be ready and have content to show; the null callback means no reward
    // follows.
    if (ads.isReady(placement) && ads.placementContentShowable(placement) &&
        prefs().getInt(keys::adsFree) == 0)
        ads.show(placement, nullptr);
}

} // namespace game
