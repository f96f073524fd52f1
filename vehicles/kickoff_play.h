#pragma once
// KickOffPlay: a computer car's first seconds after a kick-off's release. Both cars start from
// the same distance, and the first one to the centre used to shoot over the other at full speed
// into an open goal. Here a car drives up to a face-off spot on its own side of the ball, short
// of it, and stops there; once both cars stand (or the other one is not coming) for a moment,
// the planner plays on from a standstill, with the other car in the shot's way. The ball's
// first touch ends the kick-off at once. Everything is judged in the car's own frame, so
// neither the side nor the order of the cars decides it.

#include <optional>

namespace game {

/// A car along the pitch in its pilot's frame: its own goal at -x, facing +x.
struct KickOffCar {
    float x = 0, vx = 0;
};

class KickOffPlay {
  public:
    /// The ball has just been released at the kick-off spot.
    void release(double now);
    /// The drive (+1 toward the other goal, -1 back, 0 nothing held) while the kick-off holds
    /// the car, or none: the planner plays. `ballX`: the ball in the car's frame; `touched`:
    /// it has left its straight fall.
    std::optional<int> drive(KickOffCar me, KickOffCar rival, float ballX, bool touched,
                             double now);

  private:
    bool holding_ = false;
    double standingSince_ = -1; // both cars have stood since then (-1: they do not)
    double until_ = 0;          // the kick-off's play ends then, whatever happens
};

} // namespace game
