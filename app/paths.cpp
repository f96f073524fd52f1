#include "app/paths.h"

#include "platform/sdl/sprites.h"

#include <filesystem>

namespace app {

std::string assetsDirFor(const std::string& given, const char* argv0) {
    namespace fs = std::filesystem;
    if (!given.empty()) return given;
    // The program's own file, not the command line's name for it: a launcher on the PATH or a
    // symbolic link still leads to the installed tree.
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    fs::path installed = (exe.parent_path() / AXLE_DATA_FROM_BIN).lexically_normal();
    if (!exe.empty() && fs::is_directory(installed / "sprites", ec)) return installed.string();
    return eng::findAssetsDir(given, argv0);
}

} // namespace app
