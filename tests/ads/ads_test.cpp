// The advertising of the game on its real scene, with the simulator's scripted modes: the
// banner, the after-match rule, "adsFree", the video's reward and the back key on the video.

#include "ads/ad_manager_video.h"
#include "match/pref_keys.h"
#include "match/quick_start.h"
#include "platform/ads/ads.h"
#include "tests/ads/ads_fixture.h"

#include <gtest/gtest.h>

#include <memory>

using adstest::gold;
using adstest::houseAds;
using adstest::switchAds;
using eng::AdsMode;
using game::MainScript;
using matchtest::MatchScene;
using matchtest::PlayScene;
namespace keys = game::keys;

namespace {

// A video pays 120 and a win 50, so a sum tells its sources: 170 is one win and one video, 240 is
// two videos.
constexpr int kVideoGold = 120, kWinGold = 50;
/// The reward comes in ten steps, 0.2 s apart.
constexpr double kRewardSteps = 2.2;

/// Red scores the deciding goal and the result screen comes up.
void winMatch(PlayScene& s) {
    // One short of the threshold, so the single goal that follows decides the match whatever
    // goalThreshold is.
    s.m().redTeamScore = s.m().goalThreshold - 1;
    s.putBallIn("blueGoalTrigger");
    s.e.advanceSeconds(7);
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller's later
    // checks still run and may fail as well.
    ASSERT_TRUE(s.m().gameEndFlag);
}

} // namespace

TEST(AdsBanner, WaitsForReadinessThenShowsAtTheTopCentreOutsidePlay) {
    MatchScene s;
    s.startUp();
    switchAds(s, AdsMode::Ready);
    // The banner is sampled 0.3 s before kReadyAfter and, after another 0.6 s, 0.3 s past it; the
    // margin keeps frame rounding from deciding the result.
    s.e.advanceSeconds(eng::HouseAds::kReadyAfter - 0.3);
    EXPECT_FALSE(houseAds(s.e).bannerShown());
    EXPECT_EQ(s.find("HouseBanner"), nullptr);
    s.e.advanceSeconds(0.6);
    EXPECT_TRUE(houseAds(s.e).bannerShown());
    EXPECT_EQ(houseAds(s.e).bannerPosition(), eng::BannerPosition::TopCenter);
    ASSERT_NE(s.find("HouseBanner"), nullptr);
    EXPECT_GT(s.find("HouseBanner")->position().y, 300);
    // During play the banner makes way for the pause button.
    ASSERT_TRUE(game::quickStart(s.e, "1p"));
    s.e.advanceFrames(2);
    EXPECT_EQ(s.find("HouseBanner"), nullptr);
}

TEST(AdsFree, NoBannerNoStartUpNoAfterMatchVideoButTheGoldPanelsVideoIsOffered) {
    // The run with 0 is the control: the same steps with adverts on, so a difference in the second
    // run comes from the preference alone.
    for (int adsFree : {0, 1}) {
        SCOPED_TRACE(adsFree);
        // The preference is handed to the scene's constructor, so it is in place before switchAds
        // requests the service again; with adsFree set, that request leaves the simulator
        // uninitialized.
        PlayScene s("1p", [&](eng::Prefs& p) { p.setInt(keys::adsFree, adsFree); });
        switchAds(s, AdsMode::Finish);
        EXPECT_EQ(houseAds(s.e).initialized(), adsFree == 0);
        s.e.advanceSeconds(0.5);
        EXPECT_EQ(houseAds(s.e).bannerShown(), adsFree == 0);

        winMatch(s);
        EXPECT_EQ(s.logged("ehe"), adsFree == 0 ? 1 : 0);
        // With adverts the win and its video give 50 + 120 = 170; with adsFree only the 50 of the
        // win arrives.
        EXPECT_EQ(gold(s), kWinGold + (adsFree == 0 ? kVideoGold : 0));
        EXPECT_EQ(s.e.prefs().getInt(keys::playedGameCount), 0);

        auto* video = s.find("MainObj")->getComponent<game::AdManager_Video>();
        video->ShowVideoAd();
        EXPECT_EQ(houseAds(s.e).videoPlaying(), adsFree == 0);
        // A frame passes between the two requests, so that the scripted video can end before the
        // next one is asked for.
        s.e.advanceFrames(1);
        video->ShowInterstitialAd();
        EXPECT_EQ(houseAds(s.e).videoPlaying(), adsFree == 0);
        s.e.advanceFrames(1);
        EXPECT_EQ(gold(s), kWinGold + (adsFree == 0 ? kVideoGold : 0)) << "they pay nothing";

        s.m().video_reklam_izle();
        EXPECT_TRUE(houseAds(s.e).videoPlaying());
        s.e.advanceSeconds(kRewardSteps);
        // This path ignores adsFree, so both runs gain one more video: 50 + 240 = 290 with
        // adverts, 50 + 120 = 170 without.
        EXPECT_EQ(gold(s), kWinGold + (adsFree == 0 ? 2 : 1) * kVideoGold);
    }
}

