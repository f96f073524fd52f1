// axleball: reads the command line and runs the game in a window or headless.

#include "app/options.h"
#include "app/paths.h"
#include "app/soak.h"
#include "match/exhibition.h"
#include "match/main_script.h"
#include "match/pref_keys.h"
#include "match/quick_start.h"
#include "platform/core/engine.h"
#include "platform/sdl/frontend.h"
#include "platform/store/prefs.h"
#include "scene/contract.h"
#include "scene/game_scene.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>

namespace {

/// The game's scene, with what the command line asks of it: the developer keys on every
/// build, the match settings and a quick start on the first one only (a scene reload returns
/// to the menu).
std::function<void(eng::Scene&)> sceneFor(const app::Options& options) {
    // Held through a shared pointer so that copies of the returned function see one flag; a plain
    // captured bool would be separate in each copy.
    auto firstBuild = std::make_shared<bool>(true);
    return [options, firstBuild](eng::Scene& scene) {
        eng::Engine& engine = scene.engine();
        // Goes before the build because scripts read the platform in awake, for example to pick
        // their ads identifier.
        engine.app().setPlatform(options.platform);
        if (!options.sandbox.empty()) return game::buildSandboxScene(scene, options.sandbox);
        game::buildGameScene(scene);
        if (auto* main = scene.find(game::obj::kMainObj))
            main->getComponent<game::MainScript>()->devKeys = options.dev;
        if (!*firstBuild) return;
        *firstBuild = false;
        // Written only when given, so the player's stored choice otherwise stands.
        if (options.arenaGiven) engine.prefs().setInt(game::keys::mapStatus, options.arena);
        if (options.weatherGiven) engine.prefs().setInt(game::keys::weatherStatus, options.weather);
        // The stored value is inverted: on writes 0 and off writes 1.
        if (options.powerUps)
            engine.prefs().setInt(game::keys::powerUpStatus, *options.powerUps ? 0 : 1);
        // Comes after the settings above, so that they are already stored when the match is
        // started.
        if (!options.start.empty()) game::quickStart(engine, options.start);
    };
}

int runExhibition(const app::Options& options) {
    // The matchup holds the options that belong to the exhibition alone; the general ones are
    // copied over it here.
    game::ExhibitionOptions ex = options.matchup;
    ex.matches = options.exhibition;
    ex.seed = options.run.seed;
    ex.arena = options.arena;
    ex.weather = options.weather;
    if (options.adsGiven) ex.ads = options.run.ads;
    ex.powerUps = options.powerUps;
    ex.log = options.run.log;
    return game::runExhibition(ex, std::cout, std::cerr);
}

} // namespace

int main(int argc, char** argv) {
    // The views point into argv, which lasts as long as the program.
    std::vector<std::string_view> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::parseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "axleball: %s\nTry '%s --help'.\n", parsed.error.c_str(), argv[0]);
        return parsed.exitCode();
    }
    app::Options& options = parsed.options;
    if (options.help) {
        std::fputs(app::usageText(argv[0]).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts(app::versionText().c_str());
        return 0;
    }

    // Runs before every mode below, so a bad folder is reported even with --paths.
    if (std::string bad = app::checkPaths(options); !bad.empty()) {
        std::fprintf(stderr, "axleball: %s\n", bad.c_str());
        return app::kBadUsage;
    }
    if (options.paths) {
        std::string prefs =
            options.run.prefsPath.empty() ? eng::Prefs::defaultPath() : options.run.prefsPath;
        std::printf("assets: %s\nprefs: %s\n",
                    app::assetsDirFor(options.run.assetsDir, argv[0]).c_str(),
                    prefs.empty() ? "(kept in memory)" : prefs.c_str());
        return 0;
    }
    // Both computer-only runs leave before the display check and the preference path below, so
    // they start without a display too.
    if (options.exhibition > 0) return runExhibition(options);
    if (options.soakMinutes > 0)
        return app::runSoak({options.soakMinutes, options.run.seed, options.run.log}, std::cout);

    // A reference, so the changes below are made in options itself and are in the copy sceneFor
    // takes.
    eng::FrontendConfig& run = options.run;
    if (!run.headless && !eng::haveDisplay()) {
        std::fprintf(stderr,
                     "axleball: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are "
                     "not set).\nRun without a window instead, for example:\n"
                     "  %s --headless --frames 600\n"
                     "  %s --headless --screenshot shot.png --at 2\n",
                     argv[0], argv[0]);
        return 1;
    }
    if (std::string why = app::prefsFolderProblem(run.prefsPath); !why.empty()) {
        std::fprintf(stderr, "axleball: %s; settings are kept in memory for this session\n",
                     why.c_str());
        // Empty means kept in memory. The default path is set in the else branch, so it cannot
        // take the place of a refused path.
        run.prefsPath.clear();
    } else if (run.prefsPath.empty() && !run.headless) {
        run.prefsPath = eng::Prefs::defaultPath();
    }
    // A windowed game without --seed takes one from the clock; a headless one keeps its fixed
    // default so that a run can be repeated.
    if (!options.seedGiven && !run.headless)
        run.seed =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // A negative frame count means --frames was not given, since the parser refuses anything below
    // 1.
    if (run.headless && run.frames < 0 && run.screenshots.empty() && !run.keepRunning)
        std::fprintf(stderr, "axleball: headless without --frames or --screenshot runs until "
                             "the game quits\n");
    run.assetsDir = app::assetsDirFor(run.assetsDir, argv[0]);
    run.padBindings = game::gamepadBindings();
    return eng::runFrontend(run, game::prepareGame, sceneFor(options));
}
