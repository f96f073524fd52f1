#pragma once
// Sprites by name: assets/sprites/<name>.svg, rasterised by SDL2_image at the sizes they are
// drawn at on this window and kept within a memory budget. A sprite that is missing or cannot
// be drawn is reported once in the game's log and drawn as a magenta and black checker board,
// never a crash.
//
// Rasterising a big sprite takes many frames' time, so a frame never waits for one unless the
// sprite has nothing at all to be drawn with yet (then all such sprites are rasterised side by
// side, as on the first frame). While a size keeps changing (a zooming camera, a scale tween)
// the nearest raster is drawn scaled (preferably a bigger one, scaled down), and a raster at
// the next size step up is made in the background when none is close enough; a size that has
// held for a while is rasterised exactly, in the background too, when the raster drawn is
// more than a step off, and then drawn unscaled. So a camera zooming back and forth between
// its closest and its widest view ends up with rasters for both and makes no more.
//
// Every sprite the scene may show (hidden ones and templates too) is told to the cache on the
// first drawn frame and rasterised in the background right after it, so that a sprite shown
// for the first time in play already has a raster to be drawn with. On the software renderer
// the rasters stay in pixel buffers of our own, made by the worker threads and drawn by the
// renderer's own code, and the cache's records (jobs, rasters) are kept and used again: a
// frame takes in a raster finished in the background, or starts one, without allocating.

#include "platform/core/math.h"
#include "platform/sdl/rasteriser.h"
#include "platform/sdl/svg.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL_render.h>

namespace eng {

class Log;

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
    /// Frames a size must be asked for running before it gets a raster of exactly its size.
    static constexpr int kHoldFrames = 45;
    /// A raster within this many pixels of the size wanted is drawn as it is, unscaled.
    static constexpr float kSnapPixels = 1;
    /// How much smaller than the size wanted a raster may be and still be drawn (scaled up),
    /// an eighth of an octave, and how much bigger (scaled down): past these a raster at the
    /// next step up is made. A size that has held gets a raster of its own only when the one
    /// drawn is more than a step off.
    static constexpr float kStep = 1.0905077f;
    static constexpr float kMostDown = 1.35f;
    /// Bytes of rasters kept, those being made counted in; past it the least recently drawn
    /// are let go, but for the small ones sprites need (see needed), which stay: a few MB
    /// that a zooming camera's big rasters would otherwise push out.
    static constexpr size_t kBudgetBytes = size_t{28} << 20;
    /// Rasters not drawn for this many frames (a minute) are let go even within the budget:
    /// long enough that what shows now and then (a panel every few seconds, the goal
    /// celebration) is not rasterised again, on the frame, each time.
    static constexpr std::uint64_t kIdleFrames = 3600;

    /// A sprite told ahead is rasterised ahead only up to this many bytes: the big pictures
    /// (the arenas' layers, full-screen backgrounds) of every arena and screen would not fit
    /// the budget together; they come with a change of screen or arena, which makes them then.
    static constexpr size_t kAheadMostBytes = size_t{300} << 10;
    /// Numbered siblings of a sprite told ahead ("coin3": "coin0" to "coin15" where they
    /// exist), the frames of a picture that scripts step through, are told with it.
    static constexpr int kAheadSiblings = 16;
    /// Raster records made with the cache.
    static constexpr size_t kRasterRecords = 320;
    /// Rasters kept of one sprite at most, room made when the sprite is first named.
    static constexpr size_t kMostRasters = 8;

    /// A sprite rasterised at one size, and the parts of it that are not clear.
    struct Raster {
        /// The picture, w pixels a row (software rendering; none on other renderers, which
        /// draw from the texture).
        std::unique_ptr<std::uint32_t[]> pixels;
        /// Made when the raster is taken in on other renderers; in software only for a copy
        /// that must go through SDL (see SpriteCache::texture).
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool mirrored = false;
        /// Made ahead of being shown, at a size guessed from the scene: the size it is shown at
        /// gets a raster of its own in the background.
        bool ahead = false;
        bool drawn = false;
        /// Opaque all over: copied without blending.
        bool opaque = false;
        std::vector<RasterSpan> spans;
        /// A raster with large opaque parts among see-through ones also has those parts, from
        /// the rectangle around them, in a texture of their own that is copied without
        /// blending (one texture switched between blending and not would cost SDL work and
        /// allocations on every copy).
        SDL_Texture* opaqueTexture = nullptr;
        SDL_Rect opaqueBox{};
        std::uint64_t lastUsed = 0;
        size_t bytes() const {
            const size_t area = static_cast<size_t>(w) * static_cast<size_t>(h);
            return ((pixels ? area : 0) + (texture ? area : 0) +
                    static_cast<size_t>(opaqueBox.w) * static_cast<size_t>(opaqueBox.h)) *
                   4;
        }
        int pitch() const { return w * 4; }
        bool drawable() const { return pixels || texture; }
    };

