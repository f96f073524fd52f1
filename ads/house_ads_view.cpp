/*
 * Mirrors the state of the house-ads simulator on screen once per frame. lateUpdate asks the
 * service what is up, switches the banner and the video on or off, and lets drawBanner and
 * drawVideo fill the visible one from the service's clocks. The close button and the back key just
 * call closeVideo, and the next lateUpdate shows the outcome.
 */
#include "ads/house_ads_view.h"

#include "ads/ad_placements.h"
#include "match/main_script.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"

#include <cmath>
#include <string>

namespace game {

namespace {

/// The entry shown at time t when each stays for `each` seconds.
const HouseAdsView::HouseAd* turning(const std::vector<HouseAdsView::HouseAd>& list, double t,
                                     double each) {
    // An empty list would make the modulo below divide by zero.
    if (list.empty() || each <= 0) return nullptr;
    // With four ads of 4 s each, t = 18 gives 4.5, cut to 4, and 4 % 4 = 0: the first ad again.
    return &list[static_cast<size_t>(t / each) % list.size()];
}

void show(const eng::Ref<eng::GameObject>& o, bool shown) {
    if (o && o->activeSelf() != shown) o->setActive(shown);
}

} // namespace

eng::HouseAds* HouseAdsView::simulator() const {
    // Null when the engine runs another kind of ads service; the callers check for it.
    return dynamic_cast<eng::HouseAds*>(&adsService(*this));
}

void HouseAdsView::awake() {
    ui().registerHandler(
        std::string(handler::kHouseVideoClose),
        [this] {
            if (eng::HouseAds* ads = simulator()) ads->closeVideo();
        },
        *this);
    main = findScript<MainScript>(obj::kMainObj);
    if (!main) return;
    main->backKeys().add({backkey::kHouseVideo,
                          [this] {
                              eng::HouseAds* ads = simulator();
                              return ads && ads->videoPlaying();
                          },
                          [this] {
                              if (eng::HouseAds* ads = simulator()) ads->closeVideo();
                          }},
                         *this);
}

bool HouseAdsView::playing() const {
    const bool inMatch =
        main && (main->_1player || main->_2players || main->_penaltymode || main->_cpuvscpumode);
    // A finished match can still have its mode flag set, so gameEndFlag is what brings the banner
    // back.
    return inMatch && !main->gameEndFlag;
}

void HouseAdsView::lateUpdate() {
    eng::HouseAds* ads = simulator();
    show(banner, ads && ads->bannerShown() && !ads->videoPlaying() && !playing());
    show(video, ads && ads->videoPlaying());
    if (!ads) return;
    if (banner && banner->activeSelf()) drawBanner(*ads);
    if (video && video->activeSelf()) drawVideo(*ads);
}

void HouseAdsView::drawBanner(const eng::HouseAds& ads) {
    // The strip stands at the top or the bottom centre, as the service was told.
    const float y = std::abs(banner->localPosition().y);
    // Taking the absolute value first keeps the strip from swapping sides every frame: 316 becomes
    // -316 at the bottom, and the next frame starts from 316 again.
    const bool top = ads.bannerPosition() == eng::BannerPosition::TopCenter;
    banner->setLocalPosition({0, top ? y : -y, 0});
    const HouseAd* ad = turning(bannerAds, ads.bannerTime(), bannerTurn);
    if (!ad) return;
    if (bannerPicture) {
        bannerPicture->sprite = ad->sprite;
        bannerPicture->size = ad->size;
    }
    if (bannerText) bannerText->text = ad->text;
}

void HouseAdsView::drawVideo(const eng::HouseAds& ads) {
    // The max keeps an empty scene list from dividing by zero.
    const double each = eng::HouseAds::kVideoLength / std::max<size_t>(1, videoScenes.size());
    if (const HouseAd* scene = turning(videoScenes, ads.videoElapsed(), each)) {
        if (videoPicture) {
            videoPicture->sprite = scene->sprite;
            videoPicture->size = scene->size;
        }
        if (videoText) videoText->text = scene->text;
    }
    // Rounded up, so 4.2 s left reads 5, and 0 appears only when no time remains.
    const int left = static_cast<int>(std::ceil(ads.videoRemaining()));
    if (videoCountdown)
        videoCountdown->text = ads.videoClosable()
                                   ? "VIDEO ENDS IN " + std::to_string(left)
                                   : "VIDEO ENDS IN " + std::to_string(left) + "   CLOSE IN " +
                                         std::to_string(static_cast<int>(std::ceil(
                                             eng::HouseAds::kClosableAfter - ads.videoElapsed())));
    show(closeButton, ads.videoClosable());
}

} // namespace game
