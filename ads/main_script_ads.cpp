// The match controller's advert operations: the after-match video, the gold panels' video
// button (a finished video pays through the wallet's scclaimgold).

#include "ads/ad_manager_rewarded_video.h"
#include "ads/ad_manager_video.h"
#include "match/main_script.h"

namespace game {

void MainScript::admVidRequest() {
    startRoutine("requestVideoAds", requestVideoAds());
}

eng::Routine MainScript::requestVideoAds() {
    co_await eng::nextFrame();
}

void MainScript::video_reklam_izle() {
    if (auto* service = gameObject().getComponent<AdManager_Video>())
        service->startForPlayerRequest();
    if (auto* ads = gameObject().getComponent<AdManager_RewardedVideo>()) ads->ShowRewardedAd("");
}

} // namespace game
