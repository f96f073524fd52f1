#pragma once
// Audio: the clips of the game, the device that plays them, and the AudioSource component that
// scripts use. The device is an interface so that headless runs and tests record what was
// played (NullAudioDevice) while the windowed game mixes it on the sound card.

#include "platform/core/game_object.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Log;

/// Clamps into [lo, hi]; a value that is not a number gives the fallback.
inline float clampFinite(float v, float lo, float hi, float fallback) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

/// A mono sound, synthesised or loaded once and shared by every voice that plays it.
struct AudioClip {
    std::string name;
    std::vector<float> samples;
    int sampleRate = 44100;
    /// The end joins the start without a click, so it can loop.
    bool loopable = false;

    double duration() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
};

/// Clips made all at once somewhere else (once per process, say).
using ClipSet = std::vector<std::shared_ptr<const AudioClip>>;

class Audio;

/// A playing sound on a device; 0 is no voice.
using VoiceId = std::uint32_t;
constexpr VoiceId kNoVoice = 0;

struct VoiceStart {
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    /// Fire-and-forget over whatever the source is playing (recorded, otherwise the same).
    bool oneShot = false;
};

/// What the sources call. Operations on a finished or unknown voice do nothing.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    virtual VoiceId start(std::shared_ptr<const AudioClip> clip, const VoiceStart& how) = 0;
    /// Starts a clip the library has been promised but does not hold yet. A device that
    /// needs the samples at once takes the clip from the library now (which waits for it); one
    /// that can start a voice by its name alone may take it later or never.
    virtual VoiceId startPromised(std::string_view clipName, const VoiceStart& how,
                                  const Audio& library);
    virtual void setVoiceVolume(VoiceId voice, float volume) = 0;
    virtual void setVoicePitch(VoiceId voice, float pitch) = 0;
    virtual void stopVoice(VoiceId voice) = 0;
    virtual bool isVoicePlaying(VoiceId voice) const = 0;
    /// Overall gain after the voices are summed (mute is a master volume of 0).
    virtual void setMasterVolume(float volume) = 0;
    /// Game frames pass real time to the device; a device without a clock of its own uses it.
    virtual void update(double realDt) { (void)realDt; }
    /// Which device, in what format, or why it is silent.
    virtual std::string describe() const = 0;
    /// Where the device reports its state; a device with nothing to say ignores it.
    virtual void setLog(Log* log) { (void)log; }
};

/// Plays nothing and records every start, for headless runs and tests. A non-looping voice
/// counts as playing for its clip's duration divided by its pitch, measured by update().
class NullAudioDevice final : public AudioDevice {
  public:
    /// Timed voices last as long as their clips. Untimed ones that do not loop end at the next
    /// update, so no clip's samples are ever needed: a run that nobody hears (the exhibition)
    /// never waits for its sounds to be synthesised.
    enum class Voices { Timed, Untimed };
    /// The record and the voices have their whole room from the start (as many voices as a
    /// real device's mixer plays at once, 64): growing them would allocate at moments nobody
    /// chose, in the middle of play.
    explicit NullAudioDevice(Voices voices = Voices::Timed) : timed_(voices == Voices::Timed) {
        plays_.reserve(2 * kKeep);
        voices_.reserve(kMostVoices);
    }

    struct Play {
        VoiceId voice = kNoVoice;
        std::string clip;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool oneShot = false;
        /// Device time (the sum of update() steps) when it started.
        double time = 0;
    };
    /// At least the most recent kKeep plays are kept (at most twice that), so that a long
    /// headless run does not grow without end; dropping the oldest in one go allocates
    /// nothing.
    static constexpr size_t kKeep = 4096;
    static constexpr size_t kMostVoices = 64;

    const std::vector<Play>& plays() const { return plays_; }
    void clearPlays() { plays_.clear(); }
    size_t playingCount() const { return voices_.size(); }
    /// Current volume and pitch of a playing voice; -1 when it is not playing.
    float voiceVolume(VoiceId voice) const;
    float voicePitch(VoiceId voice) const;
    float masterVolume() const { return master_; }
    double time() const { return time_; }

    VoiceId start(std::shared_ptr<const AudioClip> clip, const VoiceStart& how) override;
    /// A looping voice (and any untimed one) needs nothing of its clip here, so it starts
    /// without waiting for it.
    VoiceId startPromised(std::string_view clipName, const VoiceStart& how,
                          const Audio& library) override;
    void setVoiceVolume(VoiceId voice, float volume) override;
    void setVoicePitch(VoiceId voice, float pitch) override;
    void stopVoice(VoiceId voice) override;
    bool isVoicePlaying(VoiceId voice) const override;
    void setMasterVolume(float volume) override { master_ = volume; }
    void update(double realDt) override;
    std::string describe() const override { return "null device (records plays, silent)"; }

  private:
    struct Voice {
        VoiceId id;
        double remaining; // seconds of clip still to play at pitch 1
        float volume, pitch;
        bool loop;
    };
    Voice* find(VoiceId voice);
    const Voice* find(VoiceId voice) const;
    VoiceId record(std::string_view clip, double duration, const VoiceStart& how);

