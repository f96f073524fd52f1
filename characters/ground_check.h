#pragma once
// GroundCheck: a trigger on a kicker's foot that tells the kicker whether the foot is on the
// ground ("Ground").

#include "platform/core/script.h"

namespace game {

class GroundCheck : public eng::Script {
  public:
    bool isLeft = false;

  protected:
    void onTriggerStay(eng::Collider2D& other) override;
    void onTriggerExit(eng::Collider2D& other) override;

  private:
    void report(const eng::Collider2D& other, bool onGround);
};

} // namespace game
