#pragma once
// adsManager on "PluginDeposu": the rule that decides when the after-match video is shown. A
// goal that ends a match raises "playedGameCount" and leaving an unfinished match raises
// "turnedMenuCount" just before showIntAd runs, which resets both; so a video is attempted
// after every decided match and every abandoned one, and never twice for one match. With
// "adsFree" set no after-match video is shown (the player's own request from a gold panel goes
// another way and is still offered).

#include "platform/core/script.h"

namespace game {

class MainScript;

class adsManager : public eng::Script {
  public:
    eng::Ref<MainScript> ms;

    /// The after-match video rule.
    virtual void showIntAd();
    /// At match start and rematch: asks the controller to prepare a video.
    virtual void requestIntAd();

  protected:
    void awake() override;
};

} // namespace game
