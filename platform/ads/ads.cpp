/*
 * Simulates an ads service by keeping time and state, and draws nothing itself. After initialize
 * starts the clock, show starts a video once isReady agrees, and update moves readiness, banner
 * and video forward by real time. A video ends from update or closeVideo through one shared step,
 * which reports the result to the callback. The mode decides whether it runs its length or ends at
 * the next update.
 */
#include "platform/ads/ads.h"

#include "platform/core/log.h"

#include <algorithm>

namespace eng {

namespace {

constexpr size_t kGameIdDigits = 7;

bool sevenDigits(std::string_view id) {
    return id.size() == kGameIdDigits &&
           std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

// Matches the exact lower-case word, and leaves mode as it was when the result is false.
bool parseAdsMode(std::string_view text, AdsMode& mode) {
    static constexpr std::pair<std::string_view, AdsMode> kModes[] = {
        {"ready", AdsMode::Ready}, {"finish", AdsMode::Finish}, {"skip", AdsMode::Skip},
        {"fail", AdsMode::Fail},   {"none", AdsMode::None},
    };
    for (const auto& [name, value] : kModes) {
        if (text != name) continue;
        mode = value;
        return true;
    }
    return false;
}

void HouseAds::note(std::string_view text) const {
    if (log_) log_->line(text);
}

void HouseAds::initialize(std::string_view gameId, bool testMode) {
    if (!isSupported()) return note("ads: not supported here, not initialised");
    if (!sevenDigits(gameId))
        return note("ads: game id \"" + std::string(gameId.substr(0, 16)) +
                    "\" refused: it must be 7 digits");
    // A repeated call keeps the first test mode and does not restart the readiness clock.
    if (initialized_) return;
    initialized_ = true;
    testMode_ = testMode;
    sinceInitialize_ = 0;
    note("ads: house ads initialised");
}

bool HouseAds::isReady(std::string_view placement) const {
    (void)placement; // every placement shows the same house ads
    if (!initialized_ || videoPlaying()) return false;
    // In Ready mode the answer is no for the first 1.5 s after initialize; the other modes skip
    // that wait.
    return mode_ != AdsMode::Ready || sinceInitialize_ >= kReadyAfter;
}

bool HouseAds::placementContentShowable(std::string_view placement) const {
    return isReady(placement);
}

void HouseAds::show(std::string_view placement, ShowCallback done) {
    if (!isReady(placement)) {
        note("ads: placement not ready, nothing shown");
        // Runs inside the call to show, so a caller must be prepared for the result before show
        // returns. A request made while a video plays also ends here, and that video plays on.
        if (done) done(ShowResult::Failed);
        return;
    }
    video_ = Video{std::string(placement), std::move(done), 0};
    note("ads: house video shown");
}

void HouseAds::showBanner(std::string_view placement) {
    (void)placement;
    if (!initialized_) return note("ads: banner refused: the service is not initialised");
    // Showing a banner that is already up keeps its time; after hideBanner the time starts from 0
    // again.
    if (!bannerShown_) bannerTime_ = 0;
    bannerShown_ = true;
}

const std::string& HouseAds::videoPlacement() const {
    static const std::string none;
    return video_ ? video_->placement : none;
}

void HouseAds::closeVideo() {
    if (!videoClosable()) return;
    // A close at 4 s has been ignored above; one at 7 s counts as skipped.
    end(video_->elapsed >= kVideoLength ? ShowResult::Finished : ShowResult::Skipped);
}

void HouseAds::end(ShowResult result) {
    // The video is gone before the callback runs: a callback may show the next one.
    ShowCallback done = std::move(video_->done);
    video_.reset();
    note(result == ShowResult::Finished  ? "ads: house video finished"
         : result == ShowResult::Skipped ? "ads: house video skipped"
                                         : "ads: house video failed");
    if (done) done(result);
}

void HouseAds::update(double realDt) {
    // A negative step counts as 0, so the clocks do not run backwards.
    const double dt = std::max(0.0, realDt);
    if (initialized_) sinceInitialize_ += dt;
    if (bannerShown_) bannerTime_ += dt;
    if (!video_) return;
    switch (mode_) {
    case AdsMode::Finish:
        return end(ShowResult::Finished);
    case AdsMode::Skip:
        return end(ShowResult::Skipped);
    case AdsMode::Fail:
        return end(ShowResult::Failed);
    default:
        break;
    }
    // Capped so that the remaining time does not fall below 0: 14.9 s plus a step of 0.3 s gives
    // 15, and the video finishes.
    video_->elapsed = std::min(kVideoLength, video_->elapsed + dt);
    if (video_->elapsed >= kVideoLength) end(ShowResult::Finished);
}

} // namespace eng
