/*
 * Turns a Shake preset into one position tween on the object that carries this script.
 */
#include "field/fps_display.h"

#include "platform/tweens/tweens.h"

namespace game {

void FPSDisplay::shake(const Shake& s) {
    tweens().shakePosition(gameObject(), s.duration, s.strength, s.vibrato, s.randomness);
}

void FPSDisplay::ShakeCam() {
    shake(kGoalShake);
}

void FPSDisplay::ShakeCamDirek() {
    shake(kPostShake);
}

} // namespace game
