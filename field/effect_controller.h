#pragma once
// effectController on "effectSource": every short sound of cars, rounds, menus and gold, as a
// one-shot on the object's sound source. Clips are scene data (clip names).

#include "platform/script.h"

#include <string>
#include <vector>

namespace eng {
class AudioSource;
}

namespace game {

class effectController : public eng::Script {
  public:
    std::string Click, Jump, potayaCarpma, bigwin, cspend, popInst, popTake, carJumpSound,
        roundResetDudukSound;
    std::vector<std::string> carCrashSounds;
    bool isAvailableJump = true;

    void PlayClick();
    void PlayCarCrash();
    void PlayCarCrashSmooth();
    void PlayDuduk();
    void PlayCarJump();
    void playPopInst();
    void playPopTake();
    void bigwingold();
    void coin_spending();
    void unlockedform();
    void PotayaCarpma();
    void PlayJump();

  protected:
    void awake() override;

  private:
    eng::Routine fixerJump();
    eng::Ref<eng::AudioSource> source_;
};

} // namespace game
