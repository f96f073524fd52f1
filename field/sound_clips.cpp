/*
 * Synthesises the game's sound clips as 44.1 kHz float samples and registers them by name. A maker
 * starts from a silent buffer, mixes tones and filtered noise into it, mostly through add() and
 * render(), and hands it to finish(), which sets the peak. Since mixing only adds and finish()
 * rescales, the amp values set the balance inside one clip, not its loudness. Makers that need
 * randomness create their own generator with a fixed seed. addGameClips() walks the kMakers table,
 * whose order is checked against kGameClipNames at compile time.
 */
#include "field/sound_clips.h"

#include "platform/audio/audio.h"
#include "platform/core/random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace game {

namespace {

constexpr int kRate = 44100;
constexpr float kInvRate = 1.0f / kRate;
constexpr float kTau = 6.28318530718f;
using Samples = std::vector<float>;

size_t frames(float seconds) {
    // Negative times count as zero, which keeps the cast to size_t from producing a huge length.
    // Example: 0.04 s gives 1764 frames.
    return static_cast<size_t>(std::lround(std::max(seconds, 0.0f) * kRate));
}

/// sin(2 pi p) for a phase p in cycles [0, 1), to about 0.1 %: a parabola, refined.
float sine(float p) {
    // The phase is moved to [-0.5, 0.5) so that one parabola formula serves both half-waves. At p
    // = 0.125, y is 0.75 and the refined result 0.7078, against a true sine of 0.7071.
    float x = p < 0.5f ? p : p - 1.0f;
    float y = 8.0f * x * (1.0f - 2.0f * std::fabs(x));
    return y * (0.775f + 0.225f * std::fabs(y));
}

/// Brings a phase that has moved on by less than a cycle back into [0, 1).
float wrapPhase(float p) {
    // One subtraction is enough because a step is frequency / 44100: even the whistle's 5800 Hz
    // moves only about 0.13 cycle per sample. Negative phases are not brought back, so steps must
    // stay positive.
    return p >= 1.0f ? p - 1.0f : p;
}

enum class Wave { Sine, Triangle, Square, Saw };

/// One cycle of each wave over the phase [0, 1), starting at zero (or its edge).
float wave(Wave w, float p) {
    // The phase offsets of 0.25 and 0.5 make the triangle and the saw start at zero. The triangle,
    // for example, gives 0 at p = 0, 1 at 0.25 and -1 at 0.75.
    switch (w) {
    case Wave::Sine:
        return sine(p);
    case Wave::Triangle:
        return 1.0f - 4.0f * std::fabs(wrapPhase(p + 0.25f) - 0.5f);
    case Wave::Square:
        return p < 0.5f ? 1.0f : -1.0f;
    case Wave::Saw:
        return 2.0f * wrapPhase(p + 0.5f) - 1.0f;
    }
    return 0;
}

/// The one-pole low-pass coefficient for a cut-off frequency.
float onePole(float hz) {
    // The cut-off is capped at 0.45 of the sample rate, 19845 Hz. The result is the share of the
    // remaining distance the filter covers per sample: 900 Hz gives about 0.12.
    return 1.0f - std::exp(-kTau * std::min(hz, 0.45f * kRate) / kRate);
}

/// A linear attack, an exponential decay (time constant; 0 sustains) and a linear release at
/// the end of the note, so that no note starts or ends with a click.
struct Envelope {
    float attack = 0.004f, decay = 0, release = 0.005f;
};

/// Steps an envelope over a sound of n samples, one gain per sample.
class EnvelopeRun {
  public:
    // The release is held to half the sound, so a 5 ms tick with the default 5 ms release fades
    // over about 110 samples instead of its whole length. The inner max calls keep the divisors at
    // one sample or more, even for n = 0. perRelease_ reads left_, so left_ must stay declared
    // before it.
    EnvelopeRun(Envelope e, size_t n)
        : left_(static_cast<float>(n)), perAttack_(1.0f / std::max(1.0f, e.attack * kRate)),
          perRelease_(1.0f / std::max(1.0f, std::min(e.release * kRate, left_ * 0.5f))),
          decayK_(e.decay > 0 ? std::exp(-1.0f / (e.decay * kRate)) : 1.0f) {}

    // Call exactly once per sample, in order, since the counters are the only record of time.
    // done_ is raised before use and left_ lowered after it, so the first and last samples get a
    // small gain rather than zero. The decay in level_ runs from the first sample, also during the
    // attack.
    float next() {
        done_ += 1.0f;
        float ramp = std::min({1.0f, done_ * perAttack_, left_ * perRelease_});
        float gain = level_ * ramp;
        level_ *= decayK_;
        left_ -= 1.0f;
        return gain;
    }

