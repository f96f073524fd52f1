/*
 * Plays one-shot effects through the AudioSource that awake() finds on the same object. The public
 * methods choose a clip, a volume and a repeat count, and all end in play(), which does nothing
 * without a source. The two crash methods draw their clip at random first, and PlayJump() must
 * pass a hold-off gate.
 */
#include "field/effect_controller.h"

#include "field/hold_off.h"
#include "platform/audio/audio.h"
#include "platform/core/random.h"

namespace game {

void effectController::awake() {
    source_ = gameObject().getComponent<eng::AudioSource>();
    if (!source_) log("effectController: no sound source on " + gameObject().name());
}

void effectController::play(std::string_view clip, float volume, int times) {
    if (!source_) return;
    for (int i = 0; i < times; ++i) source_->playOneShot(clip, volume);
}

void effectController::playRandomCrash(float volume) {
    // An empty list has no valid index to draw, so it is logged and left before the draw.
    if (carCrashSounds.empty()) {
        log("effectController: no car crash clips");
        return;
    }
    int n = static_cast<int>(carCrashSounds.size());
    play(carCrashSounds[static_cast<size_t>(random().range(0, n))], volume);
}

void effectController::PlayClick() {
    play(Click);
}
void effectController::PlayCarCrash() {
    playRandomCrash(0.75f);
}
void effectController::PlayCarCrashSmooth() {
    playRandomCrash(1);
}
void effectController::PlayDuduk() {
    play(roundResetDudukSound);
}
void effectController::PlayCarJump() {
    play(carJumpSound);
}
void effectController::playPopInst() {
    play(popInst, 1, 2);
}
void effectController::playPopTake() {
    play(popTake, 1, 2);
}
void effectController::bigwingold() {
    play(bigwin);
}
void effectController::coin_spending() {
    // The nine copies start in the same call, so they stack into one louder sound.
    play(cspend, 1, 9);
}
void effectController::unlockedform() {
    play(bigwin);
}
void effectController::PotayaCarpma() {
    play(potayaCarpma);
}
void effectController::PlayJump() {
    if (passGate(*this, isAvailableJump, "fixerJump", kJumpHoldOff)) play(Jump);
}

} // namespace game
