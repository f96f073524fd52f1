/*
 * Mixes up to 64 voices into one mono signal, limits it and copies it to every output channel.
 * start() claims a free slot and the setters only change stored values; mix() does the audible
 * work, with mixVoice() adding each busy voice before the master gain and limit() shape the sum. A
 * slot becomes free again only inside mixVoice(), so a stopped voice holds its slot until mix()
 * has faded it out.
 */
#include "platform/audio/mixer.h"

#include <cmath>

namespace eng {

namespace {

// A voice id holds the slot in its low 6 bits and a serial number above them: serial 3 in slot 5
// is 3 * 64 + 5 = 197. The mask below works only while kMaxVoices is a power of two.
constexpr int kIndexBits = 6;
static_assert((1 << kIndexBits) == Mixer::kMaxVoices);
static_assert(NullAudioDevice::kMostVoices == Mixer::kMaxVoices); // its room for voices
constexpr VoiceId kIndexMask = Mixer::kMaxVoices - 1;

// Never overshoots, so a gain lands exactly on its target; mixVoice() relies on this when it
// compares with 0.
float approach(float value, float target, float step) {
    if (value < target) return std::min(value + step, target);
    return std::max(value - step, target);
}

/// The one-pole smoothing factor that closes 63 % of a gap in the given time.
float smoothing(float seconds, int sampleRate) {
    // The result is the share of the gap kept per sample: 0.001 s at 44100 Hz gives exp(-1 /
    // 44.1), about 0.978.
    return std::exp(-1.0f / (seconds * static_cast<float>(sampleRate)));
}

/// Bends samples above the ceiling towards 1 without ever reaching past it.
float softClip(float x) {
    float a = std::fabs(x);
    if (a <= Mixer::kCeiling) return x;
    constexpr float room = 1.0f - Mixer::kCeiling;
    // The curve leaves the ceiling with slope 1, so there is no kink: 1.0 becomes 0.9 + 0.1 *
    // tanh(1), about 0.976.
    float bent = std::min(Mixer::kCeiling + room * std::tanh((a - Mixer::kCeiling) / room), 1.0f);
    return std::copysign(bent, x);
}

} // namespace

Mixer::Mixer(int sampleRate, int channels)
    : sampleRate_(std::max(sampleRate, 8000)), channels_(std::max(channels, 1)),
      rampStep_(1.0f / (kRampSeconds * static_cast<float>(sampleRate_))),
      attack_(smoothing(kLimiterAttackSeconds, sampleRate_)),
      release_(smoothing(kLimiterReleaseSeconds, sampleRate_)) {}

Mixer::Voice* Mixer::find(VoiceId voice) {
    // The low bits pick the slot and the full id must then match, so an old id does not reach a
    // newer voice in the same slot. A voice that is fading out is not found either. Callers hold
    // mutex_.
    Voice& v = voices_[voice & kIndexMask];
    return voice != kNoVoice && v.id == voice && v.state == State::Playing ? &v : nullptr;
}

const Mixer::Voice* Mixer::find(VoiceId voice) const {
    return const_cast<Mixer*>(this)->find(voice);
}

VoiceId Mixer::start(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) {
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return kNoVoice;
    std::shared_ptr<const AudioClip> previous; // freed after the lock, outside the callback
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (v.state != State::Free) continue;
        // mixVoice() leaves a finished clip in its slot, so the old one is taken out here when the
        // slot is reused.
        previous = std::move(v.clip);
        // The serial wraps within the 26 bits left above the index and skips 0, since serial 0 in
        // slot 0 would equal kNoVoice.
        serial_ = (serial_ + 1) & (~VoiceId{0} >> kIndexBits);
        if (serial_ == 0) serial_ = 1;
        v.data = clip->samples.data();
        v.length = static_cast<double>(clip->samples.size());
        // A 22050 Hz clip on a 44100 Hz output advances 0.5 samples per frame.
        v.rate = static_cast<double>(clip->sampleRate) / sampleRate_;
        v.clip = std::move(clip);
        v.pos = 0;
        v.pitch = clampFinite(pitch, 0.01f, kMaxPitch, 1.0f);
        // Starting from silence lets the ramp bring the voice in without a click.
        v.gain = 0;
        v.target = clampFinite(volume, 0.0f, 1.0f, 0.0f);
        v.loop = loop;
        v.state = State::Playing;
        v.id = (serial_ << kIndexBits) | static_cast<VoiceId>(i);
        return v.id;
    }
    return kNoVoice;
}

