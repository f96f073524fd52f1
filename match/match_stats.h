#pragma once
// MatchStats on the ball: what each side did in the match being played, counted as it is
// played, for the result screen's summary. A touch is a car's first contact with the ball (a
// car's body and wheels meeting it together count once); a shot on goal is a touch after which
// the ball, left to itself, would go into the opponent's goal, or one that scored; a possession
// lasts from a side's first touch until the other side touches the ball or play stops (a goal,
// an out, a restart); goal times are on the match's clock, from its first kick-off. A new
// match starts the counts afresh at its first kick-off.

#include "platform/core/script.h"
#include "vehicles/ball_predictor.h"

#include <array>
#include <vector>

namespace game {

class MainScript;
enum class Side;

class MatchStats : public eng::Script {
  public:
    /// Two contacts of one side closer than this are one touch.
    static constexpr double kTouchGap = 0.25;
    /// How far ahead a touch's path is followed to see whether it is on target.
    static constexpr float kShotHorizon = 3;
    static constexpr float kGoalLine = 27.8f, kBarBottom = 1.35f;

    struct SideStats {
        int touches = 0, shots = 0;
        double longestPossession = 0;  // seconds
        std::vector<double> goalTimes; // seconds on the match clock
    };

    const SideStats& blue() const { return sides_[0]; }
    const SideStats& red() const { return sides_[1]; }
    const SideStats& of(Side side) const;
    /// Seconds on the match clock now.
    double clock() const;

  protected:
    void awake() override;
    void update() override;
    void onCollisionEnter(const eng::Collision2D& c) override;

  private:
    bool counting() const;
    void startMatch();
    void touch(size_t side);
    bool onTarget(size_t side) const;
    void endPossession();
    void noteGoals();

    eng::Ref<MainScript> m;
    std::array<SideStats, 2> sides_;
    std::array<double, 2> lastTouch_{-1e9, -1e9};
    std::array<bool, 2> lastTouchOnTarget_{false, false};
    int possessor_ = -1; // the side in possession, -1 none
    double possessionFrom_ = 0;
    double matchStart_ = 0;
    bool wasFrozen_ = false, wasCounting_ = false;
    std::array<int, 2> scores_{0, 0};
    BallPredictor predictor_;
    mutable std::vector<BallState> path_;
};

} // namespace game
