#include "platform/audio/mixer.h"

#include "tests/platform/audio/audio_probe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

using namespace eng;

namespace {

constexpr int kRate = 44100;

std::vector<float> listen(Mixer& m, float seconds) {
    std::vector<float> out(static_cast<size_t>(seconds * kRate) * m.channels());
    m.mix(out.data(), static_cast<int>(out.size()) / m.channels());
    return out;
}

/// A looping clip holding one level: any jump in the output is the mixer's doing.
std::shared_ptr<const AudioClip> steady(float level) {
    AudioClip c;
    c.samples.assign(4410, level);
    c.loopable = true;
    return probe::shared(std::move(c));
}

} // namespace

TEST(Mixer, PitchScalesTheFrequency) {
    struct Case {
        float pitch;
        int clipRate;
    } cases[] = {{1, 44100}, {2, 44100}, {0.5f, 44100}, {1.5f, 44100}, {1, 48000}, {2, 48000}};
    for (auto c : cases) {
        Mixer m(kRate, 1);
        m.start(probe::shared(probe::sine(441, 1, 0.5f, c.clipRate)), 1, c.pitch, true);
        int cycles = probe::crossings(listen(m, 1));
        EXPECT_NEAR(cycles, 441 * c.pitch, 2) << "pitch " << c.pitch << " clip " << c.clipRate;
    }
}

TEST(Mixer, QuietVoicePassesUnchanged) {
    Mixer m(kRate, 1);
    m.start(probe::shared(probe::sine(441, 1, 0.5f)), 0.8f, 1, true);
    auto out = listen(m, 0.5f);
    EXPECT_NEAR(probe::peak(out), 0.4f, 0.005f);
}

TEST(Mixer, OneShotEndsAfterItsLengthDividedByPitch) {
    Mixer m(kRate, 1);
    VoiceId v = m.start(probe::shared(probe::sine(441, 0.1f)), 1, 2, false);
    listen(m, 0.045f);
    EXPECT_TRUE(m.isPlaying(v));
    listen(m, 0.01f);
    EXPECT_FALSE(m.isPlaying(v));
    EXPECT_EQ(m.activeVoices(), 0);
    auto after = listen(m, 0.01f);
    EXPECT_EQ(probe::peak(after), 0.0f);
}

TEST(Mixer, LoopPlaysUntilStopped) {
    Mixer m(kRate, 1);
    VoiceId v = m.start(probe::shared(probe::sine(441, 0.1f)), 1, 1, true);
    auto out = listen(m, 1);
    EXPECT_TRUE(m.isPlaying(v));
    EXPECT_NEAR(probe::crossings(out), 441, 2);
    m.stop(v);
    EXPECT_FALSE(m.isPlaying(v));
    listen(m, 0.01f);
    EXPECT_EQ(m.activeVoices(), 0);
}

TEST(Mixer, GainChangesDoNotClick) {
    const float level = 0.8f;
    struct Case {
        const char* what;
        std::function<void(Mixer&, VoiceId)> change;
        float settled; // expected level once the ramp is over
    } cases[] = {
        {"start", [](Mixer&, VoiceId) {}, level},
        {"stop", [](Mixer& m, VoiceId v) { m.stop(v); }, 0},
        {"volume", [](Mixer& m, VoiceId v) { m.setVolume(v, 0.1f); }, level * 0.1f},
        {"master", [](Mixer& m, VoiceId) { m.setMasterVolume(0); }, 0},
    };
    for (auto& c : cases) {
        Mixer m(kRate, 1);
        VoiceId v = m.start(steady(level), 1, 1, true);
        auto before = listen(m, 0.02f);
        c.change(m, v);
        auto after = listen(m, 0.02f);
        before.insert(before.end(), after.begin(), after.end());
        // Stepping straight to the new level would jump by up to 0.8 in one sample.
        EXPECT_LT(probe::maxStep(before), 0.01f) << c.what;
        EXPECT_NEAR(after.back(), c.settled, 1e-4f) << c.what;
    }
}

