#pragma once
// effectControllerBall on "effectSourceBall": the sounds of the ball and of goals, as one-shots
// on the object's sound source; a few refuse to play again within a short hold-off so that a
// burst of contacts makes one sound.

#include "platform/core/script.h"

#include <string>
#include <string_view>

namespace eng {
class AudioSource;
}

namespace game {

class effectControllerBall : public eng::Script {
  public:
    bool isAvailableBall = true, isAvailableBall2 = true, isAvailableBall3 = true,
         isAvailableBall4 = true;
    std::string ballSek1, ballShootSound, topDirek1, macBitti, potayaCarpma, basket_, goalHorn,
        golKacma, golAlkis, hitJumper;

    // Hold-offs in game seconds, one per gate (routines "fixerBallHit" .. "fixerBallHit4").
    static constexpr double kBallHitHoldOff = 0.02;
    static constexpr double kKickHoldOff = 0.15;
    static constexpr double kBounceHoldOff = 0.15;
    static constexpr double kGoalMissedHoldOff = 2.25;

    void PlayTopYereCarpma();
    void BallKickSound();
    void PlayTopDirek();
    void ballHitJumper();
    void PlayGolKacma();
    void PlayGolAlkis();
    void PlayGoalHorn();
    void PlayBasket();
    void MacBitti();
    void PlayBallHit();
    void PotayaCarpma();

  protected:
    void awake() override;

  private:
    void play(std::string_view clip, float volume = 1);
    eng::Ref<eng::AudioSource> source_;
};

} // namespace game