    std::vector<Play> plays_;
    std::vector<Voice> voices_;
    VoiceId next_ = 1;
    float master_ = 1;
    double time_ = 0;
    bool timed_ = true;
};

/// The clip library, master volume and mute, in front of one device.
class Audio {
  public:
    /// A null device means a NullAudioDevice.
    explicit Audio(std::shared_ptr<AudioDevice> device);

    /// Where missing or bad clips and the device's state are reported (stderr until then).
    void setLog(Log* log);

    /// Adds or replaces a clip. Empty clips and clips without a sample rate are refused;
    /// samples that are not finite or outside [-1, 1] are repaired, with a log line.
    void addClip(std::string name, AudioClip clip);
    /// Adds, by the names they will have, clips that are still being made (synthesised the
    /// first time they are needed, say). They are waited for only when something needs one:
    /// looking a clip up, or a device that plays samples starting one.
    void addClipsLater(std::vector<std::string> names, std::shared_future<ClipSet> clips);
    /// The clip of that name, or null (logged once per missing name). Valid until a clip of
    /// the same name replaces it.
    const AudioClip* clip(std::string_view name) const;
    std::shared_ptr<const AudioClip> sharedClip(std::string_view name) const;
    size_t clipCount() const {
        takePromised();
        return clips_.size();
    }

    float masterVolume() const { return master_; }
    void setMasterVolume(float volume);
    bool muted() const { return muted_; }
    void setMuted(bool muted);

    /// Starts a clip by name on the device; kNoVoice if the clip is missing.
    VoiceId play(std::string_view clipName, const VoiceStart& how);
    /// Told of every sound started that does not loop, before it starts (to keep a record of
    /// what was heard); empty by default. Setting it replaces the one before.
    using PlayListener = std::function<void(std::string_view clipName, const VoiceStart& how)>;
    void setPlayListener(PlayListener listener) { listener_ = std::move(listener); }
    AudioDevice& device() { return *device_; }

    /// Called once per frame with the real frame time.
    void update(double realDt) { device_->update(realDt); }

  private:
    void report(const std::string& line) const;
    void pushMaster();
    bool promised(std::string_view name) const { return promisedNames_.count(name) > 0; }
    /// Waits for the promised clips and adds those not replaced meanwhile.
    void takePromised() const;

    std::shared_ptr<AudioDevice> device_;
    mutable std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    mutable std::set<std::string, std::less<>> promisedNames_;
    mutable std::shared_future<ClipSet> promised_;
    mutable std::set<std::string, std::less<>> reportedMissing_;
    Log* log_ = nullptr;
    float master_ = 1;
    bool muted_ = false;
    PlayListener listener_;
};

/// A sound emitter on a game object: one clip of its own that it plays, loops and stops, and
/// one-shots of any clip over it. Silent while disabled or inactive; deactivating or destroying
/// the object stops every voice it started. Volume, pitch and mute apply at once to everything
/// it is playing.
class AudioSource : public Component {
  public:
    static constexpr float kMinPitch = 0.1f, kMaxPitch = 3.0f;

    AudioSource() { voices_.reserve(kVoiceRoom); }
    explicit AudioSource(std::string clipName) : clip_(std::move(clipName)) {
        voices_.reserve(kVoiceRoom);
    }
    /// Copies the settings; a copy plays nothing until it is told to.
    AudioSource(const AudioSource& o);
    /// Takes the settings, playing nothing: for a source out of play (a destroyed copy the
    /// scene kept).
    AudioSource& operator=(const AudioSource& o);

    const std::string& clip() const { return clip_; }
    /// Takes effect at the next play().
    void setClip(std::string clipName) { clip_ = std::move(clipName); }
    float volume() const { return volume_; }
    void setVolume(float volume);
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    bool loop() const { return loop_; }
    /// Takes effect at the next play().
    void setLoop(bool loop) { loop_ = loop; }
    bool playOnAwake() const { return playOnAwake_; }
    /// Plays the clip whenever the source becomes active and enabled.
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }
    bool mute() const { return mute_; }
    void setMute(bool mute);

    /// Starts the source's clip from the beginning (restarting it if it is playing).
    void play();
    void stop();
    /// Whether the source's own clip is playing (one-shots do not count).
    bool isPlaying() const;
    /// Plays a clip once over whatever is playing, at the source's volume times volumeScale
    /// (clamped to [0, 1]).
    void playOneShot(std::string_view clipName, float volumeScale = 1.0f);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    struct Voice {
        VoiceId id;
        float scale;
    };
    float gainOf(const Voice& v) const { return mute_ ? 0.0f : volume_ * v.scale; }
    VoiceId startVoice(std::string_view clipName, float scale, bool loop, bool oneShot);
    void applyVolume();
    void stopAll();
    void forgetFinished();
    /// Voices a source has room for: its own and the one-shots over it (a car's crash and jump
    /// sounds overlap, more than 4 at once).
    static constexpr size_t kVoiceRoom = 8;

    std::string clip_;
    float volume_ = 1, pitch_ = 1;
    bool loop_ = false, playOnAwake_ = false, mute_ = false;
    VoiceId main_ = kNoVoice;
    std::vector<Voice> voices_; // the main voice (scale 1) and the one-shots
};

} // namespace eng
