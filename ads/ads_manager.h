#pragma once
// adsManager on "PluginDeposu": the interstitial advert placement. The game asks it to load an
// advert when a match starts or is replayed, and to show one after a match; the placement
// decides by itself whether one is shown. No advert service is wired in yet, so both requests
// are only logged; tests put a recording stand-in in its place.

#include "platform/core/script.h"

namespace game {

class adsManager : public eng::Script {
  public:
    /// The after-match advert, shown when the placement's rule allows it.
    virtual void showIntAd();
    /// Loads an interstitial advert for later.
    virtual void requestIntAd();
};

} // namespace game
