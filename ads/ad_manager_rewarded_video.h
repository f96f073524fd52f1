#pragma once
// AdManager_RewardedVideo on "MainObj": the banner at the top centre and the video with its
// result. A video watched to its end pays through the controller's scclaimgold, whether it was
// shown after a match or asked for from a gold panel.

#include "ads/ad_placements.h"
#include "platform/core/script.h"

#include <string>
#include <string_view>

namespace game {

class AdManager_RewardedVideo : public eng::Script, public AdPlacements {
  public:
    std::string gameID;
    AdGameIds gameIds; // scene data
    bool testMode = false;
    bool isBannerOpen = false; // scene data: show the banner at start-up

    /// Shows a video of the placement ("" is the service's default one) if it is ready.
    void ShowRewardedAd(std::string_view zone);
    /// The video's result, once per shown video.
    void AdCallbackhandler(eng::ShowResult result);
    /// Hides the banner unless "adsFree" is set.
    void hideBanner();

  protected:
    void awake() override;
    void start() override;

  private:
    eng::Routine showBannerWhenReady();
};

} // namespace game
