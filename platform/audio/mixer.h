#pragma once
// The game's own software mixer: a fixed set of voices that read mono clips at any pitch
// (linear interpolation), ramp every gain change over a few milliseconds so that nothing
// clicks, and sum into a limiter that keeps the output inside full scale. The main thread
// starts and steers voices; the sound card's thread calls mix(). Both hold one mutex briefly,
// and mix() never allocates or frees.

#include "platform/audio/audio.h"

#include <array>
#include <memory>
#include <mutex>

namespace eng {

class Mixer {
  public:
    static constexpr int kMaxVoices = 64;
    /// Time for a gain to travel from silence to full volume (or back).
    static constexpr float kRampSeconds = 0.004f;
    /// Level above which the limiter turns the sum down; above it a soft clip bends the
    /// remaining peaks so that no sample reaches past 1.
    static constexpr float kCeiling = 0.9f;
    static constexpr float kLimiterAttackSeconds = 0.001f;
    static constexpr float kLimiterReleaseSeconds = 0.15f;
    static constexpr float kMaxPitch = 8.0f;

    explicit Mixer(int sampleRate = 44100, int channels = 2);
    Mixer(const Mixer&) = delete;

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }

    /// kNoVoice when the clip is empty or every voice is busy.
    VoiceId start(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop);
    void setVolume(VoiceId voice, float volume);
    void setPitch(VoiceId voice, float pitch);
    /// Fades the voice out; it no longer counts as playing.
    void stop(VoiceId voice);
    bool isPlaying(VoiceId voice) const;
    /// Voices still making sound, including those fading out.
    int activeVoices() const;
    void setMasterVolume(float volume);

    /// Fills frames * channels() interleaved samples (the same mono mix on every channel).
    void mix(float* out, int frames);

  private:
    enum class State : unsigned char { Free, Playing, Stopping };
    struct Voice {
        std::shared_ptr<const AudioClip> clip; // released on the main thread only
        const float* data = nullptr;
        double length = 0;
        double pos = 0;
        double rate = 1; // clip samples per output frame at pitch 1
        float pitch = 1;
        float gain = 0, target = 0;
        bool loop = false;
        State state = State::Free;
        VoiceId id = kNoVoice;
    };
    Voice* find(VoiceId voice);
    const Voice* find(VoiceId voice) const;
    void mixVoice(Voice& v, float* mono, int frames) const;
    float limit(float x);

    const int sampleRate_, channels_;
    const float rampStep_, attack_, release_;
    mutable std::mutex mutex_;
    std::array<Voice, kMaxVoices> voices_;
    VoiceId serial_ = 0;
    float masterTarget_ = 1, masterGain_ = 1;
    float envelope_ = 0;
};

/// A device that mixes on demand: render() pulls the next block. Tests listen through it;
/// the front end's sound device feeds the sound card from it.
class MixerDevice : public AudioDevice {
  public:
    explicit MixerDevice(int sampleRate = 44100, int channels = 2) : mixer_(sampleRate, channels) {}

    Mixer& mixer() { return mixer_; }
    void render(float* out, int frames) { mixer_.mix(out, frames); }

    VoiceId start(std::shared_ptr<const AudioClip> clip, const VoiceStart& how) override {
        return mixer_.start(std::move(clip), how.volume, how.pitch, how.loop);
    }
    void setVoiceVolume(VoiceId voice, float volume) override { mixer_.setVolume(voice, volume); }
    void setVoicePitch(VoiceId voice, float pitch) override { mixer_.setPitch(voice, pitch); }
    void stopVoice(VoiceId voice) override { mixer_.stop(voice); }
    bool isVoicePlaying(VoiceId voice) const override { return mixer_.isPlaying(voice); }
    void setMasterVolume(float volume) override { mixer_.setMasterVolume(volume); }
    std::string describe() const override;

  private:
    Mixer mixer_;
};

} // namespace eng
