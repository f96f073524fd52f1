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
    eng::Ref<eng::SpriteRenderer> look = sprite;
    tweens().value(*ring, 1, 0, ringSeconds, [look](float a) {
        if (look) look->color.a = a;
    });
}

} // namespace game
