#pragma once
// The command line of axleball.

#include "match/exhibition.h"
#include "platform/core/app.h"
#include "platform/sdl/frontend.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

/// Exit code for a command line that cannot be used.
constexpr int kBadUsage = 2;

struct Options {
    Options() { run.ads = eng::AdsMode::Ready; }
    bool help = false;
    bool version = false;
    /// --paths: print the assets folder and the preference file, then exit.
    bool paths = false;
    eng::FrontendConfig run;
    /// --seed was given (otherwise a windowed game takes a seed from the clock).
    bool seedGiven = false;
    /// --start: "1p", "2p" or "cpu" starts that match at once; empty shows the menu.
    std::string start;
    /// --dev: the developer keys (keypad plus wipes every saved value).
    bool dev = false;
    /// --exhibition N: play N computer matches headless and print their results.
    int exhibition = 0;
    /// --arena 1-6 and --weather (0-4 or a name) for the matches played.
    int arena = 0, weather = 0;
    bool arenaGiven = false, weatherGiven = false;
    /// --sandbox NAME: play that sandbox scene instead of the game ("fighters").
    std::string sandbox;
    /// --ads: how the house-ads simulator answers (the exhibition shows none unless given).
    bool adsGiven = false;
    /// --powerups on|off for the matches played; unset keeps the stored setting.
    std::optional<bool> powerUps;
    /// --soak MINUTES: play the game headless under random input and check it (app/soak.h).
    double soakMinutes = 0;
    /// --platform: the kind of device the game acts as; a phone unless told (its first
    /// launch starts with 150 gold).
    eng::Platform platform = eng::Platform::Android;
    /// What the exhibition plays (--mode, --level, --blue-car, --red-car, --red-driver); the
    /// match count, seed, arena and weather above are copied in when it runs.
    game::ExhibitionOptions matchup;
};

struct ParseResult {
    Options options;
    /// Empty when the command line is good; otherwise what is wrong with it.
    std::string error;
    int exitCode() const { return error.empty() ? 0 : kBadUsage; }
};

/// Parses the arguments after the program name. "--name=value" works as "--name value".
ParseResult parseOptions(const std::vector<std::string_view>& args);

/// The folders the command line names, checked before the run: empty when they are usable,
/// otherwise what is wrong (exit code kBadUsage).
std::string checkPaths(const Options& options);

/// An explicit --prefs file whose folder does not exist: what to tell the player (the game
/// does not make folders it was not asked for, and then plays from memory). Empty otherwise.
std::string prefsFolderProblem(const std::string& prefsPath);

std::string usageText();
/// The usage with the program named as it was started (the game is not on the PATH).
std::string usageText(std::string_view program);
std::string versionText();

} // namespace app
