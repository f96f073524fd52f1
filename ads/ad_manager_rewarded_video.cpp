#include "ads/ad_manager_rewarded_video.h"

#include "match/main_script.h"
#include "match/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/store/prefs.h"
#include "scene/contract.h"

#include <memory>

namespace game {

namespace {

constexpr double kBannerRetry = 0.25;

/// The result handler of one shown video. It answers only the first result the service
/// reports, and finds the handler on "MainObj" when the result comes, so that a video that
/// ends after the scene was rebuilt still pays into the rebuilt scene, once.
eng::ShowCallback resultOnce(eng::Engine& engine) {
    return [&engine, answered = std::make_shared<bool>(false)](eng::ShowResult result) {
        if (*answered) return engine.log().line("ads: a second result for one video, ignored");
        *answered = true;
        eng::GameObject* main = engine.scene().find(obj::kMainObj);
        auto* handler = main ? main->getComponent<AdManager_RewardedVideo>() : nullptr;
        if (!handler) return engine.log().line("ads: video result with no handler in the scene");
        handler->AdCallbackhandler(result);
    };
}

} // namespace

void AdManager_RewardedVideo::awake() {
    gameID = gameIds.forPlatform(app().platform());
}

void AdManager_RewardedVideo::start() {
    if (isBannerOpen) startRoutine("showBannerWhenReady", showBannerWhenReady());
}

eng::Routine AdManager_RewardedVideo::showBannerWhenReady() {
    eng::AdsService& ads = adsService(*this);
    while (!ads.isReady(Banner_ad)) co_await eng::waitSeconds(kBannerRetry);
    ads.setBannerPosition(eng::BannerPosition::TopCenter);
    if (prefs().getInt(keys::adsFree) == 0) ads.showBanner(Banner_ad);
}

void AdManager_RewardedVideo::hideBanner() {
    if (prefs().getInt(keys::adsFree) == 0) adsService(*this).hideBanner();
}

void AdManager_RewardedVideo::ShowRewardedAd(std::string_view zone) {
    eng::AdsService& ads = adsService(*this);
    if (ads.isReady(zone)) ads.show(zone, resultOnce(gameObject().scene().engine()));
    log("ehe");
}

void AdManager_RewardedVideo::AdCallbackhandler(eng::ShowResult result) {
    switch (result) {
    case eng::ShowResult::Failed:
        log("I swear this has never happened to me before");
        return;
    case eng::ShowResult::Skipped:
        log("Ad skipped. Son, I am dissapointed in you");
        return;
    case eng::ShowResult::Finished:
        log("Ad Finished. Rewarding player...");
        // The game is one scene, so the scene this video belongs to is always the active one.
        if (auto* m = gameObject().getComponent<MainScript>()) m->scclaimgold();
        return;
    }
}

} // namespace game
