#pragma once
// powerUps_Taken: the script of every pick-up. It cycles the picture of its colour through
// four frames ("powerUpFrames", 0.16 s a frame), and when the ball flies into its trigger area
// during a match with power-ups on, it pops, shows a burst and starts its kind's effect on the
// ball's power-up manager for the side that touched the ball last; cars pass through.

#include "platform/core/script.h"

#include <string>
#include <vector>

namespace game {

class MainScript;
class powerUps_;

class powerUps_Taken : public eng::Script {
  public:
    eng::Ref<MainScript> m;
    eng::Ref<powerUps_> u;
    std::string thisPowerUp; // "yellow", "green" or "red" (scene data)
    std::vector<std::string> yellowFrames, greenFrames, redFrames; // four each (scene data)
    float frameTime = 0.16f;                                       // s

  protected:
    void start() override;
    void onTriggerEnter(eng::Collider2D& other) override;

  private:
    eng::Routine powerUpFrames();
    /// Starts the effect of this pick-up's kind; false when the kind is not known.
    bool dispatch();
};

} // namespace game
