#pragma once
// The desktop front end: runs a scene in a window on the wall clock (input, frame, draw,
// present, at the target frame rate), or headless on the manual clock as fast as the CPU
// allows, and takes the screenshots asked for.

#include "platform/ads/ads.h"
#include "platform/sdl/sdl_input.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Engine;
class Scene;

struct Screenshot {
    std::string file;
    /// Game time in seconds.
    double at = 0;
};

struct FrontendConfig {
    bool headless = false;
    bool fullscreen = false;
    int width = 1280, height = 720;
    std::uint64_t seed = 1;
    /// Preference file; empty keeps preferences in memory.
    std::string prefsPath;
    bool mute = false;
    /// Echo the game's log to stderr.
    bool log = false;
    std::vector<Screenshot> screenshots;
    /// Keep playing after the last screenshot instead of exiting.
    bool keepRunning = false;
    /// Headless: draw and present every frame as a window would (for measuring), not only
    /// the frames that are saved.
    bool renderAllFrames = false;
    /// Exit after this many frames; negative: no limit.
    long long frames = -1;
    std::string assetsDir;
    std::vector<PadBinding> padBindings;
    std::string title = "Axle Ball";
    /// How the house-ads simulator answers; none unless asked for (the game's command line
    /// asks for ready).
    AdsMode ads = AdsMode::None;
};

/// Makes the engine, lets prepare set it up once (sound clips, say), builds the scene and runs
/// it until the game quits, the window closes or the frames and screenshots asked for are
/// done. Returns the process exit code (1 when a screenshot could not be saved or no window
/// could be opened).
int runFrontend(const FrontendConfig& config, std::function<void(Engine&)> prepare,
                std::function<void(Scene&)> buildScene);

/// Whether a display is there to open a window on (DISPLAY or WAYLAND_DISPLAY is set).
bool haveDisplay();

} // namespace eng
