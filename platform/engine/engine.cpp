/*
 * Builds the engine's services, loads scenes through a stored builder and runs the frame loop. A
 * frame advances the clock, runs the physics steps that are due, then the updates, tweens and
 * rendering. Objects are destroyed and a requested rebuild is done only after that, and input
 * edges are cleared last.
 */
#include "platform/core/engine.h"

#include "platform/ads/ads.h"
#include "platform/audio/audio.h"
#include "platform/core/app.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/store/prefs.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/ui.h"

namespace eng {

namespace {
/// Sets the visual stream apart from the game's for the same seed.
constexpr std::uint64_t kVisualStreamSalt = 0x76f1'5a1d'c0de'7e11ull;
} // namespace

// Reads go to config_, as config has been moved from by then.
Engine::Engine(EngineConfig config)
    : config_(std::move(config)), random_(config_.seed),
      visualRandom_(config_.seed ^ kVisualStreamSalt), scene_(std::make_unique<Scene>(*this)),
      physics_(std::make_unique<Physics>(*this)), tweens_(std::make_unique<Tweens>(*this)),
      input_(std::make_unique<Input>(*this)), audio_(std::make_unique<Audio>(config_.audioDevice)),
      prefs_(std::make_unique<Prefs>(log_, config_.prefsPath)), app_(std::make_unique<App>(*this)),
      ui_(std::make_unique<Ui>(*this)),
      ads_(config_.ads ? config_.ads : std::make_shared<HouseAds>(AdsMode::None)) {
    audio_->setLog(&log_);
    ads_->setLog(&log_);
    onLayerChanged = [this](GameObject& object) { physics_->onLayerChanged(object); };
}

Engine::~Engine() {
    // Scripts may still talk to the services while they are destroyed.
    scene_->clear();
    tweens_->clear();
    physics_->clear();
}

void Engine::loadScene(std::function<void(Scene&)> builder) {
    builder_ = std::move(builder);
    rebuild();
}

// Clears everything before looking at the builder, so an empty builder leaves an empty scene. The
// flag is reset first, so a reload requested during the build stays pending.
void Engine::rebuild() {
    reloadRequested_ = false;
    scene_->clear();
    tweens_->clear();
    physics_->clear();
    if (!builder_) return;
    scene_->beginBuild();
    builder_(*scene_);
    scene_->finishBuild();
    prefs_->makeRoomForNewKeys(); // the build may have written keys of its own
}

void Engine::frame(double realDt) {
    int steps = time_.beginFrame(realDt);
    audio_->update(time_.unscaledDeltaTime());
    ads_->update(time_.unscaledDeltaTime());
    scene_->runStarts();
    for (int i = 0; i < steps; ++i) {
        time_.beginFixedStep();
        scene_->runFixedUpdate();
        physics_->step(Time::kFixedStep);
        time_.endFixedStep();
        // Objects made during this step get their start before the next step or update.
        scene_->runStarts();
    }
    scene_->runUpdate();
    scene_->runRoutines(false);
    tweens_->advance();
    scene_->runLateUpdate();
    if (onRender) onRender();
    scene_->runRoutines(true);
    scene_->flushDestroyed();
    if (reloadRequested_) rebuild();
    input_->endFrame();
    time_.endFrame();
}

void Engine::advanceFrames(int n, double dt) {
    for (int i = 0; i < n; ++i) frame(dt);
}

void Engine::advanceSeconds(double seconds, double dt) {
    // The small margin absorbs rounding: ten frames of 0.1 add up to 0.9999999999999999, which
    // would cost an eleventh frame. Each frame must advance real time, or the loop never ends.
    double target = time_.realtime() + seconds - 1e-9;
    while (time_.realtime() < target) frame(dt);
}

} // namespace eng
