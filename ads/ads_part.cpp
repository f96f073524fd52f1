// The advertising parts: the service start-up and the video handling on "MainObj", the house
// ads drawn over the whole screen (banner strip, video overlay) and the cross-promotion panel.

#include "ads/ads_parts.h"

#include "ads/ad_manager_rewarded_video.h"
#include "ads/ad_manager_video.h"
#include "ads/house_ads_view.h"
#include "ads/vorelo_ads.h"
#include "platform/core/scene.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"
#include "scene/ui_parts.h"

#include <array>
#include <string>

namespace game {

namespace {

// Settings: the game's identifiers with the ads service and the promoted app's store page.
const AdGameIds kGameIds{"4217390", "4217391"};
constexpr std::string_view kPromotedAppStorePage = "https://store.axleball.example/more-games";

// The banner strip at the top centre, between the two side names.
constexpr eng::Vec2 kBannerPosition{0, 316};
constexpr eng::Vec2 kBannerSize{460, 76};
// An alpha of 0.92 lets a little of the scene through the strip, while the video's colour below is
// opaque.
const eng::Color kBannerColor{0.04f, 0.16f, 0.43f, 0.92f};
const eng::Color kVideoColor{0.02f, 0.05f, 0.14f, 1};
const eng::Color kShadeColor{0, 0, 0, 0.65f};
const eng::Color kCardColor{0.1f, 0.31f, 0.82f, 1};

// The house ads: the game's modes, the garage and the cups, in the game's own pictures.
const std::vector<HouseAdsView::HouseAd> kBannerAds = {
    {"car_body_red_0", "PLAY A FRIEND ON ONE SCREEN", {96, 48}},
    {"car_body_blue_2", "NEW CARS IN THE GARAGE", {96, 48}},
    {"house_cup", "WIN THE THREE CUPS", {54, 60}},
    {"ball", "ENDLESS MODE: 500 GOALS", {60, 60}},
};
// HouseAdsView::drawVideo splits the video's length evenly over these entries, so with five each
// is up for a fifth of it, and one more would shorten the rest.
const std::vector<HouseAdsView::HouseAd> kVideoScenes = {
    {"arena2_scenery", "SIX ARENAS", {760, 380}},
    {"car_body_red_1", "DRIVE, JUMP AND FLIP", {640, 320}},
    {"car_body_blue_3", "NEW CARS IN THE GARAGE", {640, 320}},
    {"house_cup", "WIN THE THREE CUPS", {300, 330}},
    {"ball", "PLAY A FRIEND ON ONE SCREEN", {340, 340}},
};

// Makes the coloured box that the strip, the video screen, the shade and the card are built on.
// Positions are local to the parent, so the children's offsets below are measured from the box.
eng::Panel& boxPanel(eng::GameObject& parent, std::string_view name, eng::Vec2 position,
                     eng::Vec2 size, eng::Color color) {
    auto& panel = addPanel(parent, name, 1);
    panel.gameObject().setLocalPosition({position, 0});
    panel.size = size;
    panel.showBackground = true;
    panel.color = color;
    return panel;
}

eng::Label& textAt(eng::GameObject& parent, std::string_view name, std::string_view text,
                   eng::Vec2 position, float size, float width,
                   eng::TextAlign align = eng::TextAlign::Center) {
    eng::Label& label = addLabel(parent, name, text, position, size, width);
    label.alignment = align;
    return label;
}

// Builds the strip and hands its parts to the view, which changes the picture, its size and the
// line as the ads turn. The first ad's values fill the widgets until drawBanner first runs.
void buildBanner(eng::GameObject& root, HouseAdsView& view) {
    auto& strip =
        boxPanel(root, "HouseBanner", kBannerPosition, kBannerSize, kBannerColor).gameObject();
    auto& picture =
        addUiSprite(strip, "bannerPicture", kBannerAds[0].sprite, {-175, 0}, kBannerAds[0].size);
    textAt(strip, "bannerFrom", "AXLE BALL", {40, 18}, 18, 360);
    view.bannerText = &textAt(strip, "bannerText", kBannerAds[0].text, {40, -10}, 20, 360);
    view.bannerPicture = picture.getComponent<eng::UiSprite>();
    view.banner = &strip;
    view.bannerAds = kBannerAds;
    // Starts hidden; HouseAdsView::lateUpdate switches it on once the service has a banner to
    // show.
    strip.setActive(false);
}

void buildVideo(eng::GameObject& root, HouseAdsView& view) {
    auto& screen = boxPanel(root, "HouseVideo", {0, 0}, {eng::Canvas::kWidth, eng::Canvas::kHeight},
                            kVideoColor);
    screen.raycastTarget = true; // nothing under the video takes a press
    auto& o = screen.gameObject();
    auto& picture =
        addUiSprite(o, "videoPicture", kVideoScenes[0].sprite, {0, 20}, kVideoScenes[0].size);
    view.videoPicture = picture.getComponent<eng::UiSprite>();
    view.videoText = &textAt(o, "videoText", kVideoScenes[0].text, {0, -240}, 48, 1000);
    textAt(o, "videoFrom", "AXLE BALL  -  A VIDEO OF THIS GAME", {-300, 320}, 24, 640,
           eng::TextAlign::Left);
    // Left empty here, since drawVideo writes the remaining seconds on each frame the video is up.
    view.videoCountdown = &textAt(o, "videoCountdown", "", {0, 270}, 30, 900);
    // The handler name ties the button to the view: HouseAdsView::awake registers the same name
    // and closes the video from it.
    const std::array<TextButtonDesc, 1> close = {
        {{obj::kHouseVideoCloseButton, {470, 300}, "CLOSE", handler::kHouseVideoClose}}};
    addTextButtons(o, close);
    // Can be looked up only after addTextButtons has made it; the view keeps it to hide the button
    // until the video may be closed.
    view.closeButton = o.findChild(obj::kHouseVideoCloseButton);
    view.videoScenes = kVideoScenes;
    view.video = &o;
    o.setActive(false);
}

void buildCrossPromotion(eng::Scene& scene, eng::GameObject& canvas) {
    // The panel itself only fades; its shade over the menu and the card are its children.
    auto& panel = addPanel(canvas, "AdsUnitInGamePanel", 0);
    auto& shade = boxPanel(panel.gameObject(), "promotionShade", {0, 0},
                           {eng::Canvas::kWidth, eng::Canvas::kHeight}, kShadeColor);
    shade.raycastTarget = true; // the menu under it takes no press
    auto& card =
        boxPanel(panel.gameObject(), "promotionCard", {0, 0}, {720, 460}, kCardColor).gameObject();
    textAt(card, "promotionTitle", "MORE FROM THE MAKERS OF AXLE BALL", {0, 180}, 32, 680);
    addUiSprite(card, "promotionPicture", "ball", {-200, 30}, {180, 180});
    addUiSprite(card, "promotionCup", "house_cup", {200, 30}, {160, 176});
    textAt(card, "promotionText", "OUR NEXT GAME IS ON THE STORE", {0, -100}, 28, 680);
    // vorelo_ads::awake registers both handler names; INSTALL opens the store page and then closes
    // the panel as CLOSE does.
    const std::array<TextButtonDesc, 2> buttons = {{
        {obj::kPromotionInstall, {-170, -180}, "INSTALL", handler::kLinkOpeningOnStore},
        {obj::kPromotionClose, {170, -180}, "CLOSE", handler::kReklamKapa},
    }};
    addTextButtons(card, buttons);
    panel.gameObject().setActive(false);

    // The script gets an object of its own instead of sitting on the panel, because closing
    // switches the panel off while the script still has its update and its fade routine to run.
    auto& holder = scene.create("vorelo_ads");
    auto& promo = holder.addComponent<vorelo_ads>();
    promo.AdsUnitInGamePanel = &panel.gameObject();
    promo.promotedAppStorePage = kPromotedAppStorePage;
}

} // namespace

void buildAds(eng::Scene& scene) {
    // Without the main object the two scripts are left out, but the panels are still built.
    if (eng::GameObject* main = scene.findRoot(obj::kMainObj)) {
        auto& video = main->addComponent<AdManager_Video>();
        video.gameIds = kGameIds;
        auto& rewarded = main->addComponent<AdManager_RewardedVideo>();
        rewarded.gameIds = kGameIds;
        rewarded.isBannerOpen = true;
    }
    eng::GameObject& canvas = canvasRoot(scene);
    buildCrossPromotion(scene, canvas);
    auto& root = scene.create("HouseAds", &canvas);
    // The view sits on the parent of the strip and the video, so hiding either one leaves the
    // object that carries lateUpdate active to show it again.
    auto& view = root.addComponent<HouseAdsView>();
    buildBanner(root, view);
    buildVideo(root, view);
    // Comes last so that the parts made above take the UI layer along with the rest of the canvas.
    canvas.setLayerRecursive(layer::kUi);
}

} // namespace game