TEST(Mixer, TwentyLoudOneShotsStayInsideFullScale) {
    for (int channels : {1, 2}) {
        Mixer m(kRate, channels);
        auto loud = probe::shared(probe::sine(220, 0.5f, 1.0f));
        std::vector<float> out;
        for (int i = 0; i < 20; ++i) {
            m.start(loud, 1, 1 + 0.05f * static_cast<float>(i), false);
            auto block = listen(m, 0.002f);
            out.insert(out.end(), block.begin(), block.end());
        }
        auto rest = listen(m, 0.5f);
        out.insert(out.end(), rest.begin(), rest.end());
        EXPECT_LE(probe::peak(out), 1.0f) << channels << " channels";
        EXPECT_GT(probe::peak(out), 0.85f) << "the limiter turns down, not off";
    }
}

TEST(Mixer, StereoCarriesTheMonoMixOnBothChannels) {
    Mixer mono(kRate, 1), stereo(kRate, 2);
    for (Mixer* m : {&mono, &stereo})
        m->start(probe::shared(probe::sine(300, 0.2f)), 0.7f, 1.3f, true);
    auto a = listen(mono, 0.1f), b = listen(stereo, 0.1f);
    ASSERT_EQ(b.size(), 2 * a.size());
    for (size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(b[2 * i], a[i]);
        ASSERT_EQ(b[2 * i + 1], a[i]);
    }
}

TEST(Mixer, AStaleVoiceIdDoesNotSteerTheSlotsNextVoice) {
    Mixer m(kRate, 1);
    VoiceId old = m.start(probe::shared(probe::sine(441, 0.01f)), 1, 1, false);
    listen(m, 0.02f);
    VoiceId fresh = m.start(probe::shared(probe::sine(441, 1)), 1, 1, true);
    ASSERT_NE(fresh, kNoVoice);
    EXPECT_NE(fresh, old);
    m.stop(old);
    m.setVolume(old, 0);
    EXPECT_TRUE(m.isPlaying(fresh));
    EXPECT_GT(probe::peak(listen(m, 0.05f)), 0.4f);
}

TEST(Mixer, RefusesEmptyClipsAndMoreVoicesThanItHas) {
    Mixer m(kRate, 1);
    EXPECT_EQ(m.start(nullptr, 1, 1, false), kNoVoice);
    EXPECT_EQ(m.start(probe::shared(AudioClip{}), 1, 1, false), kNoVoice);
    auto tone = probe::shared(probe::sine(441, 1));
    for (int i = 0; i < Mixer::kMaxVoices; ++i) ASSERT_NE(m.start(tone, 1, 1, true), kNoVoice);
    EXPECT_EQ(m.start(tone, 1, 1, true), kNoVoice);
    EXPECT_LE(probe::peak(listen(m, 0.1f)), 1.0f);
}

TEST(Mixer, StrangeValuesAreClamped) {
    Mixer m(kRate, 1);
    VoiceId v = m.start(probe::shared(probe::sine(441, 1)), NAN, INFINITY, true);
    ASSERT_NE(v, kNoVoice);
    m.setVolume(v, 5);
    m.setPitch(v, -3);
    auto out = listen(m, 0.1f);
    for (float x : out) ASSERT_TRUE(std::isfinite(x));
    EXPECT_LE(probe::peak(out), 1.0f);
}

TEST(Mixer, MixingOnAnotherThreadWhileVoicesComeAndGo) {
    Mixer m(kRate, 2);
    auto tone = probe::shared(probe::sine(441, 0.05f));
    std::atomic<bool> done{false};
    std::atomic<int> blocks{0};
    // Like a sound card: a block now and then, not a busy loop holding the lock.
    std::thread card([&] {
        std::vector<float> block(2 * 256);
        while (!done) {
            m.mix(block.data(), 256);
            ++blocks;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    for (int i = 0; i < 1000; ++i) {
        VoiceId v = m.start(tone, 0.5f, 1, i % 3 == 0);
        m.setPitch(v, 1.5f);
        if (i % 2 || i % 3 == 0) m.stop(v);
        if (i % 100 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    done = true;
    card.join();
    EXPECT_GT(blocks.load(), 0);
    std::vector<float> tail(2 * 4410);
    m.mix(tail.data(), 4410);
    EXPECT_EQ(m.activeVoices(), 0) << "every voice was stopped or has ended";
}