void Mixer::setVolume(VoiceId voice, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(voice)) v->target = clampFinite(volume, 0.0f, 1.0f, v->target);
}

void Mixer::setPitch(VoiceId voice, float pitch) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(voice)) v->pitch = clampFinite(pitch, 0.01f, kMaxPitch, v->pitch);
}

void Mixer::stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(voice)) {
        // From here find() ignores the voice, so later volume changes cannot undo the fade.
        v->state = State::Stopping;
        v->target = 0;
    }
}

bool Mixer::isPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return find(voice) != nullptr;
}

int Mixer::activeVoices() const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& v : voices_) n += v.state != State::Free;
    return n;
}

void Mixer::setMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    masterTarget_ = clampFinite(volume, 0.0f, 1.0f, masterTarget_);
}

void Mixer::mixVoice(Voice& v, float* mono, int frames) const {
    const double step = v.pitch * v.rate;
    for (int i = 0; i < frames; ++i) {
        // Needs pos below length, which start() and the end test below ensure.
        auto k = static_cast<size_t>(v.pos);
        float frac = static_cast<float>(v.pos - static_cast<double>(k));
        float a = v.data[k];
        // Past the last sample a loop blends into its first one and other clips into silence.
        float b = static_cast<double>(k + 1) < v.length ? v.data[k + 1] : v.loop ? v.data[0] : 0;
        mono[i] += (a + (b - a) * frac) * v.gain;
        v.gain = approach(v.gain, v.target, rampStep_);
        if (v.state == State::Stopping && v.gain == 0) {
            v.state = State::Free;
            return;
        }
        v.pos += step;
        if (v.pos < v.length) continue;
        if (!v.loop) {
            v.state = State::Free;
            return;
        }
        // The remainder keeps the fraction and copes with a step longer than the clip: position 10
        // in a clip of 3 samples becomes 1.
        v.pos = std::fmod(v.pos, v.length);
    }
}

float Mixer::limit(float x) {
    float level = std::fabs(x);
    // Follows rising levels with the fast attack and falling ones with the slow release. A steady
    // 1.8 settles at a gain of 0.9 / 1.8 = 0.5; peaks that outrun the envelope are left to
    // softClip().
    envelope_ = level + (envelope_ - level) * (level > envelope_ ? attack_ : release_);
    float gain = envelope_ > kCeiling ? kCeiling / envelope_ : 1.0f;
    return softClip(x * gain);
}

void Mixer::mix(float* out, int frames) {
    if (frames <= 0) return;
    std::lock_guard lock(mutex_);
    // Mix mono into the front of the buffer, then spread it over the channels from the back.
    std::fill(out, out + frames, 0.0f);
    for (auto& v : voices_)
        if (v.state != State::Free) mixVoice(v, out, frames);
    for (int i = 0; i < frames; ++i) {
        masterGain_ = approach(masterGain_, masterTarget_, rampStep_);
        out[i] = limit(out[i] * masterGain_);
    }
    // Going backwards, each write lands at or beyond the sample being read, so unread ones
    // survive: in stereo, frame 2 fills 4 and 5 before frame 1 fills 2 and 3.
    for (int i = frames - 1; i >= 0; --i) {
        float s = out[i];
        for (int c = channels_ - 1; c >= 0; --c) out[i * channels_ + c] = s;
    }
}

std::string MixerDevice::describe() const {
    return "mixer, " + std::to_string(mixer_.sampleRate()) + " Hz, " +
           std::to_string(mixer_.channels()) + " channels";
}

} // namespace eng
