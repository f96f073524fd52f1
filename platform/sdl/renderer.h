#pragma once
// Draws a frame of the scene with an SDL_Renderer: black bars, then inside the letterboxed
// 16:9 view the camera's background, the world's sprites and particles in sorting order,
// and on top every canvas's widgets in hierarchy order.

#include "platform/core/math.h"
#include "platform/sdl/sprites.h"
#include "platform/sdl/text.h"
#include "platform/ui/letterbox.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_FRect;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace eng {

class Engine;
class Camera;
class Scene;
class SpriteRenderer;
class ParticleEmitter;
class Widget;
class Panel;
class UiSprite;
class Label;

class Renderer {
  public:
    Renderer(SDL_Renderer* renderer, Engine& engine, SpriteCache& sprites, TextCache& text);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Draws the whole frame into the renderer's output (not presented).
    void draw();
    /// Where the game view was last drawn in the output.
    const Letterbox& letterbox() const { return box_; }
    /// The camera drawn: the first active and enabled one in hierarchy order, or null.
    Camera* findCamera() const;

  private:
    struct WorldItem {
        int order;
        float z;
        size_t index;
        SpriteRenderer* sprite;
        ParticleEmitter* emitter;
        Vec2 corners[4]; // of a sprite, in the view
        /// Where its spans' shown rows start in hidden_ (kNoneHidden: all shown).
        size_t hidden = kNoneHidden;
    };
    static constexpr size_t kNoneHidden = ~size_t{0};
    struct ShownRows {
        int y0 = 0, y1 = 0;
    };
    /// A piece of a label: the part of one colour run on one line, shaped from the glyph atlas
    /// (its pens in labelPens_) or else measured on its texture.
    struct LabelPiece {
        TextCache::Rendered r;
        std::string_view text;
        Color color;
        float x = 0;
        int line = 0;
        int width = 0;
        int pens = -1, penCount = 0; // first pen and how many; -1: not shaped
    };
    void collectWorld();
    /// Tells the sprite cache every sprite this frame draws, before any is drawn.
    void wantSprites();
    void wantQuad(const std::string& sprite, const Vec2 (&corners)[4]);
    /// Tells the sprite cache every sprite the scene may show later (hidden objects, templates)
    /// at the size it would be drawn at now (at its own size where that is nothing, as for
    /// something that pops up from scale 0), so that it has a raster before it first shows.
    void wantEverySprite();
    /// ownSize: the pixel size to make it at when the quad has none yet; bothWays: mirrored
    /// and not.
    /// Makes what drawing needs besides the rasters (strips, rows) at the size of the view.
    void makeRoomAhead();
    void wantAheadQuad(const std::string& sprite, const Vec2 (&corners)[4], Vec2 ownSize,
                       bool bothWays);
    void drawWorld();
    /// Finds the rows of each span of the world's sprites that opaque parts of sprites drawn
    /// over them hide whole, so that those are not drawn; true when the opaque parts hide the whole
    /// view, so that the camera's background need not be drawn under them.
    bool hideCoveredSpans();
    void drawParticles(const ParticleEmitter& e);
    /// The emitter's particles turned and tinted by our own code into an atlas of ours, each
    /// copied upright from there; false when the pixels cannot be read or written.
    bool drawParticlesInSoftware(const ParticleEmitter& e, const SpriteCache::Raster* sprite);
    /// A free w x h cell of the particle atlas, shelf by shelf; false when it is full.
    bool particleCell(int w, int h, SDL_Rect& cell);
    /// Copies the particles written into the atlas and makes it free again.
    void flushParticles();
    void drawWidget(Widget& w);
    void drawPanel(const Panel& p);
    /// A rectangle of one colour blended over the view (software: straight onto the screen,
    /// several times faster than SDL's own fill, the same pixels).
    void fillRect(const SDL_FRect& rect, SDL_Color c);
    void drawUiSprite(const UiSprite& s);
    void drawLabel(const Label& l);
    /// The glyph atlas, where text can be composed from it: on a screen whose pixels can be
    /// written, from the second frame on (the first, a cold start's, is drawn the old way
    /// without the atlas's work beside it).
    GlyphAtlas* atlas();
    /// Asks the glyph atlas for every size and outline the scene's active labels are drawn at in
    /// this view, so that they are made beside the first frames. Labels shown later ask when
    /// they are first drawn (all of them ahead would hold several MB of glyphs never shown).
    void prepareLabelSizes();
    /// A shaped piece composed from the atlas straight onto the screen at a view position and
    /// scale, as SDL would copy its texture there; false when the size or outline is not ready
    /// (or a scaled copy would be cut by the view's edges).
    bool drawShaped(const LabelPiece& p, int px, int outline, Vec2 at, SDL_Color c, float k);
    /// Whether the label's pixel size changed within the last kLabelHoldFrames frames (not on
    /// the frame it is first drawn).
    bool sizeChanging(const Label& l, int px);
    /// The made size nearest px (outline included where the label has one), or 0.
    int nearestMadeSize(GlyphAtlas& atlas, int px, bool outlined) const;
    void forgetUnseenLabels();
    bool panelQuad(const Panel& p, Vec2 (&corners)[4]) const;
    bool uiSpriteQuad(const UiSprite& s, Vec2 (&corners)[4]);
    void spriteQuad(const SpriteRenderer& s, Vec2 (&corners)[4]);
    /// A sprite stretched over four view points: its top left, top right, bottom right and
    /// bottom left corners.
    void drawQuad(const std::string& sprite, const Vec2 (&corners)[4], Color tint);
    /// An upright raster at a view position and size: its opaque parts copied as they are,
    /// the see-through ones blended, the clear ones skipped.
    void drawUpright(const SpriteCache::Raster& r, Vec2 topLeft, Vec2 size, Color tint);
    /// An upright raster drawn bigger or smaller than it is, in software, only where the view
    /// shows it: untinted, its pixels scaled straight onto the screen; else into strips of
    /// ours that are copied unscaled (SDL's own scaled copies are several times slower, and
    /// allocate when they reach past the edges). False when its pixels cannot be read.
    bool drawScaled(const SpriteCache::Raster& r, Vec2 at, Vec2 scale, Color tint);
    SDL_Texture* stripFor(bool blend, int tinting, int width);
    /// The software renderer's screen, when this frame's untinted copies may be written
    /// straight into its pixels (32-bit, red, green and blue where SDL's own blend puts them);
    /// else null.
    SDL_Surface* writableScreen(int w, int h) const;
    /// The first pixel of a row of the view on the screen, after what SDL has queued is drawn.
    std::uint32_t* screenRow(int y);
    /// An untinted upright copy of src (rows of pitch bytes from pixels) to dst in the view,
    /// straight onto the screen: copied if opaque, else blended; clipped to the view.
    void copyToScreen(const void* pixels, int pitch, SDL_Rect src, SDL_Rect dst, bool opaque);
    /// A raster turned (or flipped, or sheared) onto the four corners, by turning its pixels
    /// straight onto the screen, or (tinted) into the strip of its tinting, band by band,
    /// copied upright from there; false when its pixels cannot be read.
    bool drawTurned(const SpriteCache::Raster& r, const Vec2 (&corners)[4], Color tint);
    SDL_Texture* circleTexture();
    Vec2 worldToView(Vec2 world) const;

