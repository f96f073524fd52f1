#pragma once
// Engine: the services of the game and the frame loop that drives them. One per running game
// (and one per test); nothing in the engine is global.

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace eng {

class Physics;
class Tweens;
class Input;
class Audio;
class AudioDevice;
class Prefs;
class App;
class Ui;
class AdsService;

struct EngineConfig {
    std::uint64_t seed = 1;
    /// Preference file; empty keeps preferences in memory (tests).
    std::string prefsPath;
    /// Null: a device that records what was played (headless, tests).
    std::shared_ptr<AudioDevice> audioDevice;
    /// Null: the house-ads simulator with no ads (headless, tests).
    std::shared_ptr<AdsService> ads;
    /// False when no front end ever draws this engine's frames (the exhibition runner): what
    /// is only ever seen, such as particles, is then not made at all.
    bool drawn = true;
};

class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;

    Scene& scene() { return *scene_; }
    Time& time() { return time_; }
    /// The game's random numbers: every draw that can change how a match plays.
    Random& random() { return random_; }
    /// Random numbers for what is only seen (particles, camera shake, lightning), so that a seed
    /// plays the same match whatever the weather, the sky or the effects on screen.
    Random& visualRandom() { return visualRandom_; }
    Log& log() { return log_; }
    Physics& physics() { return *physics_; }
    Tweens& tweens() { return *tweens_; }
    Input& input() { return *input_; }
    Audio& audio() { return *audio_; }
    Prefs& prefs() { return *prefs_; }
    App& app() { return *app_; }
    Ui& ui() { return *ui_; }
    AdsService& ads() { return *ads_; }
    /// Whether anything will ever draw these frames; see EngineConfig::drawn.
    bool drawn() const { return config_.drawn; }

    /// Builds the scene; reloadScene() later runs the same builder again.
    void loadScene(std::function<void(Scene&)> builder);
    /// Rebuilds the whole scene at the end of the current frame.
    void reloadScene() { reloadRequested_ = true; }

    /// Runs one frame of the given real duration (input must already be fed).
    void frame(double realDt);
    /// Manual clock: runs n frames of 1/60 s each.
    void advanceFrames(int n, double dt = 1.0 / 60.0);
    /// Manual clock: runs 1/60 s frames until the given real time has passed.
    void advanceSeconds(double seconds, double dt = 1.0 / 60.0);

    /// Called between LateUpdate and the end-of-frame routines; the front end draws here.
    std::function<void()> onRender;
    /// Called when an object's layer changes; the physics world refilters its contacts here.
    std::function<void(GameObject&)> onLayerChanged;

  private:
    void rebuild();

    EngineConfig config_;
    Time time_;
    Random random_;
    Random visualRandom_;
    Log log_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<App> app_;
    std::unique_ptr<Ui> ui_;
    std::shared_ptr<AdsService> ads_;
    std::function<void(Scene&)> builder_;
    bool reloadRequested_ = false;
};

} // namespace eng
