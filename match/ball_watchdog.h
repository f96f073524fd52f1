#pragma once
// BallWatchdog: a safety net under the rules. The walls and the ceiling keep the ball on the
// pitch, but should it ever be found outside the pitch, or stay on one spot (lying still or
// bouncing in place) out of every car's reach, play restarts with a kick-off and a debug line
// says why. Matches never hang.

#include "platform/core/script.h"

namespace game {

class MainScript;

class BallWatchdog : public eng::Script {
  public:
    struct Limits {
        float left = -32.5f, right = 32.5f, bottom = -6.5f, top = 16.5f;
        float stillRadius = 1.5f; // staying this close to one spot counts as lying still
        float carReach = 4.5f;    // a car this close can still play the ball
        float kickOffX = 0;       // the kick-off drops the ball here, in every arena:
        float kickOffReach = 2;   // a ball resting this close to it waits for the cars
        double outsideSeconds = 0.5;
        double stuckSeconds = 6;
    };
    Limits limits;
    int restarts = 0; // safety kick-offs since the scene started

  protected:
    void start() override;
    void update() override;

  private:
    bool watching() const;
    bool outside(eng::Vec2 p) const;
    bool outOfReach(eng::Vec2 p) const;
    bool stuck(eng::Vec2 p);
    void restart(const char* reason);

    eng::Ref<MainScript> m;
    double outsideFor_ = 0, stuckFor_ = 0;
    eng::Vec2 stillSpot_; // where the ball has stayed since stuckFor_ began
};

} // namespace game