TEST(AdsAfterMatch, EveryDecidedOrAbandonedMatchAttemptsOneVideo) {
    PlayScene s;
    switchAds(s, AdsMode::Finish);
    winMatch(s);
    s.click("rematchButtonEndGame");
    s.e.advanceSeconds(PlayScene::kKickOff);
    winMatch(s);
    // The log line "ehe" serves as the count of after-match attempts, kept apart from the gold,
    // which shows whether a video also paid.
    EXPECT_EQ(s.logged("ehe"), 2);
    EXPECT_EQ(gold(s), 2 * (kWinGold + kVideoGold));
    s.click("menuButtonEndGame");
    EXPECT_EQ(s.logged("ehe"), 2) << "back to the menu after a decided match: none";

    ASSERT_TRUE(game::quickStart(s.e, "1p"));
    s.e.advanceSeconds(PlayScene::kKickOff);
    s.press(eng::Key::Back);
    // The back key pauses the match, and the half second lets the pause screen come in before its
    // menu button is clicked.
    s.e.advanceSeconds(0.5);
    s.click("menuButton");
    s.e.advanceSeconds(kRewardSteps);
    EXPECT_EQ(s.logged("ehe"), 3) << "an abandoned match attempts one";
    // The abandoned match adds its video's 120 but no win gold: 340 from the two decided matches
    // becomes 460.
    EXPECT_EQ(gold(s), 2 * (kWinGold + kVideoGold) + kVideoGold);
}

TEST(AdsAfterMatch, EndlessModesSeventhGoalShowsNothing) {
    PlayScene s;
    switchAds(s, AdsMode::Finish);
    s.m().endlessMode = true;
    s.e.advanceFrames(1);
    // Starting from 6, one goal makes the seventh; the checks below then show that it brings
    // neither win gold nor a video attempt.
    s.m().redTeamScore = 6;
    s.putBallIn("blueGoalTrigger");
    s.e.advanceSeconds(6);
    EXPECT_EQ(s.m().redTeamScore, 7);
    EXPECT_EQ(s.logged("ehe"), 0);
    EXPECT_EQ(gold(s), 0);
}

TEST(AdsReward, AFinishedVideoPaysOnceSkippedAndFailedPayNothing) {
    struct Case {
        AdsMode mode;
        int gold;
        const char* line;
    } cases[] = {{AdsMode::Finish, kVideoGold, "Ad Finished. Rewarding player..."},
                 {AdsMode::Skip, 0, "Ad skipped. Son, I am dissapointed in you"},
                 {AdsMode::Fail, 0, "I swear this has never happened to me before"}};
    // Each mode gets a scene of its own, so the gold starts from 0 and the log line found can only
    // come from that mode's video.
    for (const Case& c : cases) {
        MatchScene s;
        s.startUp();
        switchAds(s, c.mode);
        s.m().video_reklam_izle();
        // Ten steps of 0.2 s take 2.0 s; the wait of 2.2 s leaves one step to spare, so a reward
        // still being counted is not mistaken for a smaller one.
        s.e.advanceSeconds(kRewardSteps);
        EXPECT_EQ(gold(s), c.gold);
        EXPECT_TRUE(s.e.log().contains(c.line));
    }
}

TEST(AdsReward, APersonWatchingToTheEndIsPaidClosingAfterFiveSecondsIsNot) {
    enum class Close { Never, Button, BackKey };
    for (Close how : {Close::Never, Close::Button, Close::BackKey}) {
        PlayScene s;
        switchAds(s, AdsMode::Ready);
        // In Ready mode the simulator needs this time before it has a video; asking sooner would
        // find none to play.
        s.e.advanceSeconds(eng::HouseAds::kReadyAfter);
        s.m().video_reklam_izle();
        s.e.advanceFrames(1);
        ASSERT_NE(s.find("HouseVideo"), nullptr);
        EXPECT_EQ(s.find("houseVideoCloseButton"), nullptr);
        // This early press checks two things at once: the video stays up, and the match behind it
        // does not take the key as a pause.
        s.press(eng::Key::Back);
        EXPECT_TRUE(houseAds(s.e).videoPlaying()) << "no closing in the first 5 s";
        EXPECT_FALSE(s.m().stoppedFlag) << "the back key reaches nothing under the video";
        s.e.advanceSeconds(eng::HouseAds::kClosableAfter);
        ASSERT_NE(s.find("houseVideoCloseButton"), nullptr);
        if (how == Close::Button) s.click("houseVideoCloseButton");
        if (how == Close::BackKey) s.press(eng::Key::Back);
        // The full length passes in all three cases. It carries the unclosed video past its end,
        // and for the closed ones it shows that no reward comes late.
        s.e.advanceSeconds(eng::HouseAds::kVideoLength);
        // The claim's coins run on game time, which a goal's slow motion in the match behind
        // the video stretches up to four times.
        s.e.advanceSeconds(4 * kRewardSteps);
        EXPECT_EQ(s.find("HouseVideo"), nullptr);
        EXPECT_EQ(gold(s), how == Close::Never ? kVideoGold : 0);
        EXPECT_FALSE(s.m().stoppedFlag);
    }
}

