/*
 * Turns a clip name into a playing voice. A source's play() or playOneShot() goes through
 * startVoice() to Audio::play(), which finds the clip in the library and hands it to the device;
 * the id that comes back is what the source later uses to steer or stop the voice. Clips still
 * being made are known only by name until takePromised() waits for them and adds them to the
 * library. NullAudioDevice plays no sound and counts its voices down in update(), so they run out
 * only as that is called.
 */
#include "platform/audio/audio.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

#include <chrono>
#include <cstdio>

namespace eng {

namespace {

/// Replaces samples that are not finite or outside [-1, 1]; returns how many it changed.
size_t repairSamples(std::vector<float>& samples) {
    size_t changed = 0;
    for (float& s : samples) {
        // A NaN becomes 0 and never compares equal, so it is counted too: {0.5, 1.5, NaN} becomes
        // {0.5, 1, 0} and gives 2.
        float fixed = clampFinite(s, -1.0f, 1.0f, 0.0f);
        if (fixed != s) {
            s = fixed;
            ++changed;
        }
    }
    return changed;
}

} // namespace

// ---- AudioDevice --------------------------------------------------------------------------

VoiceId AudioDevice::startPromised(std::string_view clipName, const VoiceStart& how,
                                   const Audio& library) {
    // The lookup waits for the whole promised set; if no clip has the name even then, start()
    // receives null.
    return start(library.sharedClip(clipName), how);
}

// ---- NullAudioDevice --------------------------------------------------------------------

NullAudioDevice::Voice* NullAudioDevice::find(VoiceId voice) {
    for (auto& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

const NullAudioDevice::Voice* NullAudioDevice::find(VoiceId voice) const {
    return const_cast<NullAudioDevice*>(this)->find(voice);
}

float NullAudioDevice::voiceVolume(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? v->volume : -1.0f;
}

float NullAudioDevice::voicePitch(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? v->pitch : -1.0f;
}

VoiceId NullAudioDevice::start(std::shared_ptr<const AudioClip> clip, const VoiceStart& how) {
    if (!clip) return kNoVoice;
    // A duration of 0 makes an untimed voice that does not loop run out at the next positive
    // update().
    return record(clip->name, timed_ ? clip->duration() : 0, how);
}

VoiceId NullAudioDevice::startPromised(std::string_view clipName, const VoiceStart& how,
                                       const Audio& library) {
    if (!how.loop && timed_) return start(library.sharedClip(clipName), how); // its length ends it
    // Recorded by name alone, without checking that the promised set will contain such a clip.
    return record(clipName, 0, how);
}

VoiceId NullAudioDevice::record(std::string_view clip, double duration, const VoiceStart& how) {
    VoiceId id = next_++;
    // At 8192 entries the oldest 4096 go in one erase, and the new play makes 4097. The reserved
    // room is never outgrown, but positions in plays() shift when this happens.
    if (plays_.size() >= 2 * kKeep) plays_.erase(plays_.begin(), plays_.end() - kKeep);
    plays_.push_back({id, std::string(clip), how.volume, how.pitch, how.loop, how.oneShot, time_});
    voices_.push_back({id, duration, how.volume, how.pitch, how.loop});
    return id;
}

void NullAudioDevice::setVoiceVolume(VoiceId voice, float volume) {
    if (Voice* v = find(voice)) v->volume = volume;
}

void NullAudioDevice::setVoicePitch(VoiceId voice, float pitch) {
    if (Voice* v = find(voice)) v->pitch = pitch;
}

void NullAudioDevice::stopVoice(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool NullAudioDevice::isVoicePlaying(VoiceId voice) const {
    return find(voice) != nullptr;
}

void NullAudioDevice::update(double realDt) {
    // The negated test turns away NaN as well as zero and negative steps; a NaN would spoil time_
    // and the countdowns for good.
    if (!(realDt > 0)) return;
    time_ += realDt;
    // The countdown is in clip seconds, so pitch sets how fast it runs: a 1 s clip at pitch 2 ends
    // after 0.5 s, and a pitch change midway affects only what is left.
    for (auto& v : voices_)
        if (!v.loop) v.remaining -= realDt * v.pitch;
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.remaining <= 0; });
}

// ---- Audio ------------------------------------------------------------------------------

Audio::Audio(std::shared_ptr<AudioDevice> device)
    : device_(device ? std::move(device) : std::make_shared<NullAudioDevice>()) {}

void Audio::setLog(Log* log) {
    log_ = log;
    device_->setLog(log);
}

void Audio::report(const std::string& line) const {
    if (log_)
        log_->line(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

void Audio::addClip(std::string name, AudioClip clip) {
    if (name.empty() || clip.samples.empty() || clip.sampleRate <= 0) {
        report("audio: clip '" + name + "' refused (no name, no samples or no sample rate)");
        return;
    }
    if (size_t n = repairSamples(clip.samples))
        report("audio: clip '" + name + "': " + std::to_string(n) +
               " samples outside [-1, 1] repaired");
    clip.name = name;
    reportedMissing_.erase(name);
    // Withdraws the name from the promise, so that the promised set does not overwrite this clip
    // when it arrives.
    promisedNames_.erase(name);
    clips_[std::move(name)] = std::make_shared<const AudioClip>(std::move(clip));
}

void Audio::addClipsLater(std::vector<std::string> names, std::shared_future<ClipSet> clips) {
    // Blocks until an earlier set is finished, since both would share promised_ and
    // promisedNames_.
    takePromised(); // one promise at a time
    promisedNames_.insert(std::make_move_iterator(names.begin()),
                          std::make_move_iterator(names.end()));
    promised_ = std::move(clips);
    // A zero wait only polls. A set already made goes in now; one still running, or deferred until
    // asked for, stays promised.
    if (promised_.valid() &&
        promised_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        takePromised();
}

void Audio::takePromised() const {
    if (!promised_.valid()) return;
    // get() refers to the set inside the future's shared state, so promised_ is let go only after
    // the loop. Null entries and names not promised, or withdrawn by addClip(), are skipped; a
    // clip that is taken replaces an older one of its name.
    for (const auto& clip : promised_.get())
        if (clip && promisedNames_.count(clip->name)) {
            reportedMissing_.erase(clip->name);
            clips_[clip->name] = clip;
        }
    // Names the set did not deliver are dropped too, so later lookups no longer treat them as on
    // their way.
    promisedNames_.clear();
    promised_ = {};
}

std::shared_ptr<const AudioClip> Audio::sharedClip(std::string_view name) const {
    // Only a promised name causes the wait; other names are answered from clips_ at once.
    if (promised(name)) takePromised();
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    if (reportedMissing_.emplace(name).second)
        report("audio: no clip named '" + std::string(name) + "'");
    return nullptr;
}

const AudioClip* Audio::clip(std::string_view name) const {
    return sharedClip(name).get();
}

void Audio::setMasterVolume(float volume) {
    // A volume that is not finite keeps the old one. While muted the new value is stored but 0 is
    // still sent, so unmuting brings it in.
    master_ = clampFinite(volume, 0.0f, 1.0f, master_);
    pushMaster();
}

void Audio::setMuted(bool muted) {
    muted_ = muted;
    pushMaster();
}

void Audio::pushMaster() {
    device_->setMasterVolume(muted_ ? 0.0f : master_);
}

VoiceId Audio::play(std::string_view clipName, const VoiceStart& how) {
    if (listener_ && !how.loop) listener_(clipName, how);
    // Must come before sharedClip(), which would wait for the set; here the device decides whether
    // it needs the samples now.
    if (promised(clipName)) return device_->startPromised(clipName, how, *this);
    auto c = sharedClip(clipName);
    return c ? device_->start(std::move(c), how) : kNoVoice;
}

// ---- AudioSource ------------------------------------------------------------------------

// A copy and a kept copy made fresh again take the settings in one place, so they cannot drift.
AudioSource::AudioSource(const AudioSource& o) : Component(o) {
    // The assignment copies no voices and clear() keeps the capacity, so the room reserved here
    // remains.
    voices_.reserve(kVoiceRoom);
    *this = o;
}

// Forgets the target's voices without stopping them on the device, so it must not have any that
// still need steering.
AudioSource& AudioSource::operator=(const AudioSource& o) {
    Component::operator=(o);
    clip_ = o.clip_;
    volume_ = o.volume_;
    pitch_ = o.pitch_;
    loop_ = o.loop_;
    playOnAwake_ = o.playOnAwake_;
    mute_ = o.mute_;
    main_ = kNoVoice;
    voices_.clear();
    return *this;
}

void AudioSource::setVolume(float volume) {
    volume_ = clampFinite(volume, 0.0f, 1.0f, volume_);
    applyVolume();
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    applyVolume();
}

void AudioSource::setPitch(float pitch) {
    pitch_ = clampFinite(pitch, kMinPitch, kMaxPitch, pitch_);
    // With no voices the engine is not asked for; the new pitch waits for the next start.
    if (voices_.empty()) return;
    AudioDevice& d = engine().audio().device();
    for (auto& v : voices_) d.setVoicePitch(v.id, pitch_);
}

void AudioSource::applyVolume() {
    if (voices_.empty()) return;
    AudioDevice& d = engine().audio().device();
    for (auto& v : voices_) d.setVoiceVolume(v.id, gainOf(v));
}

VoiceId AudioSource::startVoice(std::string_view clipName, float scale, bool loop, bool oneShot) {
    if (!isActiveAndEnabled()) return kNoVoice;
    forgetFinished();
    Voice v{kNoVoice, scale};
    v.id = engine().audio().play(clipName, {gainOf(v), pitch_, loop, oneShot});
    if (v.id != kNoVoice) voices_.push_back(v);
    return v.id;
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) return;
    // Cuts off only the main voice; one-shots go on.
    stop();
    main_ = startVoice(clip_, 1.0f, loop_, false);
}

void AudioSource::stop() {
    if (main_ == kNoVoice) return;
    engine().audio().device().stopVoice(main_);
    std::erase_if(voices_, [this](const Voice& v) { return v.id == main_; });
    // Cleared last, because the device call and the filter above both read it.
    main_ = kNoVoice;
}

bool AudioSource::isPlaying() const {
    // main_ keeps its id after the clip runs out by itself, so the device has to be asked.
    return main_ != kNoVoice && engine().audio().device().isVoicePlaying(main_);
}

void AudioSource::playOneShot(std::string_view clipName, float volumeScale) {
    // A scale that is not finite becomes 0, which still starts a voice, though a silent one.
    startVoice(clipName, clampFinite(volumeScale, 0.0f, 1.0f, 0.0f), false, true);
}

void AudioSource::forgetFinished() {
    if (voices_.empty()) return;
    AudioDevice& d = engine().audio().device();
    std::erase_if(voices_, [&d](const Voice& v) { return !d.isVoicePlaying(v.id); });
}

void AudioSource::stopAll() {
    if (voices_.empty()) return;
    AudioDevice& d = engine().audio().device();
    for (auto& v : voices_) d.stopVoice(v.id);
    voices_.clear();
    main_ = kNoVoice;
}

void AudioSource::onEnable() {
    if (playOnAwake_) play();
}

void AudioSource::onDisable() {
    stopAll();
}

} // namespace eng
