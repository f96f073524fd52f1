#pragma once
// ReplayDirector on "ReplayDirector": the goal replay. While the replays switch is on and a
// match is in play it records every physics step (the poses of the ball and of every body of
// both cars) and the sounds heard, into a fixed ring (replays/replay_buffer.h). When the goal
// sequence asks, after the goal's banner, it plays the last moments before the goal and the
// goal itself at half speed with the "REPLAY" tag, the camera following the ball (a computer
// match's camera, which shows the whole pitch, keeps its view). The match stands still
// meanwhile (time scale 0), so every game-time rule of the goal sequence keeps its length and
// the restart comes as long after the replay as it would have come after the banner. A tap,
// the jump button or the back key skips it. The touch controls and the pause button are hidden
// over the replayed picture (their keys still skip it) and come back with the match.

#include "platform/core/math.h"
#include "platform/core/script.h"
#include "replays/replay_buffer.h"

#include <array>

namespace game {

class MainScript;

class ReplayDirector : public eng::Script {
  public:
    /// Game seconds replayed before the goal and after it.
    static constexpr double kBeforeGoal = 3.5, kAfterGoal = 0.5;
    /// Replay seconds per real second.
    static constexpr double kSpeed = 0.5;
    /// A stretch shorter than this (a goal straight from a kick-off) is not worth a replay.
    static constexpr double kShortest = 0.5;
    /// The camera's half height while it follows the replayed ball (the match camera's closest
    /// view, whose sprite sizes are drawn already), and how fast it follows.
    static constexpr float kCameraSize = 13.2f;
    static constexpr float kCameraFollow = 6; // of the distance per second
    static constexpr size_t kJumpButtonCount = 7;

    /// Runs nobody watches (the exhibition) skip replays and record nothing.
    bool skipReplays = false;
    /// Scene data: the tag and skip panel shown over the replay.
    eng::Ref<eng::GameObject> panel;
    /// Scene data: the on-screen controls, whose AlphaGroup the replay turns to nothing.
    eng::Ref<eng::GameObject> controls;

    /// Starts the replay of the last goal; false (and nothing happens) when replays are off,
    /// skipped, or nothing worth showing was recorded.
    bool startReplay();
    bool replaying() const { return replaying_; }
    /// Ends the replay at once: the match as it stood, the camera where it was.
    void skip();
    /// Whether the steps of play are being recorded now.
    bool recording() const;
    const ReplayBuffer& buffer() const { return buffer_; }
    /// Game time of the last goal seen, and the stretch the running replay shows.
    double goalTime() const { return goalAt_; }
    double replayFrom() const { return from_; }
    double replayTo() const { return to_; }
    /// The game time the replay shows now.
    double replayClock() const { return clock_; }

  protected:
    void awake() override;
    void update() override;
    void fixedUpdate() override;
    void lateUpdate() override;

  private:
    bool inMatch() const;
    /// Finds the bodies to record (the ball, then every body of Blue's and Red's car); true
    /// when they are the same as before.
    bool trackSameBodies();
    void recordSound(std::string_view clip, float volume, float pitch);
    void showFrame();
    void playSoundsUpTo(double clock);
    /// Whether the replay follows the ball closely: in a match a person plays. A computer
    /// match's camera shows the whole pitch, and its replay keeps that view.
    bool closeView() const;
    /// Moves the camera that share of the way to the replayed ball.
    void followBall(float share);
    bool jumpPressed();
    void showControls(bool shown);
    void finish();

    eng::Ref<MainScript> m;
    ReplayBuffer buffer_;
    std::array<eng::Ref<eng::GameObject>, ReplayBuffer::kMaxBodies> bodies_;
    size_t bodyCount_ = 0;
    std::array<ReplayPose, ReplayBuffer::kMaxBodies> poses_{}, livePoses_{};
    const eng::GameObject* trackedBall_ = nullptr;
    const eng::GameObject* trackedCars_[2] = {nullptr, nullptr};
    int goalsSeen_ = 0;
    double goalAt_ = 0;

    bool replaying_ = false;
    double from_ = 0, to_ = 0, clock_ = 0;
    size_t nextSound_ = 0;
    float liveTimeScale_ = 1;
    eng::Vec3 liveCameraPosition_;
    float liveCameraSize_ = 0;
    eng::Vec2 cameraAt_;
    std::array<bool, kJumpButtonCount> jumpHeld_{};
};

} // namespace game
