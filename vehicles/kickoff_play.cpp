#include "vehicles/kickoff_play.h"

#include <cmath>

namespace game {

namespace {

/// After this long the kick-off is over, whatever the other car does.
constexpr double kKickOffSeconds = 5;
/// The face-off spot: this far behind the point from which the car's front pushes the ball.
constexpr float kPushGap = 2.7f, kFaceOffGap = 4;
/// Both cars stand this long before play goes on.
constexpr double kFaceOffSeconds = 1;
/// The car brakes at about this (per second squared, measured headless).
constexpr float kBraking = 22;
/// Nearer than this to its spot and slower than the other, a car is there.
constexpr float kSpotRoom = 0.5f, kStanding = 1;

/// The drive that brings the car to a stop at x.
int driveTo(KickOffCar car, float x) {
    const float stopsAt = car.x + car.vx * std::fabs(car.vx) / (2 * kBraking);
    if (stopsAt < x - kSpotRoom) return 1;
    if (stopsAt > x + kSpotRoom) return -1;
    if (car.vx > kStanding) return -1;
    if (car.vx < -kStanding) return 1;
    return 0;
}

} // namespace

void KickOffPlay::release(double now) {
    holding_ = true;
    standingSince_ = -1;
    until_ = now + kKickOffSeconds;
}

std::optional<int> KickOffPlay::drive(KickOffCar me, KickOffCar rival, float ballX, bool touched,
                                      double now) {
    if (touched || now >= until_) holding_ = false;
    if (!holding_) return std::nullopt;
    const float spot = ballX - kPushGap - kFaceOffGap;
    // The other car stands at its own spot, or anywhere: then it is not coming.
    const bool set = std::fabs(me.x - spot) < kSpotRoom + kStanding &&
                     std::fabs(me.vx) < kStanding && std::fabs(rival.vx) < kStanding;
    if (!set) standingSince_ = -1;
    if (set && standingSince_ < 0) standingSince_ = now;
    if (set && now - standingSince_ >= kFaceOffSeconds) {
        holding_ = false;
        return std::nullopt;
    }
    return driveTo(me, spot);
}

} // namespace game
