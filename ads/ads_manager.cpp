#include "ads/ads_manager.h"

namespace game {

void adsManager::showIntAd() {
    log("showIntAd: no advert service");
}

void adsManager::requestIntAd() {
    log("requestIntAd: no advert service");
}

} // namespace game
