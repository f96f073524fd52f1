#include "powerups/taken_burst.h"

#include "platform/core/scene.h"
#include "platform/render/render.h"
#include "platform/tweens/tweens.h"

namespace game {

void TakenBurst::start() {
    scene().destroy(&gameObject(), lifetime);
    eng::GameObject* ring = gameObject().findChild(kRing);
    auto* sprite = ring ? ring->getComponent<eng::SpriteRenderer>() : nullptr;
    if (!sprite) return;
    tweens().scale(*ring, {ringScale, ringScale, 1}, ringSeconds);
    ringSprite_ = sprite;
    // The ring is this object's child: the fade ends with it, never after this script.
    tweens().value(*ring, 1, 0, ringSeconds, [this](float a) {
        if (ringSprite_) ringSprite_->color.a = a;
    });
}

} // namespace game
