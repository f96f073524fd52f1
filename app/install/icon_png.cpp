// Build tool: rasterises the game's SVG icon to square PNGs of the sizes the desktop's icon
// themes ask for, with the same SVG renderer the game draws its sprites with.
//   axle_icon ICON.svg OUT_DIR SIZE...  writes OUT_DIR/SIZExSIZE/apps/axleball.png
#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

bool writeSize(const char* svg, const std::filesystem::path& outDir, int size) {
    SDL_RWops* src = SDL_RWFromFile(svg, "rb");
    SDL_Surface* picture = src ? IMG_LoadSizedSVG_RW(src, size, size) : nullptr;
    if (src) SDL_RWclose(src);
    if (!picture) {
        std::fprintf(stderr, "axle_icon: cannot read %s: %s\n", svg, IMG_GetError());
        return false;
    }
    const std::string square = std::to_string(size) + "x" + std::to_string(size);
    std::filesystem::path dir = outDir / square / "apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string file = (dir / "axleball.png").string();
    const bool ok = IMG_SavePNG(picture, file.c_str()) == 0;
    if (!ok) std::fprintf(stderr, "axle_icon: cannot write %s: %s\n", file.c_str(), IMG_GetError());
    SDL_FreeSurface(picture);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: axle_icon ICON.svg OUT_DIR SIZE...\n");
        return 2;
    }
    for (int i = 3; i < argc; ++i) {
        std::string_view arg = argv[i];
        int size = 0;
        auto [end, err] = std::from_chars(arg.data(), arg.data() + arg.size(), size);
        if (err != std::errc() || end != arg.data() + arg.size() || size < 8 || size > 1024) {
            std::fprintf(stderr, "axle_icon: %s is no icon size (8 to 1024)\n", argv[i]);
            return 2;
        }
        if (!writeSize(argv[1], argv[2], size)) return 1;
    }
    return 0;
}
