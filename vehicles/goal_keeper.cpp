#include "vehicles/goal_keeper.h"

#include <cmath>

namespace game {

namespace {

/// The ball going in further ahead than this is not yet the keeper's business.
constexpr float kThreatSeconds = 3;
/// The path is followed in steps this long (about the ball's radius at its top speed).
constexpr float kLookStep = 2 * BallPredictor::kStep;
constexpr float kBallRadius = 1.25f;
/// Behind a ball that is past it, the car keeps this far from the ball's centre: its back
/// (1.7 from its centre) a little more than the ball's radius clear.
constexpr float kShadowGap = 4.5f;
/// Behind such a ball, a plan coming this much nearer than a touch counts as one.
constexpr float kShadowRoom = 1.5f;
/// A touch that still ends in the goal costs this much more than the goal itself.
constexpr float kFutileTouch = 150;

} // namespace

void GoalKeeper::look(const BallPredictor& predictor, const BallState& ball) {
    threat_ = false;
    ballX_ = ball.position.x;
    ballY_ = ball.position.y;
    BallState b = ball;
    const int steps = static_cast<int>(kThreatSeconds / kLookStep);
    for (int i = 0; i < steps; ++i) {
        b = predictor.step(b, kLookStep);
        if (b.position.x - kBallRadius < -kGoalLine && b.position.y - kBallRadius < kMouthTop) {
            threat_ = true;
            return;
        }
    }
}

std::optional<float> GoalKeeper::post(float carX, const BallState& ballLater) const {
    // Past the car, the ball can only be caught up from behind: keep off it.
    if (behind(carX)) return ballLater.position.x + kShadowGap;
    return std::nullopt;
}

float GoalKeeper::room(float carX) const {
    return behind(carX) ? kShadowRoom : 0.0f;
}

float GoalKeeper::touchWorth(float outcome, float goalAgainst) {
    return outcome <= goalAgainst ? outcome - kFutileTouch : outcome;
}

} // namespace game
