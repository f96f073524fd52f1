// The sound objects: the two effect controllers with their sources, the music and the two
// engine hums. Which clip plays for which sound is set here, as scene data.
#include "field/effect_controller.h"
#include "field/effect_controller_ball.h"
#include "field/field_parts.h"
#include "platform/audio/audio.h"
#include "platform/core/scene.h"
#include "scene/contract.h"

#include <string>
#include <string_view>

namespace game {

namespace {

// Base volumes of the sources; each one-shot scales its source's volume.
constexpr float kEffectsVolume = 1.0f;
constexpr float kMusicVolume = 0.35f;
// The cars set their hum's volume and pitch while they drive (from 0.125 to 0.175).
constexpr float kEngineIdleVolume = 0.125f;

constexpr std::string_view kEngineHums[] = {obj::kBlueEngineSound, obj::kRedEngineSound};

eng::AudioSource& addSource(eng::GameObject& o, float volume) {
    auto& source = o.addComponent<eng::AudioSource>();
    source.setVolume(volume);
    return source;
}

eng::AudioSource& addLoop(eng::GameObject& o, const char* clip, float volume) {
    auto& source = addSource(o, volume);
    source.setClip(clip);
    source.setLoop(true);
    source.setPlayOnAwake(true);
    return source;
}

void buildEffectSource(eng::Scene& scene) {
    auto& o = scene.create(std::string(obj::kEffectSource));
    addSource(o, kEffectsVolume);
    auto& fx = o.addComponent<effectController>();
    fx.Click = "buttonClick";
    fx.Jump = "jump";
    fx.potayaCarpma = "hoopHit";
    fx.bigwin = "bigWin";
    fx.cspend = "coinsSpent";
    fx.popInst = "powerUpAppear";
    fx.popTake = "powerUpTake";
    fx.carJumpSound = "carJump";
    fx.roundResetDudukSound = "whistle";
    fx.carCrashSounds = {"crash1", "crash2", "crash3"};
}

void buildBallEffectSource(eng::Scene& scene) {
    auto& o = scene.create(std::string(obj::kEffectSourceBall));
    o.setTag(std::string(tag::kEffectSourceBall));
    addSource(o, kEffectsVolume);
    auto& fx = o.addComponent<effectControllerBall>();
    fx.ballSek1 = "ballBounce";
    fx.ballShootSound = "ballKick";
    fx.topDirek1 = "postHit";
    fx.macBitti = "matchOver";
    fx.potayaCarpma = "hoopHit";
    fx.basket_ = "goalSwish";
    fx.goalHorn = "stadiumHorn";
    fx.golKacma = "goalMissed";
    fx.golAlkis = "applause";
    fx.hitJumper = "launcherBoing";
}

} // namespace

void buildSoundObjects(eng::Scene& scene) {
    buildEffectSource(scene);
    buildBallEffectSource(scene);
    addLoop(scene.create(std::string(obj::kMusicSource)), "music", kMusicVolume);
    for (std::string_view hum : kEngineHums)
        addLoop(scene.create(std::string(hum)), "engineHum", kEngineIdleVolume);
}

} // namespace game
