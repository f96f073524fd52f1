#pragma once
// The command line of axleball.

#include "match/exhibition.h"
#include "platform/sdl/frontend.h"

#include <string>
#include <string_view>
#include <vector>

namespace app {

/// Exit code for a command line that cannot be used.
constexpr int kBadUsage = 2;

struct Options {
    bool help = false;
    bool version = false;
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

std::string usageText();
std::string versionText();

} // namespace app
