#pragma once
// Sprites by name: assets/sprites/<name>.svg, rasterised by SDL2_image at the size they are
// drawn at on this window and kept. A sprite that is missing or cannot be drawn is reported
// once in the game's log and drawn as a magenta and black checker board, never a crash.

#include "platform/math.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class Log;

/// The size an SVG document declares, in SVG pixels: its width and height attributes, else
/// its viewBox. Nothing when the text has no <svg> element with a usable size.
std::optional<Vec2> svgSize(std::string_view svg);

/// The assets directory: the given one if not empty, else assets/ next to the executable or
/// one or two levels up from it, else the source tree's.
std::string findAssetsDir(const std::string& given, const char* argv0);

class SpriteCache {
  public:
    /// Sprite sizes in world units: 100 SVG pixels are one unit (UI sprites: one pixel is one
    /// canvas unit).
    static constexpr float kPixelsPerUnit = 100;
    /// The largest texture side a sprite is rasterised at.
    static constexpr int kMaxSide = 4096;

    SpriteCache(SDL_Renderer* renderer, Log& log, std::string assetsDir);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    /// The sprite's own size in SVG pixels (the placeholder's is 100 x 100).
    Vec2 nominalSize(const std::string& name);
    /// The sprite rasterised to at least about w x h pixels (again, larger, when a bigger
    /// size is asked for than the one kept); the placeholder when it cannot be drawn.
    SDL_Texture* texture(const std::string& name, float w, float h);
    bool isPlaceholder(const std::string& name);
    const std::string& assetsDir() const { return dir_; }

  private:
    struct Entry {
        std::string svg;
        Vec2 size{100, 100};
        bool broken = false;
        SDL_Texture* texture = nullptr;
        float scale = 0; // of the kept texture, relative to the nominal size
    };
    Entry& entry(const std::string& name);
    void load(const std::string& name, Entry& e);
    void rasterise(const std::string& name, Entry& e, float scale);
    void markBroken(const std::string& name, Entry& e, const std::string& why);
    SDL_Texture* placeholder();

    SDL_Renderer* renderer_;
    Log& log_;
    std::string dir_;
    std::unordered_map<std::string, Entry> entries_;
    SDL_Texture* placeholder_ = nullptr;
};

} // namespace eng
