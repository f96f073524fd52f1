// The game's own clips, synthesised at start-up: every one exists, stays inside full scale and
// is audible, comes out the same on every run, and the looping ones join seamlessly.

#include "field/sound_clips.h"
#include "platform/audio/audio.h"
#include "platform/audio/mixer.h"
#include "tests/platform/audio/audio_probe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace eng;

namespace {

constexpr int kRate = 44100;

std::vector<float> listen(MixerDevice& d, float seconds) {
    std::vector<float> out(static_cast<size_t>(seconds * kRate) * d.mixer().channels());
    d.render(out.data(), static_cast<int>(out.size()) / d.mixer().channels());
    return out;
}

const Audio& gameClips() {
    static Audio audio = [] {
        Audio a(nullptr);
        game::addGameClips(a);
        return a;
    }();
    return audio;
}

bool isLooping(std::string_view name) {
    for (auto n : game::kLoopingClipNames)
        if (n == name) return true;
    return false;
}

} // namespace

TEST(GameClips, EveryGameClipExistsAndStaysInsideFullScale) {
    const Audio& audio = gameClips();
    EXPECT_EQ(audio.clipCount(), game::kGameClipNames.size());
    for (auto name : game::kGameClipNames) {
        const AudioClip* c = audio.clip(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->name, name);
        EXPECT_FALSE(c->samples.empty()) << name;
        EXPECT_EQ(c->sampleRate, kRate) << name;
        EXPECT_EQ(c->loopable, isLooping(name)) << name;
        for (float s : c->samples) ASSERT_TRUE(std::isfinite(s) && s >= -1 && s <= 1) << name;
        EXPECT_GT(probe::peak(c->samples), 0.3f) << name << " is audible";
        if (!c->loopable) {
            EXPECT_LT(std::fabs(c->samples.back()), 0.01f) << name << " ends in silence";
        }
    }
    EXPECT_GE(audio.clip("music")->duration(), 30.0);
    EXPECT_GT(audio.clip("matchOver")->duration(), audio.clip("whistle")->duration());
}

TEST(GameClips, GameClipsAreTheSameOnEveryRun) {
    Audio again(nullptr);
    game::addGameClips(again);
    for (auto name : game::kGameClipNames)
        EXPECT_EQ(again.clip(name)->samples, gameClips().clip(name)->samples) << name;
}

TEST(GameClips, TheThreeCrashesDiffer) {
    const Audio& audio = gameClips();
    const AudioClip* crashes[] = {audio.clip("crash1"), audio.clip("crash2"), audio.clip("crash3")};
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j) EXPECT_NE(crashes[i]->samples, crashes[j]->samples);
}

TEST(GameClips, LoopingClipsJoinTheirStartSeamlessly) {
    for (auto name : game::kLoopingClipNames) {
        const auto& s = gameClips().clip(name)->samples;
        // A loop cut anywhere would jump by a good part of its level; a seamless one steps
        // from its last sample to its first like any other step.
        double sumSquares = 0;
        for (size_t i = 1; i < s.size(); ++i) sumSquares += std::pow(s[i] - s[i - 1], 2);
        float typicalStep = static_cast<float>(std::sqrt(sumSquares / s.size()));
        EXPECT_LE(std::fabs(s.front() - s.back()), 3 * typicalStep) << name;
    }
    // The hum is steady: it neither fades out nor in at the join.
    const auto& hum = gameClips().clip("engineHum")->samples;
    const size_t n = kRate / 20;
    float head = probe::rms(hum.data(), n), tail = probe::rms(hum.data() + hum.size() - n, n);
    EXPECT_NEAR(head / tail, 1.0f, 0.3f);
}

TEST(GameClips, EngineHumOverItsPitchRangeThroughTheMixer) {
    Audio audio(std::make_shared<MixerDevice>(kRate, 1));
    game::addGameClips(audio);
    auto& dev = dynamic_cast<MixerDevice&>(audio.device());
    VoiceId hum = audio.play("engineHum", {.volume = 1, .pitch = 0.5f, .loop = true});
    std::vector<float> out;
    for (float pitch = 0.5f; pitch <= 1.0f; pitch += 0.05f) {
        dev.setVoicePitch(hum, pitch);
        auto block = listen(dev, 0.1f);
        out.insert(out.end(), block.begin(), block.end());
    }
    EXPECT_TRUE(dev.isVoicePlaying(hum));
    EXPECT_GT(probe::peak(out), 0.3f);
    EXPECT_LE(probe::peak(out), 1.0f);
}
