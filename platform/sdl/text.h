#pragma once
// Text on screen with SDL2_ttf and DejaVu Sans Bold. Each piece of text is rendered once, in
// white, into a texture kept by text, size and outline; colours are applied as a modulation
// when it is drawn, so one texture serves every colour. Textures unused for a while are
// evicted once the cache grows past its budget. Where the screen's pixels can be written, text
// is composed from the glyph atlas instead (see glyph_atlas.h), and these textures are only
// for what the atlas does not hold yet.

#include "platform/sdl/glyph_atlas.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace eng {

class Log;

class TextCache {
  public:
    static constexpr const char* kDefaultFont =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    /// Textures, and their pixels, kept before the least recently used are evicted.
    static constexpr size_t kMaxEntries = 256;
    static constexpr size_t kMaxPixels = 1u << 20;
    /// Frames a texture survives unused while the cache is over budget.
    static constexpr std::uint64_t kGraceFrames = 2;

    /// Without the atlas every text goes through its texture, as on a renderer whose pixels
    /// cannot be written.
    TextCache(SDL_Renderer* renderer, Log& log, std::string fontPath = kDefaultFont,
              bool withAtlas = true);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool ready() const { return font_ != nullptr; }
    /// Glyphs made ahead of need; null without a font.
    GlyphAtlas* atlas() { return atlas_.get(); }

    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    /// White text at a pixel size, with an outline of that many pixels around the glyphs
    /// (0: plain); an empty texture for empty text or when no font could be loaded. Texts
    /// drawn tinted in different ways (SDL_ColorMod and SDL_AlphaMod on or off, see
    /// tintingOf) get a texture each: switching a texture between them costs SDL work and an
    /// allocation on every copy in software.
    Rendered get(std::string_view text, int pixelSize, int outline = 0, int tinting = 0);
    /// Which of the kinds of tinting a colour needs: colour (1), alpha (2), both or none.
    static int tintingOf(unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
        return (r != 255 || g != 255 || b != 255 ? 1 : 0) | (a != 255 ? 2 : 0);
    }
    /// Distance between two lines at a pixel size.
    int lineHeight(int pixelSize);

    /// Evicts what has not been used lately once the cache is over budget; once a frame.
    void endFrame();
    size_t size() const { return entries_.size(); }
    size_t pixels() const { return pixels_; }

  private:
    struct Entry {
        Rendered rendered;
        std::uint64_t lastUsed = 0;
    };
    /// Text, pixel size and outline; looked up by a view of them, so that finding a texture
    /// makes no string.
    struct Key {
        std::string text;
        int size, outline, tinting;
    };
    struct KeyView {
        std::string_view text;
        int size, outline, tinting;
        KeyView(std::string_view t, int s, int o, int k)
            : text(t), size(s), outline(o), tinting(k) {}
        KeyView(const Key& k)
            : text(k.text), size(k.size), outline(k.outline), tinting(k.tinting) {}
        bool operator==(const KeyView&) const = default;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(KeyView k) const noexcept {
            return std::hash<std::string_view>{}(k.text) ^
                   (static_cast<size_t>(k.size) * 0x9e3779b9u +
                    static_cast<size_t>(k.outline) * 31u + static_cast<size_t>(k.tinting));
        }
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(KeyView a, KeyView b) const { return a == b; }
    };
    void useSize(int pixelSize, int outline);
    bool overBudget() const { return entries_.size() > kMaxEntries || pixels_ > kMaxPixels; }

    SDL_Renderer* renderer_;
    Log& log_;
    std::vector<unsigned char> fontData_;
    TTF_Font* font_ = nullptr;
    std::unique_ptr<GlyphAtlas> atlas_;
    bool initialised_ = false;
    int fontSize_ = 0, fontOutline_ = -1;
    std::unordered_map<Key, Entry, KeyHash, KeyEqual> entries_;
    /// Eviction's candidates, kept from frame to frame: a cache over budget for a few frames
    /// would otherwise allocate the list in each of them.
    std::vector<std::pair<std::uint64_t, const Key*>> stale_;
    size_t pixels_ = 0;
    std::uint64_t frame_ = 0;
};

} // namespace eng
