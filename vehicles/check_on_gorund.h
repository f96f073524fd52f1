#pragma once
// CheckOnGorund: a stand-alone contact flag; true while its body touches an object tagged
// "ground" (lower case). Nothing in the game reads it.

#include "platform/core/script.h"

namespace game {

class CheckOnGorund : public eng::Script {
  public:
    bool OnGround() const { return onGround; }
    void OnGround(bool v) { onGround = v; }

  protected:
    void onCollisionEnter(const eng::Collision2D& c) override;
    void onCollisionExit(const eng::Collision2D& c) override;

  private:
    bool onGround = false;
};

} // namespace game