    SDL_Renderer* sdl_;
    Engine& engine_;
    SpriteCache& sprites_;
    TextCache& text_;
    Letterbox box_;
    Vec2 cameraPos_;
    float pixelsPerUnit_ = 1;
    std::vector<WorldItem> items_;
    std::vector<Widget*> widgets_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<LabelPiece> labelPieces_;
    std::vector<float> labelLines_; // each line's width
    std::vector<GlyphAtlas::Pen> labelPens_;
    std::vector<std::uint8_t> coverage_; // a row of a composed text
    std::vector<std::uint8_t> picked_;   // and the same row scaled
    float preparedScale_ = 0;            // the view scale the label sizes were asked for at
    static constexpr std::uint64_t kLabelHoldFrames = 20;
    struct LabelSize {
        const Label* label = nullptr;
        int px = 0;
        std::uint64_t since = 0, seen = 0;
    };
    std::vector<LabelSize> labelSizes_; // by label, room made ahead
    LabelSize* labelSize(const Label& l);
    std::uint64_t frame_ = 0;
    const Scene* toldAhead_ = nullptr; // the scene whose sprites wantEverySprite told
    size_t worldItems_ = 0;            // sprites and emitters it found
    SDL_Texture* circle_ = nullptr;
    SDL_Surface* screen_ = nullptr; // see writableScreen
    /// A row of turned or particle pixels on its way to the screen.
    std::vector<std::uint32_t> screenLine_;
    SDL_Point viewAt_{}; // where the view starts on the screen
    /// Rows of a scaled or tinted turned copy at a time; one strip for each blend mode and kind
    /// of tinting, so that none is ever switched between them (SDL remaps and allocates).
    static constexpr int kStripRows = 48;
    struct Strip {
        SDL_Texture* texture = nullptr;
        int w = 0;
    };
    Strip strips_[8];
    std::vector<int> columns_;
    static constexpr int kParticleAtlasW = 512, kParticleAtlasH = 512;
    struct ParticleCopy {
        SDL_Rect src, dst;
    };
    SDL_Texture* particleAtlas_ = nullptr;
    void* atlasPixels_ = nullptr; // while the atlas is locked
    int atlasPitch_ = 0;
    SDL_Rect shelf_{}; // the shelf being filled: x of its next cell, y, unused, height
    std::vector<ParticleCopy> particleCopies_;
    std::vector<char> covered_;
    /// Per span of each upright world sprite this frame: the rows of the view in which what
    /// is drawn over it does not hide it whole (none: hidden).
    std::vector<ShownRows> hidden_;
    const ShownRows* shownRows_ = nullptr; // of the sprite being drawn
};

/// Saves what the renderer's output shows now as a PNG; on failure says why in error.
bool saveScreenshot(SDL_Renderer* renderer, const std::string& path, std::string& error);

} // namespace eng
