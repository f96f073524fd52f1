#pragma once
// ExhibitionChaser: a scripted average person for the exhibition runner. It drives the Red car
// of a one-player match through Red's on-screen button handlers, as a finger would: toward the
// ball, jumping when the ball is near and above, and again a moment later for the double jump.
// Everything it does follows what it saw a reaction time ago.

#include "platform/core/script.h"

#include <deque>

namespace game {

class MainScript;
class PlayerButtonControls;

class ExhibitionChaser : public eng::Script {
  public:
    static constexpr double kReactionSeconds = 0.25;
    static constexpr float kNearDistance = 2;          // |ball x - car x| to jump at
    static constexpr float kDeadBand = 0.3f;           // no steering this close below the ball
    static constexpr double kSecondPressSeconds = 0.3; // between the two presses of a jump

  protected:
    void awake() override;
    void update() override;

  private:
    struct Intent {
        double at = 0;
        int direction = 0; // -1 left, +1 right
        bool jump = false;
    };
    Intent decide(double now) const;
    void steer(int direction);

    eng::Ref<MainScript> m;
    eng::Ref<PlayerButtonControls> buttons_;
    std::deque<Intent> seen_;
    double lastPress_ = -1e9;
};

} // namespace game
