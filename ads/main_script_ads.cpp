// The match controller's advert operations: the after-match video, the gold panels' video
// button and the reward of a finished video.

#include "ads/ad_manager_rewarded_video.h"
#include "ads/ad_manager_video.h"
#include "match/main_script.h"

namespace game {

namespace {
constexpr int kVideoRewardGold = 120;
} // namespace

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

void MainScript::scclaimgold() {
    wallet_.credit(kVideoRewardGold);
}

} // namespace game
