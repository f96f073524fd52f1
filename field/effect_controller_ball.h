#pragma once
// effectControllerBall on "effectSourceBall": the sounds of the ball and of goals, as one-shots
// on the object's sound source; a few refuse to play again within a short hold-off so that a
// burst of contacts makes one sound.

#include "platform/script.h"

#include <string>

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
    eng::Routine fixerBallHit();
    eng::Routine fixerBallHit2();
    eng::Routine fixerBallHit3();
    eng::Routine fixerBallHit4();
    eng::Ref<eng::AudioSource> source_;
};

} // namespace game
