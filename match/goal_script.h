#pragma once
// goalScript on the ball: turns the ball's entry into a goal or out trigger area into the
// match controller's goal or out sequence. A goal counts only for the live ball (layer::kLiveBall)
// and while the controller allows goals and outs and the match is not decided; an out counts on any
// layer, whenever goals and outs are allowed.

#include "platform/core/script.h"

namespace game {

class MainScript;

class goalScript : public eng::Script {
  public:
    /// Game seconds the kick driver holds back its press after a goal.
    static constexpr double kKickDriverPause = 1.55;

  protected:
    void start() override;
    void onTriggerEnter(eng::Collider2D& other) override;

  private:
    eng::Routine externalFactorChanger();
    void setKickDriverGate(bool open);
    eng::Ref<MainScript> m;
};

} // namespace game
