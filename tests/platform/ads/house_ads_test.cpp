// The house-ads simulator on its own: readiness, the scripted endings, the person's close
// button after 5 s, one result per video, and refused game identifiers.

#include "platform/ads/ads.h"
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using eng::AdsMode;
using eng::HouseAds;
using eng::ShowResult;

struct Simulator {
    HouseAds ads;
    eng::Log log;
    std::vector<ShowResult> results;

    explicit Simulator(AdsMode mode) : ads(mode) {
        // The log is attached before initialize(), so that a refused identifier would be written
        // to it.
        ads.setLog(&log);
        ads.initialize("1234567", false);
    }
    void show() {
        // The callback holds this pointer, so a Simulator must stay in place while a video can
        // still report.
        ads.show("", [this](ShowResult r) { results.push_back(r); });
    }
    void pass(double seconds) {
        // The 1e-9 keeps rounding from adding a step when the sum falls just short of the target:
        // 0.2 s is four updates, 4.9 s is 98.
        for (double t = 0; t < seconds - 1e-9; t += 0.05) ads.update(0.05);
    }
};

TEST(HouseAds, ScriptedModesAreReadyAtOnceAndEndEveryVideoAtTheNextFrame) {
    struct Case {
        AdsMode mode;
        std::optional<ShowResult> result;
    } cases[] = {{AdsMode::Finish, ShowResult::Finished},
                 {AdsMode::Skip, ShowResult::Skipped},
                 {AdsMode::Fail, ShowResult::Failed},
                 {AdsMode::None, ShowResult::Failed}};
    for (const Case& c : cases) {
        Simulator run(c.mode);
        EXPECT_EQ(run.ads.isSupported(), c.mode != AdsMode::None);
        EXPECT_EQ(run.ads.isReady("rewardedVideo"), c.mode != AdsMode::None);
        run.show();
        // The result is due without any time passing; the second update shows that it isn't given
        // twice.
        run.ads.update(0);
        run.ads.update(0);
        ASSERT_EQ(run.results.size(), 1u);
        EXPECT_EQ(run.results[0], *c.result);
        EXPECT_FALSE(run.ads.videoPlaying());
    }
}

TEST(HouseAds, APersonWatchesToTheEndOrClosesAfterFiveSeconds) {
    Simulator run(AdsMode::Ready);
    EXPECT_FALSE(run.ads.isReady(""));
    run.pass(HouseAds::kReadyAfter);
    ASSERT_TRUE(run.ads.isReady(""));

    run.show();
    EXPECT_FALSE(run.ads.isReady("")) << "one video at a time";
    run.pass(4.9);
    EXPECT_FALSE(run.ads.videoClosable());
    run.ads.closeVideo();
    EXPECT_TRUE(run.ads.videoPlaying()) << "no closing before the close button shows";
    run.pass(0.2);
    EXPECT_TRUE(run.ads.videoClosable());
    // 4.9 s and 0.2 s have been played, 5.1 s in all, so 9.9 s remain of a 15 s video.
    EXPECT_NEAR(run.ads.videoRemaining(), 9.9, 0.01);
    run.ads.closeVideo();
    // The second close finds nothing playing and must not add another result.
    run.ads.closeVideo();
    EXPECT_EQ(run.results, std::vector<ShowResult>{ShowResult::Skipped});

    run.show();
    run.pass(HouseAds::kVideoLength + 1);
    EXPECT_EQ(run.results, (std::vector<ShowResult>{ShowResult::Skipped, ShowResult::Finished}));
}

TEST(HouseAds, AGameIdentifierMustBeSevenDigits) {
    for (const char* id : {"", "123456", "12345678", "12a4567", "1234567\n"}) {
        // Finish mode is ready at once with a valid identifier, so not being ready here comes from
        // the refusal. Besides wrong lengths, the list tries a letter and a trailing newline after
        // seven good digits.
        HouseAds ads(AdsMode::Finish);
        eng::Log log;
        ads.setLog(&log);
        ads.initialize(id, false);
        EXPECT_FALSE(ads.initialized()) << id;
        EXPECT_FALSE(ads.isReady("")) << id;
        EXPECT_TRUE(log.contains("must be 7 digits")) << id;
    }
}

TEST(HouseAds, ModesByName) {
    struct Case {
        const char* text;
        bool known;
        AdsMode mode;
    } cases[] = {{"ready", true, AdsMode::Ready}, {"finish", true, AdsMode::Finish},
                 {"skip", true, AdsMode::Skip},   {"fail", true, AdsMode::Fail},
                 {"none", true, AdsMode::None},   {"READY", false, AdsMode::Ready},
                 {"", false, AdsMode::Ready}};
    for (const Case& c : cases) {
        // An unknown name must end with Ready too, so the "ready" row differs from a failure by
        // the return value alone. Upper case counts as unknown.
        AdsMode mode = AdsMode::Ready;
        EXPECT_EQ(eng::parseAdsMode(c.text, mode), c.known) << c.text;
        EXPECT_EQ(mode, c.mode) << c.text;
    }
}

} // namespace
