#pragma once
// The sound card: SDL's default audio device fed by our mixer from SDL's audio thread. When
// no device can be opened the game goes on in silence, and the frames' real time moves the
// voices along so that they still end on time.

#include "platform/audio/mixer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class SdlAudioDevice final : public MixerDevice {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kBufferFrames = 512;

    /// driver: an SDL audio driver name ("dummy" where there is no sound card), or null for
    /// SDL's own choice.
    explicit SdlAudioDevice(const char* driver = nullptr);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;

    bool isOpen() const { return device_ != 0; }
    void update(double realDt) override;
    std::string describe() const override { return status_; }
    /// Logs how the device was opened, or why the game is silent.
    void setLog(Log* log) override;

  private:
    bool open(const char* driver);

    std::uint32_t device_ = 0;
    bool subsystem_ = false;
    std::string status_;
    std::vector<float> scratch_;
    double pendingFrames_ = 0;
};

} // namespace eng
