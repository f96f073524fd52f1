#pragma once
// HeadCollider: a collider on a fighter's head that notices what it bumps into by tag. Nothing
// is done with it yet; it is where a header or a knock-out would start.

#include "platform/core/script.h"

#include <string>

namespace game {

class HeadCollider : public eng::Script {
  public:
    std::string tag;
    /// Whether the head touched a collider tagged `tag` at its last bump.
    bool hitTagged = false;

  protected:
    void onCollisionEnter(const eng::Collision2D& c) override;
};

} // namespace game