  private:
    float done_ = 0, left_, perAttack_, perRelease_, decayK_, level_ = 1;
};

/// Adds a generated sound to the clip under an envelope, from `at` for `length` seconds. The
/// generator gets the fraction of the sound done. With wrap, what runs past the end continues
/// at the start (for loops).
template <class Generate>
void render(Samples& out, float at, float length, float amp, Envelope e, bool wrap,
            Generate generate) {
    // A length that rounds to zero frames skips the loop, and perSample is then set to 0 to avoid
    // dividing by zero.
    const size_t n = frames(length), begin = frames(at);
    const float perSample = n ? 1.0f / static_cast<float>(n) : 0.0f;
    EnvelopeRun env(e, n);
    float done = 0;
    for (size_t i = 0; i < n; ++i, done += perSample) {
        size_t k = begin + i;
        if (k >= out.size()) {
            // Without wrap, the part of a sound beyond the buffer is dropped, so clips may be
            // shorter than the notes they hold.
            if (!wrap || out.empty()) return;
            k %= out.size();
        }
        // Sounds are summed without a limit here; sums beyond 1 are brought down later by
        // finish(). The generator is called once per sample in time order, which lets it keep its
        // own phase or filter state.
        out[k] += amp * env.next() * generate(done);
    }
}

/// A pitched note, optionally gliding (exponentially) to freqEnd and with a vibrato that
/// can fade out.
struct Tone {
    // Times are in seconds and frequencies in hertz. If freqEnd is set, freq must be above zero,
    // because the glide divides by it.
    float at = 0;
    float length = 0.1f;
    float freq = 440;
    float freqEnd = 0; // 0 holds the pitch
    Wave wave = Wave::Sine;
    float amp = 0.5f;
    Envelope env;
    // For example, 0.03 on a 2900 Hz note swings it by 87 Hz either way. Keep it below 1, or the
    // phase would run backwards past what wrapPhase() handles.
    float vibrato = 0; // depth, as a fraction of the frequency
    float vibratoHz = 6;
    float vibratoFade = 0; // time constant; 0 keeps the depth
};

void add(Samples& out, const Tone& t, bool wrap = false) {
    const float n = std::max(1.0f, t.length * kRate);
    // The per-sample factor is the n-th root of the whole pitch ratio, so multiplying it in n
    // times lands on freqEnd. For 280 to 760 Hz over 0.28 s, that is a ratio of 2.71 spread over
    // 12348 samples.
    const float glide = t.freqEnd > 0 ? std::pow(t.freqEnd / t.freq, 1.0f / n) : 1.0f;
    const float fade = t.vibratoFade > 0 ? std::exp(-1.0f / (t.vibratoFade * kRate)) : 1.0f;
    const float vibratoStep = t.vibratoHz * kInvRate;
    float step = t.freq * kInvRate, depth = t.vibrato, phase = 0, vibPhase = 0;
    // The lambda works on its own copies of phase, step and depth, which mutable lets it advance
    // from call to call. It ignores the fraction passed in, as the phase already carries the time.
    render(out, t.at, t.length, t.amp, t.env, wrap, [=, w = t.wave](float) mutable {
        float s = wave(w, phase);
        float bend = 1.0f;
        if (depth != 0) {
            bend += depth * sine(vibPhase);
            vibPhase = wrapPhase(vibPhase + vibratoStep);
            depth *= fade;
        }
        // Advancing the phase by small steps keeps the waveform continuous while glide and vibrato
        // change the pitch. Computing it as frequency times time would make it jump.
        phase = wrapPhase(phase + step * bend);
        step *= glide;
        return s;
    });
}

/// White noise through a band: a low-pass at `high` minus its own low-pass at `low`.
struct Band {
    float lowState = 0, highState = 0;
    float operator()(float x, float lowCoef, float highCoef) {
        // The order matters: the lower filter is fed with the already smoothed highState, so the
        // difference leaves what lies between the two cut-offs.
        highState += (x - highState) * highCoef;
        lowState += (highState - lowState) * lowCoef;
        return highState - lowState;
    }
};

/// Band-limited noise whose band can sweep linearly to (lowEnd, highEnd).
struct Noise {
    float at = 0;
    float length = 0.1f;
    float amp = 0.5f;
    Envelope env;
    // Setting only low leaves the top at 16000 Hz, which several short clicks use to get a bright
    // hiss.
    float low = 20, high = 16000;
    float lowEnd = 0, highEnd = 0; // 0 keeps the band
};

void add(Samples& out, const Noise& z, eng::Random& rng, bool wrap = false) {
    const float lowEnd = z.lowEnd > 0 ? z.lowEnd : z.low;
    const float highEnd = z.highEnd > 0 ? z.highEnd : z.high;
    // Only a moving band needs new coefficients per sample; a steady one keeps the two computed
    // below and saves two exponentials per sample.
    const bool sweeps = lowEnd != z.low || highEnd != z.high;
    float lowCoef = onePole(z.low), highCoef = onePole(z.high);
    Band band;
    // The generator is captured by reference, so each noise goes on from where the last one
    // stopped. Reordering the add() calls in a maker, or changing a noise's length, therefore
    // changes the later draws of that clip.
    render(out, z.at, z.length, z.amp, z.env, wrap, [=, &rng](float u) mutable {
        if (sweeps) {
            // Linear in hertz over the fraction done: a sweep from 300 to 1500 Hz stands at 900 Hz
            // halfway.
            lowCoef = onePole(z.low + (lowEnd - z.low) * u);
            highCoef = onePole(z.high + (highEnd - z.high) * u);
        }
        return band(rng.range(-1.0f, 1.0f), lowCoef, highCoef);
    });
}

/// One mode of a struck metal object: a frequency ratio, a level and a decay time.
struct Partial {
    // ratio multiplies the base frequency passed to addRing(), amp its level, and decay is a time
    // constant in seconds.
    float ratio, amp, decay;
};

void addRing(Samples& out, float at, float base, float amp, std::span<const Partial> partials) {
    // Six time constants bring a partial down to about 0.25 % of its level, so ending it there is
    // inaudible. The 3 s cap bounds the work for slow decays.
    for (const Partial& p : partials)
        add(out, Tone{.at = at,
                      .length = std::min(p.decay * 6.0f, 3.0f),
                      .freq = base * p.ratio,
                      .amp = amp * p.amp,
                      .env = {.attack = 0.0005f, .decay = p.decay}});
}

void lowpass(Samples& s, float hz) {
    float coef = onePole(hz), state = 0;
    // Filters in place: state carries the last output to the next sample and starts from silence.
    for (float& x : s) x = state += (x - state) * coef;
}

float midiHz(int note) {
    // Note 69 is A at 440 Hz and twelve semitones double the frequency, so 72 gives about 523 Hz
    // and 81 gives 880 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

/// Gives a one-off sound soft edges, then scales the clip to the given peak.
eng::AudioClip finish(Samples s, float peak, bool loopable = false) {
    // The fade is 88 samples at each end, or half of a shorter clip so that the two ramps do not
    // overlap. Loops get none, since a fade would be heard as a dip at each repeat.
    const size_t edge = loopable ? 0 : std::min(frames(0.002f), s.size() / 2);
    for (size_t i = 0; i < edge; ++i) {
        float ramp = static_cast<float>(i) / static_cast<float>(edge);
        s[i] *= ramp;
        s[s.size() - 1 - i] *= ramp;
    }
    float top = 0;
    for (float x : s) top = std::max(top, std::fabs(x));
    // A silent buffer has no peak to divide by, so its gain becomes 0 and it stays silent.
    const float gain = top > 0 ? peak / top : 0.0f;
    for (float& x : s) x *= gain;
    // The name is left empty here; addGameClips() passes it alongside the clip.
    return {"", std::move(s), kRate, loopable};
}

// ---- interface --------------------------------------------------------------------------

eng::AudioClip buttonClick() {
    Samples s(frames(0.04f));
    // A generator local to the maker keeps this clip independent of how many numbers other makers
    // draw and of the order they run in.
    eng::Random rng(101);
    add(s, Tone{.length = 0.04f,
                .freq = 2200,
                .freqEnd = 1200,
                .amp = 0.8f,
                .env = {.attack = 0.0005f, .decay = 0.008f}});
    add(s,
        Noise{.length = 0.006f,
              .amp = 0.4f,
              .env = {.attack = 0.0002f, .decay = 0.002f},
              .low = 2000},
        rng);
    return finish(std::move(s), 0.5f);
}

eng::AudioClip jump() {
    Samples s(frames(0.28f));
    add(s, Tone{.length = 0.28f,
                .freq = 280,
                .freqEnd = 760,
                .wave = Wave::Square,
                .amp = 0.25f,
                .env = {.decay = 0.18f}});
    // Both layers glide by the same ratio, 760/280 = 380/140, so this one stays an octave below
    // the square wave all the way.
    add(s, Tone{.length = 0.28f,
                .freq = 140,
                .freqEnd = 380,
                .wave = Wave::Triangle,
                .amp = 0.45f,
                .env = {.decay = 0.18f}});
    return finish(std::move(s), 0.55f);
}

/// A cash register: the drawer's clack, then a bright bell and a few coins settling.
eng::AudioClip coinsSpent() {
    Samples s(frames(0.6f));
    eng::Random rng(102);
    add(s,
        Noise{.length = 0.05f,
              .amp = 0.6f,
              .env = {.attack = 0.001f, .decay = 0.015f},
              .low = 800,
              .high = 6000},
        rng);
    constexpr Partial bell[] = {{1.0f, 1.0f, 0.15f}, {1.335f, 0.7f, 0.12f}, {2.0f, 0.35f, 0.08f}};
    // The bell enters at 0.05 s, just as the clack ends, with partials at 1976, about 2638 and
    // 3952 Hz.
    addRing(s, 0.05f, 1976, 0.4f, bell);
    // The latest coin starts before or at 0.4 s and lasts 0.05 s, so each one fits into the 0.6 s
    // clip. The members of a braced list are evaluated in order, so the start is drawn before the
    // pitch.
    for (int i = 0; i < 5; ++i)
        add(s, Tone{.at = rng.range(0.12f, 0.4f),
                    .length = 0.05f,
                    .freq = rng.range(3000.0f, 5000.0f),
                    .amp = 0.12f,
                    .env = {.attack = 0.0005f, .decay = 0.012f}});
    return finish(std::move(s), 0.6f);
}

/// A rising arpeggio and a held major chord.
eng::AudioClip bigWin() {
    Samples s(frames(1.35f));
    constexpr int run[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        // Notes start 0.09 s apart but last 0.14 s, so each overlaps the next. The same Tone is
        // added again with another wave and level, which keeps the two layers on the same pitch
        // and time.
        Tone t{.at = 0.09f * static_cast<float>(i),
               .length = 0.14f,
               .freq = midiHz(run[i]),
               .wave = Wave::Square,
               .amp = 0.12f,
               .env = {.decay = 0.2f, .release = 0.02f}};
        add(s, t);
        t.wave = Wave::Triangle;
        t.amp = 0.3f;
        add(s, t);
    }
    // Starts at 0.38 s, before the last run note ends at 0.41 s, so there is no gap. The chord
    // ends at 1.33 s, inside the 1.35 s buffer.
    for (int note : {84, 88, 91}) {
        add(s, Tone{.at = 0.38f,
                    .length = 0.95f,
                    .freq = midiHz(note),
                    .wave = Wave::Triangle,
                    .amp = 0.25f,
                    .env = {.attack = 0.01f, .decay = 0.5f, .release = 0.2f},
                    .vibrato = 0.008f,
                    .vibratoHz = 5.5f});
        add(s, Tone{.at = 0.38f,
                    .length = 0.6f,
                    .freq = midiHz(note - 12),
                    .wave = Wave::Square,
                    .amp = 0.05f,
                    .env = {.attack = 0.01f, .decay = 0.3f, .release = 0.1f}});
    }
    return finish(std::move(s), 0.7f);
}

/// A quick upward sparkle over a pentatonic scale.
eng::AudioClip powerUpAppear() {
    Samples s(frames(0.75f));
    constexpr int scale[] = {81, 83, 85, 88, 90, 93, 95, 97, 100, 102};
    for (int i = 0; i < 10; ++i)
        add(s, Tone{.at = 0.045f * static_cast<float>(i),
                    .length = 0.25f,
                    .freq = midiHz(scale[i]),
                    .amp = 0.3f,
                    .env = {.attack = 0.002f, .decay = 0.08f}});
    // A faint shimmer two octaves above the first note of the scale (880 Hz), swelling slowly
    // beneath the sparkle.
    add(s, Tone{.length = 0.7f,
                .freq = 3520,
                .amp = 0.06f,
                .env = {.attack = 0.2f, .decay = 0.2f},
                .vibrato = 0.03f,
                .vibratoHz = 9});
    return finish(std::move(s), 0.6f);
}

/// Three bubbly pops, each higher.
eng::AudioClip powerUpTake() {
    Samples s(frames(0.25f));
    constexpr float starts[] = {400, 550, 750};
    // Each pop glides up to 2.5 times its start, 400 to 1000 Hz for the first. With 0.07 s between
    // starts and 0.06 s of sound, 10 ms of silence separates them.
    for (int i = 0; i < 3; ++i)
        add(s, Tone{.at = 0.07f * static_cast<float>(i),
                    .length = 0.06f,
                    .freq = starts[i],
                    .freqEnd = starts[i] * 2.5f,
                    .amp = 0.7f,
                    .env = {.attack = 0.001f, .decay = 0.025f}});
    return finish(std::move(s), 0.65f);
}

// ---- cars -------------------------------------------------------------------------------

/// Air rushing past: noise swelling while its band sweeps up.
eng::AudioClip carJump() {
    Samples s(frames(0.55f));
    eng::Random rng(103);
    // The decay already runs during the attack, so the swell is loudest at about 0.15 s, before
    // the 0.18 s attack is over. The gain there is only about 0.31, which finish() makes up for.
    add(s,
        Noise{.length = 0.55f,
              .amp = 1,
              .env = {.attack = 0.18f, .decay = 0.15f, .release = 0.05f},
              .low = 300,
              .high = 900,
              .lowEnd = 1500,
              .highEnd = 4000},
        rng);
    return finish(std::move(s), 0.6f);
}

/// What makes each car crash its own: the body's thud, the crunch, the panel's ring and the
/// debris that rattles afterwards.
struct Crash {
    std::uint64_t seed;
    // With debris, length must exceed 0.25 s, or the range for its start times in crash() would
    // turn round.
    float length;
    float thumpHz;
    float crunchDecay, crunchLow, crunchHigh;
    float panelHz;
    int debris;
};

eng::AudioClip crash(const Crash& c) {
    Samples s(frames(c.length));
    eng::Random rng(c.seed);
    // The pitch drops to 40 % of its start, for example from 90 to 36 Hz, which makes a thud
    // rather than a note.
    add(s, Tone{.length = 0.4f,
                .freq = c.thumpHz,
                .freqEnd = c.thumpHz * 0.4f,
                .amp = 0.9f,
                .env = {.attack = 0.001f, .decay = 0.12f}});
    add(s,
        Noise{.length = c.length,
              .amp = 1.2f,
              .env = {.attack = 0.001f, .decay = c.crunchDecay},
              .low = c.crunchLow,
              .high = c.crunchHigh},
        rng);
    constexpr Partial panel[] = {
        {1.0f, 1.0f, 0.25f}, {2.32f, 0.6f, 0.18f}, {4.25f, 0.4f, 0.12f}, {6.63f, 0.25f, 0.08f}};
    // The slowest partial would ring for 1.5 s, longer than the crash clips here, so the clip's
    // end cuts it and the fade in finish() softens the cut.
    addRing(s, 0.005f, c.panelHz, 0.25f, panel);
    for (int i = 0; i < c.debris; ++i) {
        // Drawn once and used for both the ping and its tick, so that they sound as one impact.
        // The 0.15 s kept free at the end leaves room for the 0.12 s ping.
        float at = rng.range(0.1f, c.length - 0.15f);
        add(s, Tone{.at = at,
                    .length = 0.12f,
                    .freq = rng.range(1500.0f, 4000.0f),
                    .amp = rng.range(0.05f, 0.15f),
                    .env = {.attack = 0.0005f, .decay = 0.03f}});
        add(s,
            Noise{.at = at,
                  .length = 0.03f,
                  .amp = 0.15f,
                  .env = {.attack = 0.0005f, .decay = 0.008f},
                  .low = 2000},
            rng);
    }
    return finish(std::move(s), 0.8f);
}

eng::AudioClip crash1() {
    return crash({.seed = 11,
                  .length = 0.8f,
                  .thumpHz = 90,
                  .crunchDecay = 0.18f,
                  .crunchLow = 200,
                  .crunchHigh = 5000,
                  .panelHz = 310,
                  .debris = 3});
}
// The longest and brightest of the three, with a slow crunch from 1200 to 9000 Hz and the most
// debris.
eng::AudioClip crash2() {
    return crash({.seed = 22,
                  .length = 1.1f,
                  .thumpHz = 60,
                  .crunchDecay = 0.35f,
                  .crunchLow = 1200,
                  .crunchHigh = 9000,
                  .panelHz = 520,
                  .debris = 9});
}
// With no debris the loop in crash() does not run, leaving a short, dull thump and crunch.
eng::AudioClip crash3() {
    return crash({.seed = 33,
                  .length = 0.6f,
                  .thumpHz = 130,
                  .crunchDecay = 0.08f,
                  .crunchLow = 100,
                  .crunchHigh = 2500,
                  .panelHz = 190,
                  .debris = 0});
}

/// The running engine, one half-second loop: harmonics of an 80 Hz firing note (40 whole
/// cycles per loop), a 40 Hz roughness, and noise filtered around the loop so that it joins.
eng::AudioClip engineHum() {
    constexpr float kLoop = 0.5f, kFiring = 80;
    constexpr float harmonic[] = {1.0f, 0.55f, 0.5f, 0.3f, 0.25f, 0.18f, 0.12f, 0.1f, 0.06f, 0.05f};
    const size_t n = frames(kLoop);
    Samples s(n);
    eng::Random rng(104);
    // Random starting phases keep the harmonics from all peaking together. They do not disturb the
    // loop, because each harmonic still completes whole cycles in it.
    float phase0[std::size(harmonic)];
    for (float& p : phase0) p = rng.value();
    for (size_t i = 0; i < n; ++i) {
        // The phase is worked out from the sample index in double, so no rounding error builds up
        // towards the seam. Only the fraction of a cycle is narrowed to float for sine().
        double t = static_cast<double>(i) / kRate;
        float sum = 0;
        for (size_t h = 0; h < std::size(harmonic); ++h) {
            double cycles = t * kFiring * static_cast<double>(h + 1) + phase0[h];
            sum += harmonic[h] * sine(static_cast<float>(cycles - std::floor(cycles)));
        }
        double rough = t * kFiring * 0.5;
        // The roughness makes 20 whole cycles per loop and moves the level between about 0.75 and
        // 1.25.
        s[i] = sum * (1.0f + 0.25f * sine(static_cast<float>(rough - std::floor(rough))));
    }
    // Two passes round the loop: the first only settles the filter, so the second joins.
    Samples white(n);
    // The noise is stored because both filter passes must read the same samples; fresh noise in
    // the second pass would not match the settled state at the seam.
    for (float& w : white) w = rng.range(-1.0f, 1.0f);
    Band band;
    const float low = onePole(120), high = onePole(900);
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i) {
            float z = band(white[i], low, high);
            if (pass == 1) s[i] += 0.6f * z;
        }
    return finish(std::move(s), 0.6f, true);
}

// ---- ball, goals, posts -----------------------------------------------------------------

eng::AudioClip ballBounce() {
    Samples s(frames(0.16f));
    eng::Random rng(105);
    add(s, Tone{.length = 0.16f,
                .freq = 220,
                .freqEnd = 120,
                .amp = 0.9f,
                .env = {.attack = 0.001f, .decay = 0.04f}});
    // The overtone starts an octave up and drops by the same ratio in half the time, which gives
    // the hit a brief bright edge.
    add(s, Tone{.length = 0.08f,
                .freq = 440,
                .freqEnd = 240,
                .wave = Wave::Triangle,
                .amp = 0.2f,
                .env = {.attack = 0.001f, .decay = 0.02f}});
    add(s, Noise{.length = 0.005f, .amp = 0.3f, .env = {.attack = 0.0002f, .decay = 0.002f}}, rng);
    return finish(std::move(s), 0.7f);
}

eng::AudioClip ballKick() {
    Samples s(frames(0.25f));
    eng::Random rng(106);
    add(s, Tone{.length = 0.25f,
                .freq = 140,
                .freqEnd = 45,
                .amp = 1,
                .env = {.attack = 0.001f, .decay = 0.07f}});
    add(s,
        Noise{.length = 0.03f,
              .amp = 0.6f,
              .env = {.attack = 0.0005f, .decay = 0.008f},
              .low = 100,
              .high = 3000},
        rng);
    return finish(std::move(s), 0.85f);
}

/// A struck steel bar: the inharmonic modes of a free beam.
eng::AudioClip postHit() {
    Samples s(frames(1.4f));
    eng::Random rng(107);
    constexpr Partial bar[] = {
        {1.0f, 0.6f, 0.9f}, {2.76f, 0.4f, 0.6f}, {5.40f, 0.3f, 0.35f}, {8.93f, 0.2f, 0.2f}};
    // The lowest mode has a 0.9 s decay and is still at about a fifth of its level when the 1.4 s
    // clip ends, so the edge fade in finish() is what prevents a click.
    addRing(s, 0, 440, 1, bar);
    add(s,
        Noise{
            .length = 0.01f, .amp = 0.5f, .env = {.attack = 0.0002f, .decay = 0.003f}, .low = 500},
        rng);
    return finish(std::move(s), 0.75f);
}

/// A thin rim, struck and rattling once.
eng::AudioClip hoopHit() {
    Samples s(frames(0.6f));
    constexpr Partial rim[] = {
        {1.0f, 0.5f, 0.25f}, {1.52f, 0.4f, 0.2f}, {2.49f, 0.3f, 0.12f}, {3.71f, 0.2f, 0.08f}};
    addRing(s, 0, 700, 1, rim);
    // The rattle is the same ring again 60 ms later at 0.4 of the level, mixed over the first.
    addRing(s, 0.06f, 700, 0.4f, rim);
    return finish(std::move(s), 0.7f);
}

/// The net taking the ball: a high rustle sliding down.
eng::AudioClip goalSwish() {
    Samples s(frames(0.5f));
    eng::Random rng(108);
    add(s,
        Noise{.length = 0.45f,
              .amp = 1,
              .env = {.attack = 0.06f, .decay = 0.12f, .release = 0.05f},
              .low = 2500,
              .high = 9000,
              .lowEnd = 1200,
              .highEnd = 5000},
        rng);
    // A second, lower layer with a steady band gives the rustle some body. Both layers end at 0.45
    // s.
    add(s,
        Noise{.at = 0.05f,
              .length = 0.4f,
              .amp = 0.3f,
              .env = {.attack = 0.1f, .decay = 0.1f},
              .low = 600,
              .high = 2000},
        rng);
    return finish(std::move(s), 0.6f);
}

/// An air horn: two detuned buzzing notes a third apart, softened.
eng::AudioClip stadiumHorn() {
    Samples s(frames(1.6f));
    // The close pairs beat slowly, at 0.7 and 0.8 Hz, which thickens the sound. The envelope sets
    // no decay, so the horn holds its level until the release.
    for (float hz : {233.1f, 233.8f, 293.7f, 294.5f})
        add(s, Tone{.length = 1.6f,
                    .freq = hz,
                    .wave = Wave::Saw,
                    .amp = 0.3f,
                    .env = {.attack = 0.06f, .release = 0.15f},
                    .vibrato = 0.004f,
                    .vibratoHz = 5});
    // Filtering has to come before finish(), since it lowers the peak that finish() then sets.
    lowpass(s, 2500);
    return finish(std::move(s), 0.7f);
}

// ---- referee ----------------------------------------------------------------------------

/// A pea whistle: a high note trilled by the pea, with breath noise.
void addWhistle(Samples& s, eng::Random& rng, float at, float length) {
    const Envelope env{.attack = 0.02f, .release = 0.04f};
    add(s, Tone{.at = at,
                .length = length,
                .freq = 2900,
                .amp = 0.5f,
                .env = env,
                .vibrato = 0.03f,
                .vibratoHz = 38});
    // The overtone has the same relative vibrato depth and rate as the 2900 Hz note, so it stays
    // at exactly twice its pitch through the trill.
    add(s, Tone{.at = at,
                .length = length,
                .freq = 5800,
                .amp = 0.1f,
                .env = env,
                .vibrato = 0.03f,
                .vibratoHz = 38});
    add(s, Noise{.at = at, .length = length, .amp = 0.25f, .env = env, .low = 2000, .high = 6000},
        rng);
}

eng::AudioClip whistle() {
    Samples s(frames(0.45f));
    eng::Random rng(109);
    addWhistle(s, rng, 0, 0.45f);
    return finish(std::move(s), 0.6f);
}

/// Full time: two short blasts and a long one.
eng::AudioClip matchOver() {
    Samples s(frames(2.05f));
    eng::Random rng(110);
    // The blasts run from 0 to 0.22 s, 0.35 to 0.57 s and 0.7 to 2.0 s. They share one generator,
    // so their breath noise differs.
    addWhistle(s, rng, 0, 0.22f);
    addWhistle(s, rng, 0.35f, 0.22f);
    addWhistle(s, rng, 0.7f, 1.3f);
    return finish(std::move(s), 0.6f);
}

// ---- crowd ------------------------------------------------------------------------------

/// A crowd's disappointed "oh": many voices sliding down together, muffled.
eng::AudioClip goalMissed() {
    Samples s(frames(1.8f));
    eng::Random rng(111);
    for (int i = 0; i < 20; ++i) {
        // Drawn ahead of the Tone because both ends of the slide need it: a voice at 200 Hz sinks
        // to 140 Hz. The latest voice can end at 1.75 s, within the 1.8 s clip.
        float hz = rng.range(110.0f, 240.0f);
        add(s, Tone{.at = rng.range(0.0f, 0.15f),
                    .length = rng.range(1.3f, 1.6f),
                    .freq = hz,
                    .freqEnd = hz * 0.7f,
                    .wave = Wave::Saw,
                    .amp = 0.06f,
                    .env = {.attack = 0.25f, .decay = 0.8f, .release = 0.3f},
                    .vibrato = 0.01f,
                    .vibratoHz = rng.range(4.0f, 7.0f)});
    }
    add(s,
        Noise{.length = 1.7f,
              .amp = 0.15f,
              .env = {.attack = 0.2f, .decay = 0.7f, .release = 0.3f},
              .low = 200,
              .high = 1200},
        rng);
    lowpass(s, 700);
    return finish(std::move(s), 0.65f);
}

/// Hundreds of single claps over a bed of noise, swelling in and dying away.
eng::AudioClip applause() {
    constexpr float kLength = 2.6f;
    Samples s(frames(kLength));
    eng::Random rng(112);
    for (int i = 0; i < 320; ++i)
        add(s,
            Noise{.at = rng.range(0.0f, kLength - 0.3f),
                  .length = 0.02f,
                  .amp = rng.range(0.3f, 0.7f),
                  .env = {.attack = 0.0005f, .decay = 0.006f},
                  .low = rng.range(600.0f, 1200.0f),
                  .high = rng.range(2500.0f, 5000.0f)},
            rng);
    // The default envelope has no decay, so this bed stays level and the swell below alone shapes
    // it.
    add(s, Noise{.length = kLength, .amp = 0.12f, .env = {}, .low = 800, .high = 4000}, rng);
    // An envelope can also run over a finished mix. Its length must equal the number of next()
    // calls, or the release would miss the end of the clip.
    EnvelopeRun swell({.attack = 0.2f, .decay = 1.2f, .release = 0.8f}, s.size());
    for (float& x : s) x *= swell.next();
    return finish(std::move(s), 0.6f);
}

// ---- field ------------------------------------------------------------------------------

/// A spring let go: a wobbling note whose wobble dies away.
eng::AudioClip launcherBoing() {
    Samples s(frames(0.8f));
    // The wobble starts at 35 % of the pitch, about 97 to 202 Hz around 150 Hz, and has shrunk to
    // about 13 % after 0.3 s.
    Tone t{.length = 0.8f,
           .freq = 150,
           .freqEnd = 210,
           .wave = Wave::Triangle,
           .amp = 0.7f,
           .env = {.attack = 0.002f, .decay = 0.3f, .release = 0.05f},
           .vibrato = 0.35f,
           .vibratoHz = 13,
           .vibratoFade = 0.3f};
    add(s, t);
    t.wave = Wave::Sine;
    // Both ends are halved so that the glide ratio stays 1.4 and the sine runs an octave below the
    // triangle.
    t.freq *= 0.5f;
    t.freqEnd *= 0.5f;
    t.amp = 0.4f;
    add(s, t);
    return finish(std::move(s), 0.7f);
}

// ---- music ------------------------------------------------------------------------------

/// A cheerful loop at 120 beats a minute: sixteen bars of bass, off-beat chords, drums and a
/// tune, written round a circular buffer so that the last notes ring on into the first.
struct Chord {
    // root is a MIDI note and third the semitones above it: 4 makes a major chord, 3 a minor one.
    int root, third;
};
constexpr Chord kC{48, 4}, kG{43, 4}, kAm{45, 3}, kF{41, 4}, kEm{40, 3};
// One chord per bar, indexed by bar number in addBand(), so its size must cover kBars.
constexpr Chord kProgression[16] = {kC, kG, kAm, kF,  kC, kG, kAm, kF,
                                    kF, kG, kEm, kAm, kF, kG, kC,  kC};

struct Note {
    int midi; // 0 rests
    float beats;
};
constexpr Note kVerse[] = {{76, .5f}, {79, .5f}, {84, 1}, {83, .5f}, {81, .5f}, {79, 1},
                           {74, .5f}, {79, .5f}, {83, 1}, {81, .5f}, {79, .5f}, {74, 1},
                           {72, .5f}, {76, .5f}, {81, 1}, {79, .5f}, {76, .5f}, {72, 1}};
constexpr Note kTurn1[] = {{77, 1}, {81, .5f}, {79, .5f}, {77, 1}, {76, .5f}, {74, .5f}};
constexpr Note kTurn2[] = {{77, .5f}, {81, .5f}, {84, 1}, {81, 1}, {79, 1}};
constexpr Note kBridge[] = {{81, 1.5f}, {79, .5f}, {77, 1}, {81, 1},    {83, 1.5f},
                            {81, .5f},  {79, 1},   {83, 1}, {79, 1.5f}, {76, .5f},
                            {83, 1},    {79, 1},   {81, 2}, {84, 1},    {83, 1}};
constexpr Note kCoda[] = {{81, .5f}, {84, .5f}, {81, .5f}, {77, .5f}, {84, 2},
                          {83, .5f}, {86, .5f}, {83, .5f}, {79, .5f}, {86, 2},
                          {88, 1},   {86, .5f}, {84, .5f}, {79, 1},   {76, 1},
                          {72, 1},   {76, 1},   {79, 1},   {0, 1}};
// The phrases last 3, 1, 3, 1, 4 and 4 bars of four beats, 16 in all. Changing a note's length
// shifts all that follows against the chords, so keep the sum at 64 beats.
constexpr std::span<const Note> kTune[] = {kVerse, kTurn1, kVerse, kTurn2, kBridge, kCoda};

// Seconds per beat: 60 / 120. With 64 beats the loop lasts 32 s.
constexpr float kBeat = 0.5f;
constexpr int kBars = 16;

void addTune(Samples& s) {
    float beat = 0;
    for (auto phrase : kTune)
        for (const Note& n : phrase) {
            // A rest adds no sound, but its beats are still counted below, so the notes after it
            // keep their place.
            if (n.midi)
                add(s,
                    Tone{.at = beat * kBeat,
                         .length = n.beats * kBeat * 0.9f,
                         .freq = midiHz(n.midi),
                         .wave = Wave::Square,
                         .amp = 0.1f,
                         .env = {.attack = 0.005f, .decay = 0.5f, .release = 0.03f}},
                    true);
            beat += n.beats;
        }
}

void addBand(Samples& s) {
    // Semitones above the bass root: root, fifth, octave, fifth. In a C bar, 48 - 12 = 36 gives
    // the notes 36, 43, 48, 43.
    constexpr int bassSteps[] = {0, 7, 12, 7};
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord c = kProgression[bar];
        for (int b = 0; b < 4; ++b) {
            float at = static_cast<float>(bar * 4 + b) * kBeat;
            add(s,
                Tone{.at = at,
                     .length = kBeat * 0.9f,
                     .freq = midiHz(c.root - 12 + bassSteps[b]),
                     .wave = Wave::Triangle,
                     .amp = 0.45f,
                     .env = {.attack = 0.004f, .decay = 0.4f, .release = 0.03f}},
                true);
            // The chord sits an octave above its root and sounds half a beat after the bass. For
            // the A minor chord (45, 3) the notes are 57, 60 and 64.
            for (int step : {12, 12 + c.third, 19})
                add(s,
                    Tone{.at = at + kBeat * 0.5f,
                         .length = 0.18f,
                         .freq = midiHz(c.root + step),
                         .wave = Wave::Triangle,
                         .amp = 0.1f,
                         .env = {.attack = 0.003f, .decay = 0.08f, .release = 0.02f}},
                    true);
        }
    }
}

