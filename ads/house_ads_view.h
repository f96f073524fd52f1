#pragma once
// HouseAdsView: draws what the house-ads simulator has on screen with the game's own art: the
// banner strip at the top centre turning through the game's house ads, and the full-screen
// video with its countdown and the close button that appears after 5 s. While a video plays
// the back key closes it like the close button (once it shows) and reaches nothing below.
// During play the banner makes way for the pause button at the top centre.

#include "platform/core/script.h"

#include <string>
#include <vector>

namespace eng {
class HouseAds;
class Label;
class UiSprite;
} // namespace eng

namespace game {

class MainScript;

class HouseAdsView : public eng::Script {
  public:
    /// One house ad: a picture of the game and its line.
    struct HouseAd {
        std::string sprite;
        std::string text;
        eng::Vec2 size; // the picture's size in the banner or the video
    };
    // Scene data.
    std::vector<HouseAd> bannerAds, videoScenes;
    eng::Ref<eng::GameObject> banner, video, closeButton;
    eng::Ref<eng::UiSprite> bannerPicture, videoPicture;
    eng::Ref<eng::Label> bannerText, videoText, videoCountdown;
    double bannerTurn = 4; // real seconds each banner ad stays
    eng::Ref<MainScript> main;

  protected:
    void awake() override;
    void lateUpdate() override;

  private:
    bool playing() const;
    void drawBanner(const eng::HouseAds& ads);
    void drawVideo(const eng::HouseAds& ads);
    eng::HouseAds* simulator() const;
};

} // namespace game
