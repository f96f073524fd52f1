#pragma once
// Ads: the advertising service the game shows its banner and videos through. The game has no
// network and no ads account, so the service behind the interface is a local simulator of
// the game's own house ads (HouseAds), the way audio has a real and a null device. The
// simulator only keeps the state of what is on screen; the game draws it with its own art.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Log;

/// How a shown video ended; reported once, after the video closed.
enum class ShowResult { Failed, Skipped, Finished };

using ShowCallback = std::function<void(ShowResult)>;

enum class BannerPosition { TopCenter, BottomCenter };

class AdsService {
  public:
    virtual ~AdsService() = default;

    /// True where ads can be shown at all.
    virtual bool isSupported() const = 0;
    /// Starts the service with the game's identifier (7 digits); placements become ready
    /// over time. A malformed identifier is refused with a log line.
    virtual void initialize(std::string_view gameId, bool testMode) = 0;
    /// True when an ad of that placement can be shown now; "" is the default placement.
    virtual bool isReady(std::string_view placement) const = 0;
    /// Shows a video of the placement; the callback (may be empty) runs once with the result
    /// after the video closes. A placement that is not ready fails at once.
    virtual void show(std::string_view placement, ShowCallback done) = 0;
    /// True when the placement's content is an ad that can be shown.
    virtual bool placementContentShowable(std::string_view placement) const = 0;

    virtual void setBannerPosition(BannerPosition position) = 0;
    virtual void showBanner(std::string_view placement) = 0;
    virtual void hideBanner() = 0;

    /// Game frames pass real time to the service: readiness and videos run on it.
    virtual void update(double realDt) = 0;
    virtual void setLog(Log* log) = 0;
};

/// How the simulator answers, so that tests, the soak and the exhibition are reproducible.
enum class AdsMode {
    Ready,  // ready after a short while; the person watches a video to its end or closes it
    Finish, // ready at once; every video finishes at the next frame
    Skip,   // ready at once; every video is skipped at the next frame
    Fail,   // ready at once; every video fails at the next frame
    None,   // no ads: not supported, never ready
};

/// Reads "ready", "finish", "skip", "fail" or "none"; false for anything else.
bool parseAdsMode(std::string_view text, AdsMode& mode);

/// The local simulator: the game's house ads. Never claims to be anyone else's ad.
class HouseAds final : public AdsService {
  public:
    static constexpr double kReadyAfter = 1.5; // real seconds after initialize (Ready mode)
    static constexpr double kVideoLength = 15;
    static constexpr double kClosableAfter = 5;

    explicit HouseAds(AdsMode mode = AdsMode::None) : mode_(mode) {}

    AdsMode mode() const { return mode_; }
    /// Changes how it answers from now on (a video already playing keeps playing).
    void setMode(AdsMode mode) { mode_ = mode; }

    bool isSupported() const override { return mode_ != AdsMode::None; }
    void initialize(std::string_view gameId, bool testMode) override;
    bool isReady(std::string_view placement) const override;
    void show(std::string_view placement, ShowCallback done) override;
    bool placementContentShowable(std::string_view placement) const override;
    void setBannerPosition(BannerPosition position) override { bannerPosition_ = position; }
    void showBanner(std::string_view placement) override;
    void hideBanner() override { bannerShown_ = false; }
    void update(double realDt) override;
    void setLog(Log* log) override { log_ = log; }

    // ---- What is on screen, for the game to draw ------------------------------------------
    bool initialized() const { return initialized_; }
    bool testMode() const { return testMode_; }
    bool bannerShown() const { return bannerShown_; }
    BannerPosition bannerPosition() const { return bannerPosition_; }
    /// Real seconds since the banner was shown (the game turns its house ads by it).
    double bannerTime() const { return bannerTime_; }
    bool videoPlaying() const { return video_.has_value(); }
    const std::string& videoPlacement() const;
    double videoElapsed() const { return video_ ? video_->elapsed : 0; }
    double videoRemaining() const { return video_ ? kVideoLength - video_->elapsed : 0; }
    /// The close button shows after kClosableAfter seconds.
    bool videoClosable() const { return video_ && video_->elapsed >= kClosableAfter; }
    /// The person closes the video: Skipped before its end. Does nothing before it is
    /// closable or when no video plays.
    void closeVideo();

  private:
    struct Video {
        std::string placement;
        ShowCallback done;
        double elapsed = 0;
    };
    void end(ShowResult result);
    void note(std::string_view text) const;

    AdsMode mode_;
    Log* log_ = nullptr;
    bool initialized_ = false, testMode_ = false;
    double sinceInitialize_ = 0;
    bool bannerShown_ = false;
    BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
    double bannerTime_ = 0;
    std::optional<Video> video_;
};

} // namespace eng
