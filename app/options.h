#pragma once
// The command line of axleball.

#include "platform/frontend.h"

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
