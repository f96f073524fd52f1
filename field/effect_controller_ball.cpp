/*
 * Plays ball and goal one-shots through the AudioSource found in awake(); without one, play() does
 * nothing. Four of the methods first ask passGate(), each with its own flag, routine name and
 * hold-off, so a shut gate mutes just its own sound. The others play on each call.
 */
#include "field/effect_controller_ball.h"

#include "field/hold_off.h"
#include "platform/audio/audio.h"
#include "platform/core/random.h"

namespace game {

void effectControllerBall::awake() {
    source_ = gameObject().getComponent<eng::AudioSource>();
    if (!source_) log("effectControllerBall: no sound source on " + gameObject().name());
}

void effectControllerBall::play(std::string_view clip, float volume) {
    if (source_) source_->playOneShot(clip, volume);
}

void effectControllerBall::PlayTopYereCarpma() {
    // Shares the clip ballSek1 with PlayBallHit() but not its gate, so the two can sound together.
    if (passGate(*this, isAvailableBall3, "fixerBallHit3", kBounceHoldOff)) play(ballSek1, 0.6f);
}

void effectControllerBall::BallKickSound() {
    if (passGate(*this, isAvailableBall2, "fixerBallHit2", kKickHoldOff))
        play(ballShootSound, 0.4f);
}

void effectControllerBall::PlayTopDirek() {
    play(topDirek1);
}
void effectControllerBall::ballHitJumper() {
    play(hitJumper);
}

void effectControllerBall::PlayGolKacma() {
    if (passGate(*this, isAvailableBall4, "fixerBallHit4", kGoalMissedHoldOff))
        play(golKacma, 0.8f);
}

void effectControllerBall::PlayGolAlkis() {
    play(golAlkis, 0.4f);
}
void effectControllerBall::PlayGoalHorn() {
    play(goalHorn, 0.075f);
}
void effectControllerBall::PlayBasket() {
    play(basket_);
}
void effectControllerBall::MacBitti() {
    play(macBitti);
}

void effectControllerBall::PlayBallHit() {
    // Leaving before the draw means a refused hit takes no random number.
    if (!passGate(*this, isAvailableBall, "fixerBallHit", kBallHitHoldOff)) return;
    // The draw picks one of three bounce variants, which are all the same clip.
    random().range(0, 3);
    play(ballSek1);
}

void effectControllerBall::PotayaCarpma() {
    play(potayaCarpma);
}

} // namespace game
