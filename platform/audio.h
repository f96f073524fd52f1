#pragma once
// Placeholder: the audio model is being written.

#include <memory>

namespace eng {
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
};

class Audio {
  public:
    explicit Audio(std::shared_ptr<AudioDevice> device) : device_(std::move(device)) {}

  private:
    std::shared_ptr<AudioDevice> device_;
};
} // namespace eng