void addDrums(Samples& s, eng::Random& rng) {
    for (int beat = 0; beat < kBars * 4; ++beat) {
        float at = static_cast<float>(beat) * kBeat;
        // Beats count from 0, so the falling kick lands on the first and third beat of a bar and
        // the noise burst on the second and fourth.
        if (beat % 2 == 0)
            add(s,
                Tone{.at = at,
                     .length = 0.16f,
                     .freq = 150,
                     .freqEnd = 48,
                     .amp = 0.7f,
                     .env = {.attack = 0.001f, .decay = 0.05f}},
                true);
        else
            add(s,
                Noise{.at = at,
                      .length = 0.14f,
                      .amp = 0.35f,
                      .env = {.attack = 0.001f, .decay = 0.05f},
                      .low = 1500,
                      .high = 8000},
                rng, true);
        // A short hiss on the beat and half a beat later, so one every 0.25 s.
        for (float half : {0.0f, 0.5f})
            add(s,
                Noise{.at = at + half * kBeat,
                      .length = 0.03f,
                      .amp = 0.12f,
                      .env = {.attack = 0.0005f, .decay = 0.01f},
                      .low = 6000},
                rng, true);
    }
}

eng::AudioClip music() {
    // The buffer holds exactly 64 beats, 1411200 frames, so a repeat starts on the beat.
    Samples s(frames(static_cast<float>(kBars * 4) * kBeat));
    eng::Random rng(113);
    addBand(s);
    addDrums(s, rng);
    addTune(s);
    return finish(std::move(s), 0.55f, true);
}

