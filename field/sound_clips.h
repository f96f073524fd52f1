#pragma once
// The game's sounds, synthesised from code when the game starts (mono, 44100 Hz, the same
// samples on every run).

#include <array>
#include <string_view>

namespace eng {
class Audio;
}

namespace game {

inline constexpr std::array<std::string_view, 23> kGameClipNames = {
    "buttonClick", "jump",     "coinsSpent",    "bigWin",    "powerUpAppear", "powerUpTake",
    "carJump",     "whistle",  "crash1",        "crash2",    "crash3",        "ballBounce",
    "ballKick",    "postHit",  "matchOver",     "hoopHit",   "goalSwish",     "stadiumHorn",
    "goalMissed",  "applause", "launcherBoing", "engineHum", "music"};

/// Clips that are made to loop: their end runs on into their start.
inline constexpr std::array<std::string_view, 2> kLoopingClipNames = {"engineHum", "music"};

/// Synthesises every clip of kGameClipNames into the audio library.
void addGameClips(eng::Audio& audio);

} // namespace game