TEST(AdsReward, AVideoEndingAfterTheSceneWasRebuiltOrAsAMatchStartsPaysOnce) {
    for (bool reload : {true, false}) {
        SCOPED_TRACE(reload ? "reload" : "match start");
        MatchScene s;
        s.startUp();
        // Ready keeps the video running long enough for the scene to be rebuilt under it, while
        // Finish lets it end around the moment the match starts.
        switchAds(s, reload ? AdsMode::Ready : AdsMode::Finish);
        s.e.advanceSeconds(eng::HouseAds::kReadyAfter);
        s.m().video_reklam_izle();
        if (reload)
            s.e.reloadScene();
        else
            ASSERT_TRUE(game::quickStart(s.e, "1p"));
        s.e.advanceSeconds(eng::HouseAds::kVideoLength + kRewardSteps);
        // Exactly one payment must survive: 0 would mean the claim was lost with the old scene,
        // 240 that it was paid twice.
        EXPECT_EQ(gold(s), kVideoGold);
    }
}

namespace {

/// An ads service that answers every video twice.
struct TwiceAds final : eng::AdsService {
    bool isSupported() const override { return true; }
    void initialize(std::string_view, bool) override {}
    bool isReady(std::string_view) const override { return true; }
    void show(std::string_view, eng::ShowCallback done) override {
        // Both results arrive inside show, before it returns, so the caller must be ready for its
        // callback before it asks for the video.
        done(eng::ShowResult::Finished);
        done(eng::ShowResult::Finished);
    }
    bool placementContentShowable(std::string_view) const override { return true; }
    void setBannerPosition(eng::BannerPosition) override {}
    void showBanner(std::string_view) override {}
    void hideBanner() override {}
    void update(double) override {}
    void setLog(eng::Log*) override {}
};

} // namespace

TEST(AdsReward, ASecondResultForOneVideoPaysNothingMore) {
    auto device = std::make_shared<eng::NullAudioDevice>();
    eng::EngineConfig config = soundtest::recordingConfig(device);
    // The service goes into the config before the engine is built from it, which is why this test
    // sets up its own engine instead of using MatchScene.
    config.ads = std::make_shared<TwiceAds>();
    eng::Engine e(config);
    soundtest::addStandInClips(e.audio());
    e.loadScene(game::buildMatchScene);
    e.advanceFrames(2);
    e.scene().find("MainObj")->getComponent<MainScript>()->video_reklam_izle();
    e.advanceSeconds(kRewardSteps);
    // The first result pays 120; a second one that was accepted would make it 240.
    EXPECT_EQ(e.prefs().getInt(keys::currentGold), kVideoGold);
    EXPECT_TRUE(e.log().contains("a second result for one video, ignored"));
}

// The gold panel's video button plays a video; watched to the end it pays 120 and closes the
// panel, skipped it pays nothing and leaves the panel open.
TEST(AdsReward, TheGoldPanelsVideoButtonPaysAFinishedVideoAndClosesThePanel) {
    for (AdsMode mode : {AdsMode::Finish, AdsMode::Skip}) {
        MatchScene s;
        s.startUp();
        switchAds(s, mode);
        s.m().inGoldPanelOpen();
        s.e.advanceSeconds(0.5);
        eng::GameObject* panel = s.find("ClickGoldPanel");
        ASSERT_NE(panel, nullptr);
        eng::GameObject* button = panel->findChild("box/videoButton");
        ASSERT_NE(button, nullptr);
        // The tap goes through the input at the button's own position, down in one frame and up
        // after it, so the button's placement and handler are tested along with the reward.
        const eng::Vec2 at = button->position().xy();
        s.e.input().pointerDown(1, at);
        s.e.advanceFrames(1);
        s.e.input().pointerUp(1, at);
        s.e.advanceSeconds(kRewardSteps);
        const bool finished = mode == AdsMode::Finish;
        EXPECT_EQ(gold(s), finished ? kVideoGold : 0);
        // The panel's flag is the opposite of finished: a paid video closes the panel, a skipped
        // one leaves it open for another try.
        EXPECT_EQ(s.m().inClickGoldOpenFlag, !finished);
    }
}