    SpriteCache(SDL_Renderer* renderer, Log& log, std::string assetsDir);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    /// The sprite's own size in SVG pixels (the placeholder's is 100 x 100).
    Vec2 nominalSize(const std::string& name);
    /// Notes that the sprite is to be drawn this frame at w x h pixels (mirrored left to
    /// right: upright with its halves swapped).
    void want(const std::string& name, float w, float h, bool mirrored = false);
    /// Notes that the scene may show the sprite later, at about w x h pixels: unless it has a
    /// raster by then, one is made in the background after this frame's own are made (and
    /// for its numbered siblings, see kAheadSiblings), if not bigger than kAheadMostBytes.
    void wantAhead(const std::string& name, float w, float h, bool mirrored = false);
    /// Before the frame is drawn: rasterises, side by side, what is wanted and has nothing to
    /// be drawn with; takes in the rasters finished in the background and starts those that
    /// are due.
    void prepare();
    /// What to draw the sprite with at w x h pixels now: the raster of exactly that size if
    /// there is one, else the nearest; the placeholder when the sprite cannot be drawn.
    const Raster* raster(const std::string& name, float w, float h, bool mirrored = false);
    bool isPlaceholder(const std::string& name);
    /// The raster's texture, made from its pixels if it has none yet (software rendering: a
    /// copy only SDL makes, such as a bar filled in part).
    SDL_Texture* texture(const Raster& r);
    const std::string& assetsDir() const { return dir_; }
    /// Ages the rasters and keeps them within the budget; once a frame, after drawing.
    void endFrame();
    /// Rasterise every size exactly as soon as it is wanted (pictures saved headless, where
    /// each drawn frame must look its best).
    void setExactAtOnce(bool on) { exactAtOnce_ = on; }
    bool exactAtOnce() const { return exactAtOnce_; }

    size_t bytes() const { return bytes_; }
    /// Whether the rasters' pixels can be read through SDL_LockTexture (software rendering).
    bool readablePixels() const { return software_; }
    size_t rasterCount() const;
    /// Whether a raster is being made in the background.
    bool making() const;

    /// Texture sides for a wanted size along one axis: the exact one and the stepped one.
    static int exact(float pixels);
    static int bucket(float pixels);

  private:
    /// A size asked for lately: from which frame on it has been asked for running.
    struct Asked {
        int w = 0, h = 0;
        bool mirrored = false;
        std::uint64_t first = 0, last = 0;
    };
    struct Entry {
        std::string svg;
        Vec2 size{100, 100};
        bool broken = false;
        std::vector<std::unique_ptr<Raster>> rasters;
        std::array<Asked, 4> asked{};
        /// The one raster being made in the background, if any.
        std::unique_ptr<RasterJob> job;
    };
    struct Want {
        Entry* entry;
        const std::string* name;
        int w, h;
        float exactW, exactH;
        bool mirrored;
    };

    Entry& entry(const std::string& name);
    void load(const std::string& name, Entry& e);
    void markBroken(const std::string& name, Entry& e, const std::string& why);
    Raster* find(Entry& e, int w, int h, bool mirrored);
    Raster* nearest(Entry& e, float w, float h, bool mirrored);
    static bool goodEnough(const Raster& r, float w, float h);
    bool held(const Entry& e, int w, int h, bool mirrored) const;
    /// A job record, a kept one if there is one.
    std::unique_ptr<RasterJob> job(const Entry& e, int w, int h, bool mirrored);
    /// Keeps the record of a job that is over for the next one.
    void recycle(std::unique_ptr<RasterJob> job);
    /// A raster record, a kept one if there is one.
    std::unique_ptr<Raster> takeRaster();
    void startAhead();
    void wantSiblingsAhead(const std::string& name, float w, float h, bool mirrored);
    /// Turns a finished job into a raster of the entry; false when it failed.
    bool adopt(const std::string& name, Entry& e, RasterJob& job);
    /// Makes the texture of a raster taken in on a renderer other than the software one.
    /// A texture holding the raster's pixels, with the cache's scaling and the raster's
    /// blending; null when SDL cannot make one.
    SDL_Texture* upload(const Raster& r) const;
    bool makeTextures(Raster& r);
    void addOpaquePart(Raster& r);
    void collectFinished();
    void release(Entry& e, size_t index);
    /// Whether the raster is what the sprite needs so that showing it (again) makes nothing
    /// on the frame: its smallest raster of that mirroring if that is small (up to
    /// kAheadMostBytes), or one made ahead and not drawn yet.
    static bool needed(const Entry& e, size_t index);
    const Raster* placeholder();

    SDL_Renderer* renderer_;
    Log& log_;
    std::string dir_;
    /// Linear filtering where the renderer does it cheaply; the software renderer's scaled
    /// linear blits go through temporary surfaces, so it gets nearest (at most 9% off).
    SDL_ScaleMode scaleMode_;
    bool software_ = false;
    std::unordered_map<std::string, Entry> entries_;
    std::vector<Want> wants_;
    std::vector<Want> ahead_;
    std::vector<std::string> aheadFamilies_; // the numbered names' stems told this frame
    std::vector<std::unique_ptr<RasterJob>> spareJobs_;
    std::vector<std::unique_ptr<Raster>> spareRasters_;
    std::vector<std::unique_ptr<RasterJob>> now_;
    std::vector<RasterJob*> nowList_;
    std::vector<const std::string*> nowNames_; // in step with now_
    Raster placeholder_;
    size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
    bool exactAtOnce_ = false;
    /// Last, so that its threads stop before anything they work on goes.
    std::unique_ptr<Rasteriser> rasteriser_;
};

} // namespace eng
