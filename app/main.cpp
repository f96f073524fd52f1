// axleball: reads the command line and runs the game in a window or headless.

#include "app/options.h"
#include "platform/frontend.h"
#include "platform/prefs.h"
#include "platform/sprites.h"
#include "scene/game_scene.h"

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::parseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "axleball: %s\nTry 'axleball --help'.\n", parsed.error.c_str());
        return parsed.exitCode();
    }
    app::Options& options = parsed.options;
    if (options.help) {
        std::fputs(app::usageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts(app::versionText().c_str());
        return 0;
    }

    eng::FrontendConfig& run = options.run;
    if (!run.headless && !eng::haveDisplay()) {
        std::fprintf(stderr,
                     "axleball: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are "
                     "not set).\nRun without a window instead, for example:\n"
                     "  axleball --headless --frames 600\n"
                     "  axleball --headless --screenshot shot.png --at 2\n");
        return 1;
    }
    if (run.prefsPath.empty() && !run.headless) run.prefsPath = eng::Prefs::defaultPath();
    if (!options.seedGiven && !run.headless)
        run.seed =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    if (run.headless && run.frames < 0 && run.screenshots.empty() && !run.keepRunning)
        std::fprintf(stderr, "axleball: headless without --frames or --screenshot runs until "
                             "the game quits\n");
    run.assetsDir = eng::findAssetsDir(run.assetsDir, argv[0]);
    run.padBindings = game::gamepadBindings();
    return eng::runFrontend(run, game::prepareGame, game::buildGameScene);
}
