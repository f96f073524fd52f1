#include "platform/audio/audio.h"

#include "platform/audio/mixer.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "tests/platform/audio/audio_probe.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>

using namespace eng;

namespace {

constexpr int kRate = 44100;

EngineConfig config(std::shared_ptr<AudioDevice> device) {
    EngineConfig c;
    c.audioDevice = std::move(device);
    return c;
}

/// An engine whose sounds go to the given device, with a looping test tone and a short blip.
struct Rig {
    explicit Rig(std::shared_ptr<AudioDevice> device = std::make_shared<NullAudioDevice>())
        : engine(config(std::move(device))) {
        engine.audio().setLog(&engine.log());
        engine.audio().addClip("tone", probe::sine(441, 1, 0.5f));
        AudioClip blip = probe::sine(441, 0.5f, 0.5f);
        blip.loopable = false;
        engine.audio().addClip("blip", std::move(blip));
        engine.loadScene(
            [this](Scene& s) { source = &s.create("Speaker").addComponent<AudioSource>("tone"); });
    }
    NullAudioDevice& null() { return dynamic_cast<NullAudioDevice&>(engine.audio().device()); }

    Engine engine;
    AudioSource* source = nullptr;
};

std::vector<float> listen(MixerDevice& d, float seconds) {
    std::vector<float> out(static_cast<size_t>(seconds * kRate) * d.mixer().channels());
    d.render(out.data(), static_cast<int>(out.size()) / d.mixer().channels());
    return out;
}

} // namespace

TEST(Audio, NullDeviceRecordsEveryPlay) {
    Rig r;
    r.source->setVolume(0.5f);
    r.source->setPitch(1.5f);
    r.engine.audio().update(0.25);
    r.source->play();
    r.source->playOneShot("blip", 0.5f);
    const auto& plays = r.null().plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip, "tone");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(plays[0].pitch, 1.5f);
    EXPECT_FALSE(plays[0].oneShot);
    EXPECT_DOUBLE_EQ(plays[0].time, 0.25);
    EXPECT_EQ(plays[1].clip, "blip");
    EXPECT_FLOAT_EQ(plays[1].volume, 0.25f);
    EXPECT_TRUE(plays[1].oneShot);
    EXPECT_TRUE(r.source->isPlaying()) << "a one-shot plays over the source's own clip";
    EXPECT_EQ(r.null().playingCount(), 2u);
}

TEST(Audio, NullDeviceEndsVoicesAfterTheirDurationOverPitch) {
    Audio audio(nullptr);
    audio.addClip("blip", probe::sine(441, 0.5f));
    auto& dev = dynamic_cast<NullAudioDevice&>(audio.device());
    VoiceId once = audio.play("blip", {.pitch = 2});
    VoiceId looped = audio.play("blip", {.loop = true});
    audio.update(0.2);
    EXPECT_TRUE(dev.isVoicePlaying(once));
    audio.update(0.06);
    EXPECT_FALSE(dev.isVoicePlaying(once));
    audio.update(10);
    EXPECT_TRUE(dev.isVoicePlaying(looped));
    EXPECT_NEAR(dev.time(), 10.26, 1e-9);
}

TEST(Audio, SourceRestartsAndStops) {
    Rig r;
    r.source->setLoop(true);
    r.source->play();
    r.source->play();
    EXPECT_EQ(r.null().plays().size(), 2u);
    EXPECT_EQ(r.null().playingCount(), 1u) << "play() restarts rather than doubling";
    r.source->stop();
    EXPECT_FALSE(r.source->isPlaying());
    EXPECT_EQ(r.null().playingCount(), 0u);
}

TEST(Audio, InactiveOrDisabledSourceIsSilent) {
    struct Case {
        const char* what;
        std::function<void(AudioSource&)> silence;
    } cases[] = {
        {"disabled", [](AudioSource& s) { s.setEnabled(false); }},
        {"object inactive", [](AudioSource& s) { s.gameObject().setActive(false); }},
        {"parent inactive",
         [](AudioSource& s) {
             auto& parent = s.scene().create("Parent");
             s.gameObject().setParent(&parent);
             parent.setActive(false);
         }},
    };
    for (auto& c : cases) {
        Rig r;
        c.silence(*r.source);
        r.source->play();
        r.source->playOneShot("blip");
        EXPECT_FALSE(r.source->isPlaying()) << c.what;
        EXPECT_TRUE(r.null().plays().empty()) << c.what;
    }
}

TEST(Audio, DisablingDeactivatingOrDestroyingStopsEveryVoice) {
    struct Case {
        const char* what;
        std::function<void(Rig&)> end;
    } cases[] = {
        {"disable", [](Rig& r) { r.source->setEnabled(false); }},
        {"deactivate", [](Rig& r) { r.source->gameObject().setActive(false); }},
        {"destroy",
         [](Rig& r) {
             r.engine.scene().destroy(&r.source->gameObject());
             r.engine.advanceFrames(1);
         }},
        {"reload",
         [](Rig& r) {
             r.engine.reloadScene();
             r.engine.advanceFrames(1);
         }},
    };
    for (auto& c : cases) {
        Rig r;
        r.source->setLoop(true);
        r.source->play();
        r.source->playOneShot("blip");
        ASSERT_EQ(r.null().playingCount(), 2u);
        c.end(r);
        EXPECT_EQ(r.null().playingCount(), 0u) << c.what;
    }
}

