#pragma once
// LegGraundCheck: a collider on a puncher's leg that tells the puncher whether the leg touches
// the ground ("ground").

#include "platform/core/script.h"

namespace game {

class LegGraundCheck : public eng::Script {
  public:
    bool LeftOrLeg = false;

  protected:
    void onCollisionEnter(const eng::Collision2D& c) override { report(c, true); }
    void onCollisionExit(const eng::Collision2D& c) override { report(c, false); }

  private:
    void report(const eng::Collision2D& c, bool onGround);
};

} // namespace game