// ---- the list ---------------------------------------------------------------------------

struct Maker {
    // A view is enough, as the names in kMakers are string literals that live as long as the
    // program.
    std::string_view name;
    eng::AudioClip (*make)();
};
// Must list the same names in the same order as kGameClipNames; a new clip needs an entry in both.
constexpr Maker kMakers[] = {
    {"buttonClick", buttonClick},
    {"jump", jump},
    {"coinsSpent", coinsSpent},
    {"bigWin", bigWin},
    {"powerUpAppear", powerUpAppear},
    {"powerUpTake", powerUpTake},
    {"carJump", carJump},
    {"whistle", whistle},
    {"crash1", crash1},
    {"crash2", crash2},
    {"crash3", crash3},
    {"ballBounce", ballBounce},
    {"ballKick", ballKick},
    {"postHit", postHit},
    {"matchOver", matchOver},
    {"hoopHit", hoopHit},
    {"goalSwish", goalSwish},
    {"stadiumHorn", stadiumHorn},
    {"goalMissed", goalMissed},
    {"applause", applause},
    {"launcherBoing", launcherBoing},
    {"engineHum", engineHum},
    {"music", music},
};

constexpr bool makersMatchNames() {
    // Sizes are compared first, because the loop uses one index for both lists.
    if (std::size(kMakers) != kGameClipNames.size()) return false;
    for (size_t i = 0; i < kGameClipNames.size(); ++i)
        if (kMakers[i].name != kGameClipNames[i]) return false;
    return true;
}
static_assert(makersMatchNames(), "every exported clip name has its synthesiser, in order");

} // namespace

void addGameClips(eng::Audio& audio) {
    // Each clip is synthesised in full during this call, the 32 s music included, so the cost
    // falls here rather than at first play.
    for (const Maker& m : kMakers) audio.addClip(std::string(m.name), m.make());
}

} // namespace game
