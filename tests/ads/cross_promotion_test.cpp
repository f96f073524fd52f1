// The cross-promotion panel: fades in over 0.75 s where ads are shown, opens its https store
// page and closes, and the back key closes it.

#include "ads/vorelo_ads.h"
#include "match/quick_start.h"
#include "platform/core/app.h"
#include "tests/ads/ads_fixture.h"

#include <gtest/gtest.h>

using adstest::switchAds;
using matchtest::PlayScene;

namespace {

/// The menu just after start-up with ads shown, the panel opened again as at a launch.
struct PromoScene : PlayScene {
    // The order matters: adverts are switched on first, then the match that PlayScene began is
    // left for the menu, and the panel is opened last, so each test begins at the start of the
    // fade.
    PromoScene() : PlayScene("1p") {
        switchAds(*this, eng::AdsMode::Finish);
        m().returnMenuinGame();
        e.advanceSeconds(1);
        promo().reklamAc();
    }
    game::vorelo_ads& promo() { return *find("vorelo_ads")->getComponent<game::vorelo_ads>(); }
};

} // namespace

TEST(CrossPromotion, FadesInOverThreeQuartersOfASecond) {
    PromoScene s;
    ASSERT_TRUE(s.active("AdsUnitInGamePanel"));
    // An even fade would stand at 0.36 / 0.75 = 0.48 here; the wide bounds allow for easing and
    // frame rounding. The next wait reaches 0.86 s, past the end.
    s.e.advanceSeconds(0.36);
    EXPECT_GT(s.alpha("AdsUnitInGamePanel"), 0.2f);
    EXPECT_LT(s.alpha("AdsUnitInGamePanel"), 0.9f);
    s.e.advanceSeconds(0.5);
    EXPECT_FLOAT_EQ(s.alpha("AdsUnitInGamePanel"), 1);
}

TEST(CrossPromotion, InstallOpensTheHttpsStorePageCloseAndBackOnlyClose) {
    enum class How { Install, Close, Back, ConfirmKey };
    for (How how : {How::Install, How::Close, How::Back, How::ConfirmKey}) {
        PromoScene s;
        s.e.advanceSeconds(1);
        // Set to 1 by hand so that the 0 read after closing proves the panel reset it.
        s.e.prefs().setInt(game::keys::adsShowd, 1);
        if (how == How::Install) s.click("promotionInstall");
        if (how == How::Close) s.click("promotionClose");
        if (how == How::Back) s.press(eng::Key::Back);
        if (how == How::ConfirmKey) s.press(eng::Key::Y);
        EXPECT_FALSE(s.m().quitFlag) << "the back key closed the panel, not the game";
        s.e.advanceSeconds(0.4);
        EXPECT_FALSE(s.active("AdsUnitInGamePanel"));
        EXPECT_EQ(s.e.prefs().getInt(game::keys::adsShowd), 0);
        const std::string& opened = s.e.app().lastOpenedUrl();
        // The Y key acts as the install button, so it must open the page too, while the other two
        // ways leave the last address empty.
        const bool installed = how == How::Install || how == How::ConfirmKey;
        EXPECT_EQ(!opened.empty(), installed);
        if (installed) {
            EXPECT_TRUE(opened.starts_with("https://"));
            EXPECT_EQ(s.logged("link aciliyor"), 1);
        }
    }
}

TEST(CrossPromotion, AnAddressThatIsNotHttpsIsRefused) {
    // Plain http, another scheme and an empty address are all refused, yet the panel still closes,
    // so a bad address cannot leave it standing over the menu.
    for (const char* address : {"http://store.axleball.example/x", "market://details?id=1", ""}) {
        PromoScene s;
        s.promo().promotedAppStorePage = address;
        s.promo().linkOpeningOnStore();
        EXPECT_TRUE(s.e.app().lastOpenedUrl().empty()) << address;
        EXPECT_FALSE(s.promo().isOpen());
    }
}

TEST(CrossPromotion, AMatchStartingClosesIt) {
    PromoScene s;
    ASSERT_TRUE(game::quickStart(s.e, "2p"));
    s.e.advanceSeconds(1);
    EXPECT_FALSE(s.active("AdsUnitInGamePanel"));
}

TEST(CrossPromotion, StaysAwayWhereNoAdsAreShown) {
    // Without a switchAds call the scene keeps its start without adverts, and the lookup finds no
    // panel at all.
    PlayScene s;
    EXPECT_EQ(s.find("AdsUnitInGamePanel"), nullptr);
}
