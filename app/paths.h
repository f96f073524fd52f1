#pragma once
// Where the game's pictures are: the folder given with --assets, else share/axleball/ beside
// an installed program's bin/ folder, else assets/ of the build or source tree.

#include <string>

namespace app {

std::string assetsDirFor(const std::string& given, const char* argv0);

} // namespace app
