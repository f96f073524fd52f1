#pragma once
// AdManager_Video on "MainObj": starts the ads service when the object is created (unless
// "adsFree" is set), and shows the "video" and "interstitial" placements without a result.

#include "ads/ad_placements.h"
#include "platform/core/script.h"

#include <string>
#include <string_view>

namespace game {

class AdManager_Video : public eng::Script, public AdPlacements {
  public:
    std::string gameID;
    AdGameIds gameIds; // scene data
    bool testMode = false;

    /// Starts the service again, by the same rule as at start-up.
    void requestNewAd() { startService(); }
    /// A video the player asks for is offered even with "adsFree" set: the service is started
    /// for it if it was not.
    void startForPlayerRequest();
    void ShowVideoAd() { showUnrewarded(Video_ad); }
    void ShowInterstitialAd() { showUnrewarded(Interstitial_ad); }

  protected:
    void awake() override;

  private:
    void startService();
    void showUnrewarded(std::string_view placement);
};

} // namespace game
