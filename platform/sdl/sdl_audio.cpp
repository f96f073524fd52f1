/*
 * Opens an SDL audio output whose callback pulls float frames from the inherited mixer. A status
 * line records how that went, for describe() and the log. While no device is open, update()
 * renders into a scratch buffer that is never played, so either the callback or update() moves the
 * mixer on, not both.
 */
#include "platform/sdl/sdl_audio.h"

#include "platform/core/log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

void feed(void* mixer, Uint8* stream, int bytes) {
    int frames = bytes / static_cast<int>(sizeof(float) * SdlAudioDevice::kChannels);
    static_cast<Mixer*>(mixer)->mix(reinterpret_cast<float*>(stream), frames);
}

} // namespace

SdlAudioDevice::SdlAudioDevice(const char* driver) : MixerDevice(kSampleRate, kChannels) {
    if (!open(driver))
        status_ = "SDL audio unavailable (" + std::string(SDL_GetError()) + "); playing silence";
}

bool SdlAudioDevice::open(const char* driver) {
    // The hint only matters while the subsystem starts, so it is reset right after.
    if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!subsystem_) return false;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = kBufferFrames;
    want.callback = feed;
    want.userdata = &mixer();
    SDL_AudioSpec have{};
    // With no changes allowed, SDL converts for the hardware itself, so feed() can rely on float
    // stereo at kSampleRate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return false;
    status_ = "SDL audio: driver " + std::string(SDL_GetCurrentAudioDriver()) + ", " +
              std::to_string(have.freq) + " Hz, " + std::to_string(have.channels) + " channels, " +
              std::to_string(have.samples) + "-frame buffer";
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::setLog(Log* log) {
    if (log) log->line("audio: " + status_);
}

void SdlAudioDevice::update(double realDt) {
    if (isOpen() || !(realDt > 0)) return;
    // A long stall is not worth catching up beyond a second.
    pendingFrames_ = std::min(pendingFrames_ + realDt * kSampleRate, double{kSampleRate});
    auto frames = static_cast<int>(std::floor(pendingFrames_));
    // The fraction carries over: 0.0167 s is 736.47 frames, so 736 are rendered and 0.47 waits.
    pendingFrames_ -= frames;
    scratch_.resize(static_cast<size_t>(frames) * kChannels);
    render(scratch_.data(), frames);
}

} // namespace eng
