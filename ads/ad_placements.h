#pragma once
// What the two advert scripts on "MainObj" share: the placement names passed to the ads
// service as they stand, the game's identifiers with the service (one per platform, 7 digits,
// settings of the scene), and the way to the engine's ads service.

#include "match/back_key_router.h"
#include "platform/ads/ads.h"
#include "platform/core/app.h"

#include <string>

namespace eng {
class Component;
}

namespace game {

struct AdPlacements {
    std::string Video_ad = "video";
    std::string RewardedVideo_ad = "rewardedVideo";
    std::string Banner_ad = "banner";
    std::string Interstitial_ad = "interstitial";
};

/// The game's identifiers with the ads service; the iPhone one on iPhones, the Android one
/// everywhere else.
struct AdGameIds {
    std::string android;
    std::string iphone;
    const std::string& forPlatform(eng::Platform platform) const {
        return platform == eng::Platform::IPhone ? iphone : android;
    }
};

/// The back-key rows of the advertising surfaces, before every other screen: a video covers
/// everything, the cross-promotion panel covers the menu.
namespace backkey {
inline constexpr int kHouseVideo = kFirstRegistration - 60;
inline constexpr int kCrossPromotion = kFirstRegistration - 30;
} // namespace backkey

/// The engine's ads service, seen from a component of the scene.
eng::AdsService& adsService(const eng::Component& from);

} // namespace game