TEST(Audio, PlayOnAwakePlaysWheneverTheSourceIsEnabled) {
    Engine e;
    e.audio().addClip("tone", probe::sine(441, 1));
    AudioSource* s = nullptr;
    e.loadScene([&](Scene& scene) {
        s = &scene.create("Hum").addComponent<AudioSource>("tone");
        s->setPlayOnAwake(true);
        s->setLoop(true);
    });
    auto& dev = dynamic_cast<NullAudioDevice&>(e.audio().device());
    EXPECT_TRUE(s->isPlaying());
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->setEnabled(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(dev.plays().size(), 2u);
    EXPECT_TRUE(dev.plays()[1].loop);
}

TEST(Audio, VolumePitchAndMuteApplyWhilePlaying) {
    Rig r;
    r.source->setLoop(true);
    r.source->play();
    r.source->playOneShot("blip", 0.5f);
    auto& dev = r.null();
    VoiceId main = dev.plays()[0].voice, shot = dev.plays()[1].voice;
    r.source->setPitch(0.5f);
    r.source->setVolume(0.6f);
    EXPECT_FLOAT_EQ(dev.voicePitch(main), 0.5f);
    EXPECT_FLOAT_EQ(dev.voicePitch(shot), 0.5f);
    EXPECT_FLOAT_EQ(dev.voiceVolume(main), 0.6f);
    EXPECT_FLOAT_EQ(dev.voiceVolume(shot), 0.3f);
    r.source->setMute(true);
    EXPECT_FLOAT_EQ(dev.voiceVolume(main), 0);
    r.source->setMute(false);
    EXPECT_FLOAT_EQ(dev.voiceVolume(main), 0.6f);
}

TEST(Audio, SettingsAreClamped) {
    struct Case {
        float in, volume, pitch;
    } cases[] = {{-1, 0, AudioSource::kMinPitch},
                 {0.5f, 0.5f, 0.5f},
                 {10, 1, AudioSource::kMaxPitch},
                 {NAN, 1, 1}};
    for (auto c : cases) {
        Rig r;
        r.source->setVolume(c.in);
        r.source->setPitch(c.in);
        EXPECT_FLOAT_EQ(r.source->volume(), c.volume) << c.in;
        EXPECT_FLOAT_EQ(r.source->pitch(), c.pitch) << c.in;
    }
}

TEST(Audio, OneShotVolumeScaleSetsThePeak) {
    float peaks[2];
    float scales[2] = {1.0f, 0.5f};
    for (int i = 0; i < 2; ++i) {
        auto dev = std::make_shared<MixerDevice>(kRate, 1);
        Rig r(dev);
        r.source->setVolume(0.8f);
        r.source->playOneShot("blip", scales[i]);
        peaks[i] = probe::peak(listen(*dev, 0.2f));
    }
    EXPECT_NEAR(peaks[0], 0.4f, 0.005f);
    EXPECT_NEAR(peaks[0] / peaks[1], 2.0f, 0.02f);
}

TEST(Audio, LivePitchChangeOfALoopingSource) {
    auto dev = std::make_shared<MixerDevice>(kRate, 1);
    Rig r(dev);
    r.source->setLoop(true);
    r.source->play();
    struct Step {
        float pitch;
        int cycles; // in half a second of a 441 Hz tone
    } steps[] = {{1, 220}, {0.5f, 110}, {0.75f, 165}, {1, 220}, {2, 441}};
    for (auto s : steps) {
        r.source->setPitch(s.pitch);
        EXPECT_NEAR(probe::crossings(listen(*dev, 0.5f)), s.cycles, 2) << "pitch " << s.pitch;
    }
    EXPECT_TRUE(r.source->isPlaying());
}

TEST(Audio, MasterVolumeAndMute) {
    Rig r;
    auto& audio = r.engine.audio();
    audio.setMasterVolume(0.4f);
    EXPECT_FLOAT_EQ(r.null().masterVolume(), 0.4f);
    audio.setMuted(true);
    EXPECT_FLOAT_EQ(r.null().masterVolume(), 0);
    audio.setMasterVolume(0.7f);
    EXPECT_FLOAT_EQ(r.null().masterVolume(), 0) << "still muted";
    audio.setMuted(false);
    EXPECT_FLOAT_EQ(r.null().masterVolume(), 0.7f);
    audio.setMasterVolume(3);
    EXPECT_FLOAT_EQ(audio.masterVolume(), 1);
}

TEST(Audio, MissingClipIsNullAndLoggedOnce) {
    Rig r;
    auto& audio = r.engine.audio();
    r.engine.log().clearRecent();
    EXPECT_EQ(audio.clip("nope"), nullptr);
    EXPECT_EQ(audio.clip("nope"), nullptr);
    r.source->setClip("nope");
    r.source->play();
    r.source->playOneShot("nope");
    EXPECT_FALSE(r.source->isPlaying());
    EXPECT_TRUE(r.null().plays().empty());
    ASSERT_EQ(r.engine.log().recent().size(), 1u);
    EXPECT_TRUE(r.engine.log().contains("no clip named 'nope'"));
}

TEST(Audio, BadClipsAreRefusedOrRepaired) {
    Rig r;
    auto& audio = r.engine.audio();
    audio.addClip("empty", AudioClip{});
    AudioClip noRate = probe::sine(441, 0.1f);
    noRate.sampleRate = 0;
    audio.addClip("noRate", std::move(noRate));
    AudioClip wild = probe::sine(441, 0.1f);
    wild.samples[3] = NAN;
    wild.samples[4] = 7;
    wild.samples[5] = -INFINITY;
    audio.addClip("wild", std::move(wild));
    EXPECT_EQ(audio.clip("empty"), nullptr);
    EXPECT_EQ(audio.clip("noRate"), nullptr);
    const AudioClip* fixed = audio.clip("wild");
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->name, "wild");
    EXPECT_LE(probe::peak(fixed->samples), 1.0f);
    EXPECT_TRUE(r.engine.log().contains("'empty' refused"));
    EXPECT_TRUE(r.engine.log().contains("3 samples outside [-1, 1] repaired"));
}

