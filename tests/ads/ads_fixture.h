#pragma once
// The game's scene with the house-ads simulator switched to a scripted mode (or to a person
// watching), and the ways into the advert scripts.

#include "ads/ad_manager_video.h"
#include "match/pref_keys.h"
#include "platform/ads/ads.h"
#include "tests/match/play_fixture.h"

namespace adstest {

inline eng::HouseAds& houseAds(eng::Engine& e) {
    return dynamic_cast<eng::HouseAds&>(e.ads());
}

/// The scene starts with no ads; this switches the simulator and starts the service again, as
/// the game's requestNewAd does.
inline void switchAds(matchtest::MatchScene& s, eng::AdsMode mode) {
    houseAds(s.e).setMode(mode);
    s.find("MainObj")->getComponent<game::AdManager_Video>()->requestNewAd();
}

inline int gold(matchtest::MatchScene& s) {
    return s.e.prefs().getInt(game::keys::currentGold);
}

} // namespace adstest
