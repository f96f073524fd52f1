#pragma once
// effectController on "effectSource": every short sound of cars, rounds, menus and gold, as a
// one-shot on the object's sound source. Clips are scene data (clip names). Switching the
// source off (effects setting) silences every operation without changing any caller.

#include "platform/core/script.h"

#include <string>
#include <string_view>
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

    static constexpr double kJumpHoldOff = 0.01; // hold-off of PlayJump (routine "fixerJump")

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
    /// Plays the clip `times` times at once, over whatever is playing.
    void play(std::string_view clip, float volume = 1, int times = 1);
    void playRandomCrash(float volume);
    eng::Ref<eng::AudioSource> source_;
};

} // namespace game
