#pragma once
// Sprites by name: assets/sprites/<name>.svg, rasterised by SDL2_image at the size they are
// drawn at on this window and kept. A sprite that is missing or cannot be drawn is reported
// once in the game's log and drawn as a magenta and black checker board, never a crash.

#include "platform/core/math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL_render.h>

namespace eng {

class Log;

/// The size an SVG document declares, in SVG pixels: its width and height attributes, else
/// its viewBox. Nothing when the text has no <svg> element with a usable size.
std::optional<Vec2> svgSize(std::string_view svg);

/// The SVG document rewritten to be drawn at exactly width x height pixels, stretched on each
/// axis (nominal is its own size, used when it has no viewBox).
std::string svgAtSize(std::string_view svg, Vec2 nominal, int width, int height);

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
    /// Sizes of one sprite kept without question; beyond that, sizes not drawn for a while are
    /// let go when a new one is made.
    static constexpr size_t kKeepRasters = 4;
    static constexpr std::uint64_t kStaleFrames = 120;

    SpriteCache(SDL_Renderer* renderer, Log& log, std::string assetsDir);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    /// The sprite's own size in SVG pixels (the placeholder's is 100 x 100).
    Vec2 nominalSize(const std::string& name);
    /// The sprite rasterised for drawing at w x h pixels. A size asked for two frames running
    /// gets a texture of exactly that size (drawn unscaled, sharp and fast); a size that keeps
    /// changing (a zooming camera, a scale tween) gets one rounded up to the next eighth of an
    /// octave on each axis, so that rasterising happens only now and then. The placeholder
    /// when the sprite cannot be drawn.
    SDL_Texture* texture(const std::string& name, float w, float h);
    bool isPlaceholder(const std::string& name);
    const std::string& assetsDir() const { return dir_; }
    /// Ages the rasters; once a frame.
    void endFrame() { ++frame_; }

    /// Texture sides for a wanted size along one axis: the exact one and the stepped one.
    static int exact(float pixels);
    static int bucket(float pixels);

  private:
    struct Raster {
        int w, h;
        SDL_Texture* texture;
        std::uint64_t lastUsed;
    };
    /// A size asked for lately, and the last frame it was.
    struct Asked {
        int w, h;
        std::uint64_t frame;
    };
    struct Entry {
        std::string svg;
        Vec2 size{100, 100};
        bool broken = false;
        std::vector<Raster> rasters;
        std::vector<Asked> asked;
    };
    Raster* find(Entry& e, int w, int h);
    /// Records the size as asked for this frame; true when it was asked for last frame too.
    bool settled(Entry& e, int w, int h);
    Entry& entry(const std::string& name);
    void load(const std::string& name, Entry& e);
    SDL_Texture* rasterise(const std::string& name, Entry& e, int w, int h);
    void markBroken(const std::string& name, Entry& e, const std::string& why);
    SDL_Texture* placeholder();

    SDL_Renderer* renderer_;
    Log& log_;
    std::string dir_;
    /// Linear filtering where the renderer does it cheaply; the software renderer's scaled
    /// linear blits go through temporary surfaces, so it gets nearest (at most 9% off).
    SDL_ScaleMode scaleMode_;
    std::unordered_map<std::string, Entry> entries_;
    SDL_Texture* placeholder_ = nullptr;
    std::uint64_t frame_ = 0;
};

} // namespace eng
