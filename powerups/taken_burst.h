#pragma once
// TakenBurst: the short effect where the ball takes a pick-up. Its particles burst once when
// it appears, its ring swells and fades, and the object removes itself.

#include "platform/core/ref.h"
#include "platform/core/script.h"

#include <string_view>

namespace eng {
class SpriteRenderer;
}

namespace game {

class TakenBurst : public eng::Script {
  public:
    /// The child that draws the ring.
    static constexpr std::string_view kRing = "ring";
    float lifetime = 0.8f;     // s until the object removes itself
    float ringSeconds = 0.35f; // s of the ring's swell and fade
    float ringScale = 3;       // the ring's size at the end of its swell

  protected:
    void start() override;

  private:
    /// The ring's sprite, which the fade's callback reaches through this script: a callback
    /// holding only a pointer fits in place, so a burst allocates nothing.
    eng::Ref<eng::SpriteRenderer> ringSprite_;
};

} // namespace game
