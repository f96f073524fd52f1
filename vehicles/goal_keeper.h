#pragma once
// GoalKeeper: the computer car's play while the ball is on its way into its own goal. Every
// touch gives the ball's sideways speed a kick, so a car that runs into a ball heading home
// from behind, or clips it with its back while jumping after it, mostly puts it in faster.
// The keeper looks down the ball's path; while it goes in within a few seconds and is already
// past the car, the car keeps a car's length behind the ball, plans no jump at it while it is
// low (only a high ball can be lifted over the bar from there), and keeps its plans clear of
// it. Facing the ball (between it and the goal), the planner's own saves stand, but a touch
// that still ends in the goal counts as worse than letting the ball go in untouched.
// Everything is in the pilot's frame: its own goal at -x.

#include "vehicles/ball_predictor.h"

#include <optional>

namespace game {

class GoalKeeper {
  public:
    /// The goal line and the goal mouth's top, in the pilot's frame.
    static constexpr float kGoalLine = 27.8f, kMouthTop = 1.3f;
    /// The ball's centre this far behind the car's centre is clear of its back: past it.
    static constexpr float kPastBack = 2;
    /// A ball lower than this is within the jumping car's back and wheels.
    static constexpr float kLowBall = -1;

    /// Follows the ball from `ball`: whether, untouched, it goes into the own goal soon.
    void look(const BallPredictor& predictor, const BallState& ball);
    bool threatened() const { return threat_; }

    /// Where the car at carX should stand while the ball goes in, or none: the planner's own
    /// post. `ballLater`: the ball where the planner's horizon ends.
    std::optional<float> post(float carX, const BallState& ballLater) const;
    /// Whether the ball going in is already past the car at carX.
    bool behind(float carX) const { return threat_ && ballX_ < carX - kPastBack; }
    /// Whether a jump could only catch the ball from behind: past the car and low.
    bool jumpIsFutile(float carX) const { return behind(carX) && ballY_ < kLowBall; }
    /// Room the car's plans keep from the ball beyond a touch: behind a ball going in past it,
    /// coming near is as bad as touching.
    float room(float carX) const;
    /// What a touch is worth to the keeper, from where the planner judged it sends the ball.
    static float touchWorth(float outcome, float goalAgainst);

  private:
    bool threat_ = false;
    float ballX_ = 0, ballY_ = 0;
};

} // namespace game