TEST(Audio, ACopiedSourceKeepsSettingsButNotVoices) {
    Rig r;
    r.source->setVolume(0.3f);
    r.source->setPitch(0.7f);
    r.source->setLoop(true);
    r.source->play();
    auto& copy = r.engine.scene().instantiate(r.source->gameObject());
    auto* twin = copy.getComponent<AudioSource>();
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->clip(), "tone");
    EXPECT_FLOAT_EQ(twin->volume(), 0.3f);
    EXPECT_FLOAT_EQ(twin->pitch(), 0.7f);
    EXPECT_FALSE(twin->isPlaying());
    twin->stop();
    copy.setActive(false);
    EXPECT_TRUE(r.source->isPlaying());
}

TEST(Audio, PromisedClipsAreMadeOnlyWhenSomethingNeedsTheirSamples) {
    int made = 0;
    auto clips = std::async(std::launch::deferred, [&made] {
                     ++made;
                     ClipSet set;
                     for (const char* name : {"hum", "bang"}) {
                         AudioClip c = probe::sine(441, 0.5f, 0.5f);
                         c.name = name;
                         set.push_back(std::make_shared<const AudioClip>(std::move(c)));
                     }
                     return set;
                 }).share();
    Rig r;
    Audio& audio = r.engine.audio();
    audio.addClip("bang", probe::sine(441, 0.1f, 0.5f)); // replaced by the promise below
    audio.addClipsLater({"hum", "bang"}, clips);
    audio.addClip("hum", probe::sine(441, 0.25f, 0.5f)); // replaces the promised one

    VoiceStart loop;
    loop.loop = true;
    EXPECT_NE(audio.play("bang", loop), kNoVoice);
    EXPECT_EQ(made, 0) << "a looping voice on the null device needs no samples";
    EXPECT_EQ(r.null().plays().back().clip, "bang");

    VoiceId once = audio.play("bang", {});
    EXPECT_EQ(made, 1) << "a voice that ends needs its clip's length";
    EXPECT_TRUE(r.null().isVoicePlaying(once));
    r.engine.audio().update(0.6);
    EXPECT_FALSE(r.null().isVoicePlaying(once)) << "it ends after the promised clip's length";
    ASSERT_NE(audio.clip("hum"), nullptr);
    EXPECT_NEAR(audio.clip("hum")->duration(), 0.25, 1e-3) << "the clip added after the promise";
    EXPECT_NEAR(audio.clip("bang")->duration(), 0.5, 1e-3);
    EXPECT_EQ(made, 1);

    // Once made, a promise is kept at once.
    Rig other;
    other.engine.audio().addClipsLater({"hum", "bang"}, clips);
    EXPECT_EQ(other.engine.audio().clipCount(), 4u); // tone, blip and the two
}

TEST(Audio, AnUntimedNullDeviceNeverWaitsForPromisedClips) {
    int made = 0;
    auto clips = std::async(std::launch::deferred, [&made] {
                     ++made;
                     return ClipSet{};
                 }).share();
    auto device = std::make_shared<NullAudioDevice>(NullAudioDevice::Voices::Untimed);
    Audio audio(device);
    audio.addClipsLater({"bang"}, clips);
    VoiceId once = audio.play("bang", {});
    ASSERT_NE(once, kNoVoice);
    EXPECT_EQ(device->plays().back().clip, "bang");
    EXPECT_EQ(made, 0) << "nobody listens, so nothing needs the samples";
    audio.update(1.0 / 60);
    EXPECT_FALSE(device->isVoicePlaying(once)) << "a voice that does not loop ends at once";
}
