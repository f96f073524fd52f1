/*
 * Runs the engine through SDL, either in a window at real speed or headless in fixed steps.
 * runFrontend() catches stop signals, then builds a Runner, which owns the engine, the screenshots
 * still to take and the screen. Both modes hang their drawing on the engine's onRender and call
 * frame() until finished() says so. Screenshots are taken right after drawing and before the frame
 * is presented. Failures go to stderr and into the exit code.
 */
#include "platform/sdl/frontend.h"

#include "platform/audio/audio.h"
#include "platform/core/app.h"
#include "platform/core/engine.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sprites.h"
#include "platform/sdl/text.h"
#include "platform/sdl/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <signal.h>

namespace eng {

bool haveDisplay() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        // A variable set to an empty string counts as not set.
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

namespace {

/// The signal that asked the run to stop (SIGINT or SIGTERM), or 0.
volatile std::sig_atomic_t stopSignal = 0;

// A signal handler may do very little, so it just stores the number; finished() and run() read it
// later.
extern "C" void onStopSignal(int signal) {
    stopSignal = signal;
}

/// Ctrl-C and SIGTERM end the run between two frames, with exit code 128 + the signal. SDL's
/// own handlers, which would turn them into quit events that a headless run never reads, are
/// switched off.
void catchStopSignals(bool on) {
    // Cleared so that a signal from an earlier run does not end the next one at once.
    stopSignal = 0;
    // Set before the Runner starts any part of SDL, since SDL reads the hint when it starts up.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    // Switching off restores the system's default action, not a handler that was installed
    // earlier.
    action.sa_handler = on ? onStopSignal : SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

/// The window and everything that draws into it.
struct Screen {
    // Members are destroyed in reverse order, so the renderer and both caches go before the window
    // whose SDL_Renderer they were given. Keep the window first.
    std::unique_ptr<Window> window;
    std::unique_ptr<SpriteCache> sprites;
    std::unique_ptr<TextCache> text;
    std::unique_ptr<Renderer> renderer;

    static std::unique_ptr<Screen> open(const FrontendConfig& config, Engine& engine,
                                        bool offscreen, std::string& error) {
        WindowConfig wc{config.title, config.width, config.height, config.fullscreen, offscreen};
        auto s = std::make_unique<Screen>();
        s->window = Window::open(wc, engine.log(), error);
        if (!s->window) return nullptr;
        IMG_Init(IMG_INIT_PNG);
        SDL_Renderer* r = s->window->renderer();
        s->sprites = std::make_unique<SpriteCache>(r, engine.log(), config.assetsDir);
        // Headless, only the saved frames are drawn: each at its best.
        s->sprites->setExactAtOnce(config.headless && !config.renderAllFrames);
        s->text = std::make_unique<TextCache>(r, engine.log());
        s->renderer = std::make_unique<Renderer>(r, engine, *s->sprites, *s->text);
        return s;
    }
};

/// The screenshots still to take, earliest first.
class Shots {
  public:
    explicit Shots(std::vector<Screenshot> shots) : pending_(std::move(shots)) {
        // A stable sort keeps shots asked for at the same time in the order they were given.
        std::stable_sort(pending_.begin(), pending_.end(),
                         [](const Screenshot& a, const Screenshot& b) { return a.at < b.at; });
        asked_ = !pending_.empty();
    }
    bool due(double gameTime) const {
        // Adding up steps of 1/60 can end a hair below the wanted time; without the tolerance the
        // shot would come a frame late.
        return !pending_.empty() && pending_.front().at <= gameTime + 1e-9;
    }
    // Shots due in the same frame all save the same picture. A failed one is removed and counted
    // too, so the run can still end and run() can report it.
    void takeDue(SDL_Renderer* renderer, double gameTime, Log& log) {
        while (due(gameTime)) {
            // Refers into pending_, so the erase has to come after its last use.
            const Screenshot& shot = pending_.front();
            std::string error;
            if (saveScreenshot(renderer, shot.file, error)) {
                log.line("screenshot " + shot.file + " at " + std::to_string(gameTime) + " s");
            } else {
                std::fprintf(stderr, "axleball: cannot save screenshot %s: %s\n", shot.file.c_str(),
                             error.c_str());
                ++failures_;
            }
            pending_.erase(pending_.begin());
        }
    }
    /// Every screenshot asked for has been taken (false when none were asked for).
    bool allTaken() const { return asked_ && pending_.empty(); }
    int failures() const { return failures_; }

  private:
    std::vector<Screenshot> pending_;
    bool asked_ = false;
    int failures_ = 0;
};

std::shared_ptr<AudioDevice> makeAudioDevice(const FrontendConfig& config) {
    if (config.headless || config.mute) return nullptr;
    return std::make_shared<SdlAudioDevice>();
}

class Runner {
  public:
    Runner(const FrontendConfig& config, const std::function<void(Engine&)>& prepare,
           std::function<void(Scene&)> build)
        : config_(config),
          engine_(EngineConfig{config.seed, config.prefsPath, makeAudioDevice(config),
                               std::make_shared<HouseAds>(config.ads)}),
          shots_(config.screenshots) {
        Log& log = engine_.log();
        if (config.log) {
            // Lines logged while the engine was being built came before echo was on, so they are
            // printed first.
            for (const std::string& line : log.recent()) std::fprintf(stderr, "%s\n", line.c_str());
            log.echo = true;
        }
        engine_.audio().setMuted(config.mute);
        // Runs before the scene is loaded, so what it sets up on the engine is there when the
        // scene is built. It may be empty.
        if (prepare) prepare(engine_);
        engine_.loadScene(std::move(build));
    }

    // A stop signal outranks other results: SIGINT (2) returns 130 and SIGTERM (15) returns 143.
    // Next comes the mode's own failure, then 1 if a screenshot could not be saved.
    int run() {
        int code = config_.headless ? runHeadless() : runWindowed();
        if (stopSignal != 0) {
            std::fprintf(stderr, "axleball: stopped by %s\n",
                         stopSignal == SIGINT ? "Ctrl-C" : "SIGTERM");
            return 128 + stopSignal;
        }
        return code != 0 ? code : (shots_.failures() > 0 ? 1 : 0);
    }

  private:
    bool finished() {
        if (engine_.app().quitRequested() || stopSignal != 0) return true;
        // A negative count means no limit, and testing for it first keeps -1 from turning into a
        // huge unsigned number. Zero ends the run before its first frame.
        if (config_.frames >= 0 &&
            engine_.time().frameCount() >= static_cast<std::uint64_t>(config_.frames))
            return true;
        return shots_.allTaken() && !config_.keepRunning;
    }

    bool openScreen(bool offscreen) {
        std::string error;
        screen_ = Screen::open(config_, engine_, offscreen, error);
        if (screen_) return true;
        std::fprintf(stderr, "axleball: %s\n", error.c_str());
        if (!offscreen) std::fprintf(stderr, "axleball: to run without a window, add --headless\n");
        return false;
    }

    // Game time moves 1/60 s per frame however long the frame really takes, so the run goes as
    // fast as it can. The offscreen screen is opened at the first frame that must be drawn; a run
    // that draws nothing opens none.
    int runHeadless() {
        bool broken = false;
        engine_.onRender = [&] {
            double t = engine_.time().time();
            if ((!shots_.due(t) && !config_.renderAllFrames) || broken) return;
            if (!screen_ && !openScreen(true)) {
                broken = true;
                return;
            }
            screen_->renderer->draw();
            // Read before presenting, because the back buffer's contents are not guaranteed
            // afterwards.
            shots_.takeDue(screen_->window->renderer(), t, engine_.log());
            if (config_.renderAllFrames) SDL_RenderPresent(screen_->window->renderer());
        };
        while (!finished() && !broken) engine_.frame(1.0 / 60);
        // The callback refers to the local variable broken, so it must not outlive this method.
        engine_.onRender = nullptr;
        return broken ? 1 : 0;
    }

    int runWindowed() {
        // A failure is just logged; the game still runs without controllers.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            engine_.log().line(std::string("input: no game controllers: ") + SDL_GetError());
        if (!openScreen(false)) return 1;
        Window& window = *screen_->window;
        SdlInput input(engine_, config_.padBindings);
        engine_.app().setUrlOpener([](const std::string& url) { SDL_OpenURL(url.c_str()); });
        engine_.onRender = [&] {
            screen_->renderer->draw();
            shots_.takeDue(window.renderer(), engine_.time().time(), engine_.log());
        };

        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        auto now = [&] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; };
        // Set one frame back so that the first step is about 1/60 s instead of zero.
        double last = now() - 1.0 / 60;
        bool open = true;
        while (open && !finished()) {
            double frameStart = now();
            // Read on each pass because the window can change size, and passed on before the
            // events so that they are handled with the current view.
            int pw = window.pixelWidth(), ph = window.pixelHeight();
            input.setView(Letterbox::fit(pw, ph), pw, ph, window.pixelRatio());
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                Window::Change change = window.handle(event);
                if (change == Window::Change::Closed) open = false;
                // A key or button let go while another window has the focus sends no release here,
                // so held input is cancelled.
                if (change == Window::Change::FocusLost) input.cancelAll();
                input.handle(event);
            }
            // Measured from one frame start to the next, so drawing and the wait in pace() count
            // as game time.
            engine_.frame(frameStart - last);
            last = frameStart;
            SDL_RenderPresent(window.renderer());
            keepAwake(engine_.time().keepScreenAwake);
            pace(frameStart, now);
        }
        // Both callbacks go before the input and the window reference they were set up beside; the
        // engine lives on after this method.
        engine_.onRender = nullptr;
        engine_.app().setUrlOpener(nullptr);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        return 0;
    }

