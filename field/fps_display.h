#pragma once
// FPSDisplay on "Main Camera": the two short position shakes of the camera, for a goal and for
// the ball striking the goal frame.

#include "platform/core/math.h"
#include "platform/core/script.h"

namespace game {

class FPSDisplay : public eng::Script {
  public:
    struct Shake {
        float duration;
        eng::Vec3 strength;
        int vibrato;
        float randomness; // degrees of spread between one shake direction and the next
    };
    static constexpr Shake kGoalShake{1.35f, {1, 1, 1}, 12, 10};
    static constexpr Shake kPostShake{0.2f, {0.5f, 0.5f, 0.5f}, 6, 10};

    /// A goal was scored.
    void ShakeCam();
    /// The ball struck the goal frame.
    void ShakeCamDirek();

  private:
    void shake(const Shake& s);
};

} // namespace game
