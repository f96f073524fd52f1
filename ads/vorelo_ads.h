#pragma once
// vorelo_ads: the cross-promotion panel for the studio's other app. It fades in before the
// first frame wherever the game shows ads; its install button opens the app's store page (a
// setting of the scene) through the app's https-only opener, and its close button fades it out.
// It belongs to the menu: a match that starts closes it.

#include "platform/core/script.h"

#include <string>

namespace game {

class MainScript;

class vorelo_ads : public eng::Script {
  public:
    eng::Ref<eng::GameObject> AdsUnitInGamePanel; // scene data
    std::string adsStoreURL;
    /// Scene data: the store page of the promoted app.
    std::string promotedAppStorePage;

    void reklamAc();
    void reklamKapa();
    void linkOpeningOnStore();
    bool isOpen() const { return open_; }

  protected:
    void awake() override;
    void start() override;
    void update() override;

  private:
    eng::Routine panelDeaktif();
    eng::Ref<MainScript> main_;
    bool open_ = false;
};

} // namespace game