    void keepAwake(bool on) {
        if (on == awake_) return;
        on ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
        awake_ = on;
    }

    /// Waits out the rest of the frame when the game asks for fewer frames than vsync gives
    /// (or there is no vsync).
    template <class Clock> void pace(double frameStart, Clock& now) {
        int target = engine_.time().targetFrameRate;
        // With no rate asked for, vsync does the waiting; without vsync the limit is 60.
        if (target <= 0) target = screen_->window->vsync() ? 0 : 60;
        if (target <= 0) return;
        // At a target of 30, a frame that took 10 ms leaves 23.3 ms and waits 23. Cutting to whole
        // milliseconds asks for slightly too little, not too much.
        double rest = 1.0 / target - (now() - frameStart);
        if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000));
    }

    // Held by reference, so the caller's config must outlive the Runner.
    const FrontendConfig& config_;
    Engine engine_;
    Shots shots_;
    // Declared after the engine so that it is destroyed first; its renderer was given a reference
    // to the engine.
    std::unique_ptr<Screen> screen_;
    bool awake_ = false;
};

} // namespace

int runFrontend(const FrontendConfig& config, std::function<void(Engine&)> prepare,
                std::function<void(Scene&)> buildScene) {
    int code = 0;
    catchStopSignals(true);
    {
        // The inner block destroys the Runner, with its window and textures, before SDL is shut
        // down below.
        Runner runner(config, prepare, std::move(buildScene));
        code = runner.run();
    }
    IMG_Quit();
    SDL_Quit();
    catchStopSignals(false);
    return code;
}

} // namespace eng
