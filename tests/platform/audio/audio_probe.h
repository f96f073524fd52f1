#pragma once
// Test tones and measurements shared by the audio and mixer tests.

#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace probe {

/// A sine of whole cycles, so that it also loops cleanly.
inline eng::AudioClip sine(float hz, float seconds, float amp = 0.5f, int rate = 44100) {
    eng::AudioClip c;
    c.sampleRate = rate;
    c.samples.resize(static_cast<size_t>(seconds * static_cast<float>(rate)));
    for (size_t i = 0; i < c.samples.size(); ++i)
        c.samples[i] = amp * std::sin(6.283185307f * hz * static_cast<float>(i) / rate);
    c.loopable = true;
    return c;
}

inline std::shared_ptr<const eng::AudioClip> shared(eng::AudioClip c) {
    return std::make_shared<const eng::AudioClip>(std::move(c));
}

/// Upward zero crossings: one per cycle of a tone.
inline int crossings(const std::vector<float>& s) {
    int n = 0;
    for (size_t i = 1; i < s.size(); ++i) n += s[i - 1] < 0 && s[i] >= 0;
    return n;
}

inline float peak(const std::vector<float>& s) {
    float p = 0;
    for (float x : s) p = std::max(p, std::fabs(x));
    return p;
}

/// The largest jump from one sample to the next: a click shows up as a big one.
inline float maxStep(const std::vector<float>& s) {
    float m = 0;
    for (size_t i = 1; i < s.size(); ++i) m = std::max(m, std::fabs(s[i] - s[i - 1]));
    return m;
}

inline float rms(const float* s, size_t n) {
    double sum = 0;
    for (size_t i = 0; i < n; ++i) sum += static_cast<double>(s[i]) * s[i];
    return n ? static_cast<float>(std::sqrt(sum / static_cast<double>(n))) : 0.0f;
}

} // namespace probe
