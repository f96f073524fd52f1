#pragma once
// A scene with only the sound objects, every clip of the game as a short stand-in, and a
// device that records what was played.

#include "field/effect_controller.h"
#include "field/effect_controller_ball.h"
#include "field/field_parts.h"
#include "field/sound_clips.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace soundtest {

inline eng::EngineConfig recordingConfig(std::shared_ptr<eng::NullAudioDevice> device) {
    eng::EngineConfig config;
    config.audioDevice = std::move(device);
    return config;
}

/// Short stand-ins for every clip, so that tests need not synthesise the real ones.
inline void addStandInClips(eng::Audio& audio) {
    for (std::string_view name : game::kGameClipNames)
        audio.addClip(std::string(name),
                      {std::string(name), std::vector<float>(441, 0.25f), 44100, false});
}

struct SoundScene {
    std::shared_ptr<eng::NullAudioDevice> device = std::make_shared<eng::NullAudioDevice>();
    eng::Engine e{recordingConfig(device)};
    game::effectController* fx = nullptr;
    game::effectControllerBall* ballFx = nullptr;

    /// The builder adds the sound objects and whatever else a test needs.
    template <class Builder> explicit SoundScene(Builder builder) {
        addStandInClips(e.audio());
        e.loadScene(builder);
        fx = e.scene().find("effectSource")->getComponent<game::effectController>();
        ballFx = e.scene().find("effectSourceBall")->getComponent<game::effectControllerBall>();
    }
    SoundScene() : SoundScene([](eng::Scene& s) { game::buildSoundObjects(s); }) {}

    /// One-shots of that clip played so far.
    std::vector<eng::NullAudioDevice::Play> oneShots(std::string_view clip) const {
        std::vector<eng::NullAudioDevice::Play> out;
        for (const auto& p : device->plays())
            if (p.oneShot && p.clip == clip) out.push_back(p);
        return out;
    }
    size_t allOneShots() const {
        size_t n = 0;
        for (const auto& p : device->plays()) n += p.oneShot;
        return n;
    }
};

} // namespace soundtest
