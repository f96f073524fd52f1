/*
 * Draws a frame in a letterboxed view: the world's sprites and particles sorted back to front,
 * then the widgets over them. draw first collects what is to be seen, asks the sprite cache for it
 * and works out which parts are hidden, and then paints. Where the software renderer's screen can
 * be written (screen_ is set), pixels go onto it by way of pixel_rows; otherwise they go through
 * reused strip textures, an atlas or SDL itself. Both kinds share one screen, so SDL's queue is
 * flushed before each direct write to keep the order. The scratch buffers are members kept from
 * frame to frame.
 */
#include "platform/sdl/renderer.h"

#include "platform/core/engine.h"
#include "platform/render/render.h"
#include "platform/sdl/pixel_rows.h"
#include "platform/sdl/sprites.h"
#include "platform/sdl/text.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace eng {

namespace {

// Values outside 0 to 1 are clamped first, and the rest rounded to the nearest: 0.5 is 127.5 and
// becomes 128.
Uint8 toByte(float v) {
    return static_cast<Uint8>(std::lround(clamp01(v) * 255));
}

SDL_Color toSdl(Color c) {
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

/// Untinted and unfaded: SDL would copy the texture's pixels as they are.
bool isPlain(Color c) {
    // Compared as bytes, so a colour of 0.999 (254.7, rounded to 255) counts as plain, just as SDL
    // would see it.
    const SDL_Color s = toSdl(c);
    return s.r == 255 && s.g == 255 && s.b == 255 && s.a == 255;
}

// The modulation stays on the texture after the copy, so code that shares a texture sets it each
// time before drawing.
void tint(SDL_Texture* tex, Color c) {
    SDL_SetTextureColorMod(tex, toByte(c.r), toByte(c.g), toByte(c.b));
    SDL_SetTextureAlphaMod(tex, toByte(c.a));
}

/// A canvas rectangle's corners in the view (top left, top right, bottom right, bottom left of
/// the texture), turned counter-clockwise about its centre and mirrored as asked.
void uiCorners(Vec2 centre, Vec2 size, float degrees, bool flipX, bool flipY, Vec2 (&out)[4]) {
    // Corners of a square with y upwards, as on the canvas; the view's y runs down, hence the
    // minus when they are placed.
    const Vec2 local[4] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    for (int i = 0; i < 4; ++i) {
        // A flip moves the corners but keeps their order in the texture, so that lieOf can later
        // tell a mirrored quad from an upright one.
        Vec2 p{local[i].x * size.x / 2 * (flipX ? -1.0f : 1.0f),
               local[i].y * size.y / 2 * (flipY ? -1.0f : 1.0f)};
        p = rotate(p, degrees);
        out[i] = {centre.x + p.x, centre.y - p.y};
    }
}

// Parents come before their children, and an inactive or dying object takes its whole subtree with
// it.
template <class Visit> void walkActive(GameObject& o, Visit& visit) {
    if (!o.activeInHierarchy() || o.destroyPending()) return;
    visit(o);
    for (size_t i = 0; i < o.childCount(); ++i) walkActive(*o.child(i), visit);
}

template <class Visit> void walkScene(Scene& scene, Visit&& visit) {
    for (size_t i = 0; i < scene.rootCount(); ++i) walkActive(*scene.root(i), visit);
}

/// Every object, active or not.
template <class Visit> void walkAll(GameObject& o, Visit& visit) {
    visit(o);
    for (size_t i = 0; i < o.childCount(); ++i) walkAll(*o.child(i), visit);
}

/// The outline drawn around text at a pixel size.
int outlineWidth(int px) {
    // At 20 pixels this is 1.4, so 1; at 40 it is 2.8, so 3. Very small text still gets one pixel.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(px) * 0.07f)));
}

} // namespace

// The engine and both caches are held by reference and must outlive the renderer.
Renderer::Renderer(SDL_Renderer* renderer, Engine& engine, SpriteCache& sprites, TextCache& text)
    : sdl_(renderer), engine_(engine), sprites_(sprites), text_(text) {
    labelPens_.reserve(4 * GlyphAtlas::kMaxGlyphs);
    labelSizes_.reserve(1024);
    // These two are sized rather than reserved because their size is also a limit: drawShaped
    // leaves text wider than this to the texture path.
    coverage_.resize(4096);
    picked_.resize(4096);
    columns_.reserve(4096);
}

// The textures belong to the SDL renderer, so this must run before that is destroyed.
Renderer::~Renderer() {
    if (circle_) SDL_DestroyTexture(circle_);
    if (particleAtlas_) SDL_DestroyTexture(particleAtlas_);
    for (Strip& s : strips_)
        if (s.texture) SDL_DestroyTexture(s.texture);
}

// The first active camera in hierarchy order is used. The walk itself goes on after it is found;
// the visits just return.
Camera* Renderer::findCamera() const {
    Camera* found = nullptr;
    walkScene(engine_.scene(), [&](GameObject& o) {
        if (found) return;
        if (auto* c = o.getComponent<Camera>(); c && c->isActiveAndEnabled()) found = c;
    });
    return found;
}

void Renderer::draw() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    // The box is worked out anew each frame, so a resized window is picked up without any notice.
    box_ = Letterbox::fit(w, h);
    SDL_RenderSetViewport(sdl_, nullptr);
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    if (box_.x > 0 || box_.y > 0) SDL_RenderClear(sdl_); // the bars

    SDL_Rect view{static_cast<int>(box_.x), static_cast<int>(box_.y), static_cast<int>(box_.w),
                  static_cast<int>(box_.h)};
    SDL_RenderSetViewport(sdl_, &view);
    // The clip rectangle is given relative to the viewport, hence the corner at 0, 0.
    SDL_Rect clip{0, 0, view.w, view.h};
    SDL_RenderSetClipRect(sdl_, &clip);
    // Asked for each frame, since SDL replaces a window's surface when the window is resized and
    // an old pointer would then be stale.
    screen_ = writableScreen(w, h);
    viewAt_ = {view.x, view.y};
    // Must follow the line that sets screen_, which atlas() looks at. Label sizes depend on the
    // box's scale, so they are prepared again when it changes.
    if (atlas() && box_.scale() != preparedScale_) prepareLabelSizes();

    Camera* camera = findCamera();
    items_.clear();
    // Without a camera, or with a size that would divide by zero, the world is left out and the
    // widgets are still drawn.
    if (camera && camera->orthographicSize > 0) {
        cameraPos_ = camera->gameObject().position().xy();
        // The orthographic size is half the view's height in units: 720 pixels at size 5 give 72
        // pixels a unit.
        pixelsPerUnit_ = box_.h / (2 * camera->orthographicSize);
        collectWorld();
    }
    engine_.ui().collectWidgets(widgets_);
    // Needs both lists filled and the camera's scale set, as the sizes asked for are the sizes on
    // the screen.
    wantSprites();
    // Done once for each scene, told apart by its address. The order inside matters too:
    // makeRoomAhead uses the count that wantEverySprite makes.
    if (toldAhead_ != &engine_.scene()) {
        toldAhead_ = &engine_.scene();
        wantEverySprite();
        makeRoomAhead();
    }
    // After all the requests for this frame and before hideCoveredSpans, which already reads the
    // rasters.
    sprites_.prepare();

    // The camera's background, unless opaque sprites hide all of it.
    if (!hideCoveredSpans()) {
        SDL_Color bg = toSdl(camera ? camera->backgroundColor : Color::black());
        SDL_SetRenderDrawColor(sdl_, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRect(sdl_, nullptr);
    }
    // The background and bars were filled without blending; from here on, filled rectangles blend
    // by their alpha.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);

    // Reads the hidden index that hideCoveredSpans gave each item, whether or not the background
    // was needed.
    drawWorld();
    for (Widget* widget : widgets_) drawWidget(*widget);

    // The clip and viewport are put back to the whole output for whoever uses the renderer next.
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_RenderSetViewport(sdl_, nullptr);
    text_.endFrame();
    sprites_.endFrame();
    if (++frame_ % kLabelHoldFrames == 0) forgetUnseenLabels();
}

// ---- World --------------------------------------------------------------------------------

Vec2 Renderer::worldToView(Vec2 p) const {
    // With a 1280 x 720 view, 72 pixels a unit and the camera at the origin, the point (1, 1)
    // lands at (712, 288): world y goes up, view y down.
    return {box_.w / 2 + (p.x - cameraPos_.x) * pixelsPerUnit_,
            box_.h / 2 - (p.y - cameraPos_.y) * pixelsPerUnit_};
}

// The index grows in walking order and settles ties, so things with equal order and depth keep
// their hierarchy order and do not flicker between frames.
void Renderer::collectWorld() {
    size_t index = 0;
    walkScene(engine_.scene(), [&](GameObject& o) {
        float z = o.position().z;
        for (size_t i = 0; i < o.componentCount(); ++i) {
            Component* c = o.component(i);
            if (auto* s = c->as<SpriteRenderer>(); s && s->shown()) {
                WorldItem& item = items_.emplace_back();
                // The item is filled before spriteQuad writes the corners into it; the other way
                // round the assignment would wipe them.
                item = {s->sortingOrder, z, index++, s, nullptr, {}};
                spriteQuad(*s, item.corners);
            } else if (auto* e = c->as<ParticleEmitter>();
                       e && e->isActiveAndEnabled() && !e->particles().empty()) {
                items_.push_back({e->sortingOrder, z, index++, nullptr, e, {}});
            }
        }
    });
    // std::sort does not keep equal items in place by itself; the unique index makes the order
    // complete.
    std::sort(items_.begin(), items_.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z; // far first
        return a.index < b.index;
    });
}

namespace {

// The slack, in pixels, for calling an edge level or upright in spite of rounding in the
// transforms.
constexpr float kFlat = 1e-3f;

/// How a quad lies in the view: upright as the texture is, upright with its halves swapped
/// left to right, or any other way (turned, flipped upside down, sheared).
enum class Lie { Upright, Mirrored, Other };

// Checks the top and left edges, which is enough as the quads here are parallelograms. The bottom
// must lie below the top, so an upside-down sprite is Other, and so is one of no width.
Lie lieOf(const Vec2 (&c)[4]) {
    bool flat = std::fabs(c[0].y - c[1].y) < kFlat && std::fabs(c[0].x - c[3].x) < kFlat;
    if (!flat || !(c[3].y > c[0].y)) return Lie::Other;
    if (c[1].x > c[0].x) return Lie::Upright;
    return c[1].x < c[0].x ? Lie::Mirrored : Lie::Other;
}

} // namespace

void Renderer::spriteQuad(const SpriteRenderer& s, Vec2 (&corners)[4]) {
    const GameObject& o = s.gameObject();
    Vec2 half = s.size;
    // A size with either side zero means the sprite's own size, turned from its nominal pixels
    // into units.
    if (half.x == 0 || half.y == 0)
        half = sprites_.nominalSize(s.sprite) / SpriteCache::kPixelsPerUnit;
    half = half / 2;
    // In texture order: top left, top right, bottom right, bottom left.
    corners[0] = worldToView(o.transformPoint({-half.x, half.y}));
    // Local y goes up, so the top corners have the positive half height. The transform may turn,
    // scale or mirror the quad; the order stays that of the texture.
    corners[1] = worldToView(o.transformPoint({half.x, half.y}));
    corners[2] = worldToView(o.transformPoint({half.x, -half.y}));
    corners[3] = worldToView(o.transformPoint({-half.x, -half.y}));
}

// The sides are measured along the edges, so turning a sprite does not change the raster it needs.
// The least size and the mirroring match those in drawQuad, so what is asked for here is what is
// looked up there.
void Renderer::wantQuad(const std::string& sprite, const Vec2 (&c)[4]) {
    float w = distance(c[0], c[1]), h = distance(c[0], c[3]);
    if (w >= 0.01f && h >= 0.01f) sprites_.want(sprite, w, h, lieOf(c) == Lie::Mirrored);
}

void Renderer::wantSprites() {
    for (const WorldItem& item : items_) {
        if (item.sprite) {
            wantQuad(item.sprite->sprite, item.corners);
        } else if (const ParticleSettings& s = item.emitter->settings;
                   s.shape == ParticleShape::Sprite) {
            // One raster serves a particle's whole life, made for the larger of its two sizes.
            // drawParticles works out the same number, so it looks for the same raster.
            float px = std::max(s.startSize, s.endSize) * pixelsPerUnit_;
            sprites_.want(s.sprite, px, px);
        }
    }
    // One set of corners is enough for all widgets: each quad is used before the next overwrites
    // it.
    Vec2 corners[4];
    for (Widget* w : widgets_) {
        if (auto* sprite = w->as<UiSprite>(); sprite && uiSpriteQuad(*sprite, corners))
            wantQuad(sprite->sprite, corners);
        else if (auto* panel = w->as<Panel>(); panel && panelQuad(*panel, corners))
            wantQuad(panel->backgroundSprite, corners);
    }
}

// ownSize stands in when the object is too small on the screen to tell, such as one that starts at
// scale zero. If that is under two pixels as well, nothing is asked for.
void Renderer::wantAheadQuad(const std::string& sprite, const Vec2 (&c)[4], Vec2 ownSize,
                             bool bothWays) {
    constexpr float kLeast = 2; // pixels: less than this is taken as not grown yet
    float w = distance(c[0], c[1]), h = distance(c[0], c[3]);
    const bool seen = w >= kLeast && h >= kLeast;
    if (!seen) w = ownSize.x, h = ownSize.y;
    if (w < kLeast || h < kLeast) return;
    // A quad shrunk to almost nothing says little about its direction, so it is taken as
    // unmirrored.
    const bool mirrored = seen && lieOf(c) == Lie::Mirrored;
    sprites_.wantAhead(sprite, w, h, mirrored);
    if (bothWays) sprites_.wantAhead(sprite, w, h, !mirrored);
}

// Inactive objects are visited too, so sprites that appear later in the scene are asked for now.
// The sizes use this frame's camera.
void Renderer::wantEverySprite() {
    Vec2 corners[4];
    worldItems_ = 0;
    auto visit = [&](GameObject& o) {
        for (size_t i = 0; i < o.componentCount(); ++i) {
            Component* c = o.component(i);
            // The test adds 1 for a sprite or an emitter and 0 for anything else; makeRoomAhead
            // sizes its lists by the sum.
            worldItems_ += c->as<SpriteRenderer>() || c->as<ParticleEmitter>();
            if (auto* s = c->as<SpriteRenderer>(); s && !s->sprite.empty()) {
                spriteQuad(*s, corners);
                // The size in view pixels without the object's own scale, for when that scale is
                // close to zero. A nominal size is first turned into units and then into pixels.
                const Vec2 own = s->size.x != 0 && s->size.y != 0
                                     ? s->size * pixelsPerUnit_
                                     : sprites_.nominalSize(s->sprite) /
                                           SpriteCache::kPixelsPerUnit * pixelsPerUnit_;
                // Things in the world turn to face either way (a car, its puffs).
                wantAheadQuad(s->sprite, corners, {std::fabs(own.x), std::fabs(own.y)}, true);
                // The other pictures named by the component are asked for at the size and place of
                // the current one.
                for (std::string_view other : s->alsoShows)
                    wantAheadQuad(std::string(other), corners, {std::fabs(own.x), std::fabs(own.y)},
                                  true);
            } else if (auto* e = c->as<ParticleEmitter>();
                       e && e->settings.shape == ParticleShape::Sprite) {
                const float px =
                    std::max(e->settings.startSize, e->settings.endSize) * pixelsPerUnit_;
                sprites_.wantAhead(e->settings.sprite, px, px);
            } else if (auto* u = c->as<UiSprite>(); u && uiSpriteQuad(*u, corners)) {
                // For widgets the nominal size is in canvas units, so the box's scale takes it to
                // pixels.
                const Vec2 own = sprites_.nominalSize(u->sprite) * box_.scale();
                wantAheadQuad(u->sprite, corners, own, false);
                for (std::string_view other : u->alsoShows)
                    wantAheadQuad(std::string(other), corners, own, false);
            } else if (auto* p = c->as<Panel>(); p && panelQuad(*p, corners)) {
                // A panel has no size to fall back on: with an empty one, a panel under two pixels
                // is passed over.
                wantAheadQuad(p->backgroundSprite, corners, {}, false);
            }
        }
    };
    for (size_t i = 0; i < engine_.scene().rootCount(); ++i)
        walkAll(*engine_.scene().root(i), visit);
}

// Sets each item's hidden index for drawWorld and returns true when sprites cover the entire view.
// Rounding always leans towards drawing: a rectangle is tested a pixel too large and marks its
// cells a pixel too small.
bool Renderer::hideCoveredSpans() {
    // Cells of the view, each hidden when an opaque part of an upright, unfaded sprite covers
    // it whole. Front to back: a span all of whose cells are hidden by sprites drawn after it
    // is not drawn (the sky behind the stands, the stands behind the pitch).
    constexpr int kCell = 16;
    // Rounded up, so a view that is no multiple of 16 gets a last cell reaching past its edge:
    // 1000 pixels make 63 cells, up to 1008.
    const int cols = static_cast<int>(std::ceil(box_.w / kCell));
    const int rows = static_cast<int>(std::ceil(box_.h / kCell));
    covered_.assign(static_cast<size_t>(cols) * static_cast<size_t>(rows), 0);
    hidden_.clear();
    // The rows of the view in which a rectangle is not hidden whole: cell rows covered all
    // across it are cut from its top and its bottom (none left: hidden).
    auto shownRows = [&](float x0, float y0, float x1, float y1) {
        // Rounded outwards: each cell the rectangle touches, even by a pixel, has to be covered
        // before a row counts as hidden.
        const int cx0 = std::max(0, static_cast<int>(std::floor(x0 / kCell)));
        const int cx1 = std::min(cols, static_cast<int>(std::ceil(x1 / kCell)));
        int cy0 = std::max(0, static_cast<int>(std::floor(y0 / kCell)));
        int cy1 = std::min(rows, static_cast<int>(std::ceil(y1 / kCell)));
        auto rowCovered = [&](int y) {
            for (int x = cx0; x < cx1; ++x)
                if (!covered_[static_cast<size_t>(y * cols + x)]) return false;
            return true;
        };
        while (cy0 < cy1 && rowCovered(cy0)) ++cy0;
        while (cy1 > cy0 && rowCovered(cy1 - 1)) --cy1;
        // Nothing left to show is given as an empty range, which the drawing code tests with y0 >=
        // y1. A rectangle outside the view ends here too.
        if (cy0 >= cy1) return ShownRows{0, 0};
        // For a rectangle from y 0 to 100 whose first two cell rows are covered, the rows 32 to
        // 100 are left. The limits keep the result inside the rectangle when a cell reaches beyond
        // it.
        return ShownRows{std::max(static_cast<int>(std::floor(y0)), cy0 * kCell),
                         std::min(static_cast<int>(std::ceil(y1)), cy1 * kCell)};
    };
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        WorldItem& item = *it;
        // The default for items that are skipped below, such as emitters and turned sprites: they
        // are drawn uncut and hide nothing.
        item.hidden = kNoneHidden;
        if (!item.sprite || toByte(item.sprite->color.a) == 0) continue;
        const Vec2(&c)[4] = item.corners;
        const Lie lie = lieOf(c);
        if (lie == Lie::Other) continue;
        const float w = distance(c[0], c[1]), h = distance(c[0], c[3]);
        if (w < 0.01f || h < 0.01f) continue;
        // Looked up with the same size and mirroring as in drawQuad, so that the spans counted
        // here are the spans drawn there.
        const SpriteCache::Raster* r =
            sprites_.raster(item.sprite->sprite, w, h, lie == Lie::Mirrored);
        if (!r || !r->drawable()) continue;
        // Where drawUpright puts each span, a pixel wider all round.
        const float left = std::round(std::min(c[0].x, c[1].x)), top = std::round(c[0].y);
        const float sx = w / static_cast<float>(r->w), sy = h / static_cast<float>(r->h);
        // The item's entries start here, one for each span of the raster in the same order. They
        // are pushed before the sprite marks its own cells, or it would hide itself.
        item.hidden = hidden_.size();
        for (const RasterSpan& span : r->spans)
            hidden_.push_back(
                shownRows(left + static_cast<float>(span.rect.x) * sx - 1,
                          top + static_cast<float>(span.rect.y) * sy - 1,
                          left + static_cast<float>(span.rect.x + span.rect.w) * sx + 1,
                          top + static_cast<float>(span.rect.y + span.rect.h) * sy + 1));
        // A faded sprite can be hidden by others but lets what is behind it show through, so it
        // marks no cells.
        if (toByte(item.sprite->color.a) < 255) continue;
        for (const RasterSpan& span : r->spans) {
            if (!span.opaque) continue;
            // Whole cells inside the span, a pixel in from its edges.
            const float x0 = left + span.rect.x * sx + 1,
                        x1 = left + (span.rect.x + span.rect.w) * sx - 1;
            const float y0 = top + span.rect.y * sy + 1,
                        y1 = top + (span.rect.y + span.rect.h) * sy - 1;
            // Rounded inwards: a span from 10 to 100, drawn in to 11 and 99, covers cells 1 to 5,
            // which are the pixels 16 to 95.
            const int cx0 = std::max(0, static_cast<int>(std::ceil(x0 / kCell)));
            const int cx1 = std::min(cols, static_cast<int>(std::floor(x1 / kCell)));
            const int cy0 = std::max(0, static_cast<int>(std::ceil(y0 / kCell)));
            const int cy1 = std::min(rows, static_cast<int>(std::floor(y1 / kCell)));
            for (int y = cy0; y < cy1; ++y)
                for (int x = cx0; x < cx1; ++x) covered_[static_cast<size_t>(y * cols + x)] = 1;
        }
    }
    // One uncovered cell is enough to need the background.
    return std::all_of(covered_.begin(), covered_.end(), [](char v) { return v != 0; });
}

void Renderer::drawWorld() {
    for (const WorldItem& item : items_) {
        if (item.sprite) {
            // A pointer into hidden_ is good for the whole loop, as the list is not changed again
            // until the next frame.
            shownRows_ = item.hidden == kNoneHidden ? nullptr : &hidden_[item.hidden];
            drawQuad(item.sprite->sprite, item.corners, item.sprite->color);
            // Cleared again because widgets go through the same drawing code and must not be cut
            // by a world sprite's rows.
            shownRows_ = nullptr;
        } else {
            drawParticles(*item.emitter);
        }
    }
}

// Picks the cheapest way that fits: upright or mirrored quads go to drawUpright, others to
// drawTurned when the pixels are at hand, and what is left to SDL's triangles. A quad outside the
// view or too small to see stops before a raster is looked up.
void Renderer::drawQuad(const std::string& sprite, const Vec2 (&c)[4], Color color) {
    if (toByte(color.a) == 0) return; // nothing would show
    // The bounding box of the four corners, which holds for turned quads as well.
    float lo[2] = {c[0].x, c[0].y}, hi[2] = {c[0].x, c[0].y};
    for (const Vec2& p : c) {
        lo[0] = std::min(lo[0], p.x), lo[1] = std::min(lo[1], p.y);
        hi[0] = std::max(hi[0], p.x), hi[1] = std::max(hi[1], p.y);
    }
    if (hi[0] < 0 || lo[0] > box_.w || hi[1] < 0 || lo[1] > box_.h) return;
    float w = distance(c[0], c[1]), h = distance(c[0], c[3]);
    if (w < 0.01f || h < 0.01f) return;
    const Lie lie = lieOf(c);
    const SpriteCache::Raster* r = sprites_.raster(sprite, w, h, lie == Lie::Mirrored);
    if (!r || !r->drawable()) return;
    // For these two the lowest x and y are the top left corner on the screen. Mirroring is already
    // in the raster, so the copy itself is the same.
    if (lie != Lie::Other) return drawUpright(*r, {lo[0], lo[1]}, {w, h}, color);
    if (r->pixels && drawTurned(*r, c, color)) return;
    // Turned, flipped or sheared: two textured triangles, tinted through the vertices.
    SDL_Texture* tex = sprites_.texture(*r);
    if (!tex) return;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // The colour goes in through the vertices, so a tint left on the texture by an earlier copy
    // would be multiplied in a second time.
    tint(tex, Color::white());
    SDL_Color vc = toSdl(color);
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = {{c[i].x, c[i].y}, vc, uv[i]};
    // The two triangles share the diagonal from top left to bottom right.
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl_, tex, vertices, 4, kIndices, 6);
}

// Tries the ways in order: straight onto the screen, then drawScaled, then a texture copy for each
// span. Clear tiles have no span and so cost nothing.
void Renderer::drawUpright(const SpriteCache::Raster& r, Vec2 topLeft, Vec2 size, Color color) {
    const int viewW = static_cast<int>(box_.w), viewH = static_cast<int>(box_.h);
    // Whole pixels; a raster within a pixel of the size wanted is copied as it is.
    const float x = std::round(topLeft.x), y = std::round(topLeft.y);
    // A raster close enough in size is not stretched, which keeps it sharp; the scale is then
    // exactly 1 and texels map to pixels one to one.
    const bool scaled = std::fabs(static_cast<float>(r.w) - size.x) > SpriteCache::kSnapPixels ||
                        std::fabs(static_cast<float>(r.h) - size.y) > SpriteCache::kSnapPixels;
    const float sx = scaled ? size.x / static_cast<float>(r.w) : 1.0f;
    const float sy = scaled ? size.y / static_cast<float>(r.h) : 1.0f;
    // Untinted and unscaled, our own pixels go straight onto the screen where it can be
    // written; scaled, tinted or faded, they are drawn by drawScaled (at scale 1 through its
    // strips), so that a raster needs no texture of its own.
    const bool direct = !scaled && screen_ && isPlain(color) && r.pixels;
    if (!direct && r.pixels && drawScaled(r, {x, y}, {sx, sy}, color)) return;
    SDL_Texture* tex = direct ? nullptr : sprites_.texture(r);
    if (!direct && !tex) return;
    // Each texture keeps one blend mode, frame after frame: SDL redoes work and allocates
    // whenever a texture's mode changes between copies. Opaque parts come from a texture
    // copied without blending unless the whole sprite is faded.
    const bool faded = toByte(color.a) < 255;
    if (tex) tint(tex, color);
    if (tex && r.opaque)
        SDL_SetTextureBlendMode(tex, faded ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    // With a fade even the opaque parts have to be blended, so the unblended texture is put aside.
    SDL_Texture* solid = faded ? nullptr : r.opaqueTexture;
    if (solid) tint(solid, color);
    for (size_t i = 0; i < r.spans.size(); ++i) {
        const ShownRows shown = shownRows_ ? shownRows_[i] : ShownRows{};
        // The spans and the hidden rows are lists in step, so index i means the same span in both.
        if (shownRows_ && shown.y0 >= shown.y1) continue;
        const RasterSpan& span = r.spans[i];
        SDL_Rect src = span.rect;
        // The span's edges in the view, so that neighbouring spans meet without a gap.
        int x0 = static_cast<int>(std::lround(x + static_cast<float>(src.x) * sx));
        int x1 = static_cast<int>(std::lround(x + static_cast<float>(src.x + src.w) * sx));
        int y0 = static_cast<int>(std::lround(y + static_cast<float>(src.y) * sy));
        int y1 = static_cast<int>(std::lround(y + static_cast<float>(src.y + src.h) * sy));
        // Also drops spans that rounding has squeezed to nothing, which keeps the division in the
        // clipping below from meeting a zero.
        if (x1 <= 0 || y1 <= 0 || x0 >= viewW || y0 >= viewH || x1 <= x0 || y1 <= y0) continue;
        if (scaled && (x0 < 0 || y0 < 0 || x1 > viewW || y1 > viewH)) {
            // Only the part in view: SDL scales a copy reaching past the edges through a
            // temporary picture of the whole copy.
            auto clip = [](int& d0, int& d1, int& s0, int& sn, int limit) {
                // A span of 100 texels drawn from -50 to 150 in a view 120 wide has 0.5 texels a
                // pixel: texels 25 to 85 are kept, and they land on 0 to 120.
                const float perPixel = static_cast<float>(sn) / static_cast<float>(d1 - d0);
                // The first texel is rounded down and the last up, so that a texel partly in view
                // is kept whole.
                int first = d0 < 0 ? static_cast<int>(std::floor(-d0 * perPixel)) : 0;
                int last = d1 > limit ? static_cast<int>(std::ceil((limit - d0) * perPixel)) : sn;
                // The drawn edges are worked out again from the whole texels kept, so that the
                // scale stays close to what it was.
                int n0 = d0 + static_cast<int>(std::lround(first / perPixel));
                int n1 = d0 + static_cast<int>(std::lround(last / perPixel));
                s0 += first;
                sn = last - first;
                d0 = std::max(n0, 0);
                d1 = std::min(n1, limit);
            };
            clip(x0, x1, src.x, src.w, viewW);
            clip(y0, y1, src.y, src.h, viewH);
            // Clipping can leave nothing of a thin span.
            if (src.w <= 0 || src.h <= 0 || x1 <= x0 || y1 <= y0) continue;
        }
        if (!scaled && shownRows_) {
            // Unscaled: the rows hidden whole are cut from the copy, pixel for pixel.
            const int cutTop = std::max(0, shown.y0 - y0), cutBottom = std::max(0, y1 - shown.y1);
            // A scaled span is drawn whole unless all of it is hidden, as cutting it would need
            // fractions of texels; this one can lose exact rows from both ends.
            if (cutTop + cutBottom >= y1 - y0) continue;
            src.y += cutTop;
            src.h -= cutTop + cutBottom;
            y0 += cutTop;
            y1 -= cutBottom;
        }
        const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
        if (direct) {
            // A raster opaque all over counts as opaque for each of its spans.
            copyToScreen(r.pixels.get(), r.pitch(), src, dst, span.opaque || r.opaque);
        } else if (span.opaque && solid) {
            // The opaque texture holds just the part of the picture inside opaqueBox, so the
            // source is moved to count from that box's corner.
            src.x -= r.opaqueBox.x;
            src.y -= r.opaqueBox.y;
            SDL_RenderCopy(sdl_, solid, &src, &dst);
        } else {
            SDL_RenderCopy(sdl_, tex, &src, &dst);
        }
    }
}

// Gives null unless the window's pixels can be written as they are: in plain memory without
// locking, of the size being drawn, and in the channel order of our rasters. Null sends all
// drawing through SDL.
SDL_Surface* Renderer::writableScreen(int w, int h) const {
    if (!sprites_.readablePixels()) return nullptr;
    SDL_Window* window = SDL_RenderGetWindow(sdl_);
    SDL_Surface* s = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!s || !s->pixels || SDL_MUSTLOCK(s) || s->w != w || s->h != h) return nullptr;
    const SDL_PixelFormat& f = *s->format;
    // With red, green and blue in these bits a raster's pixel can be stored without being
    // converted.
    const bool sameOrder =
        f.BytesPerPixel == 4 && f.Rmask == 0xff0000 && f.Gmask == 0xff00 && f.Bmask == 0xff;
    return sameOrder ? s : nullptr;
}

// The row is counted from the view's top, and the pointer stands at the view's left edge, past any
// bars. screen_ must be set and y inside the view; the pitch is in bytes, hence the byte pointer.
std::uint32_t* Renderer::screenRow(int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(screen_->pixels) +
                                            static_cast<ptrdiff_t>(viewAt_.y + y) *
                                                screen_->pitch) +
           viewAt_.x;
}

// Copies without scaling, so src and dst must have the same size; the width and height are taken
// from dst.
void Renderer::copyToScreen(const void* pixels, int pitch, SDL_Rect src, SDL_Rect dst,
                            bool opaque) {
    const int viewW = static_cast<int>(box_.w), viewH = static_cast<int>(box_.h);
    // With dst.x at -10 and 100 pixels wide, 10 are skipped on the left and min(100, 1290) - 10 =
    // 90 are copied in a view 1280 wide.
    const int left = std::max(0, -dst.x), top = std::max(0, -dst.y);
    const int w = std::min(dst.w, viewW - dst.x) - left;
    const int h = std::min(dst.h, viewH - dst.y) - top;
    if (w <= 0 || h <= 0) return;
    SDL_RenderFlush(sdl_); // what was queued before goes under this
    for (int y = 0; y < h; ++y) {
        // The source starts as many pixels further in as were cut from the left and the top.
        const auto* in = reinterpret_cast<const std::uint32_t*>(
                             static_cast<const Uint8*>(pixels) +
                             static_cast<ptrdiff_t>(src.y + top + y) * pitch) +
                         src.x + left;
        std::uint32_t* out = screenRow(dst.y + top + y) + dst.x + left;
        if (opaque)
            std::memcpy(out, in, static_cast<size_t>(w) * sizeof(std::uint32_t));
        else
            pixel_rows::blend(in, out, w);
    }
}

// False means that nothing was drawn and the caller should use a texture. It serves for tinted or
// faded sprites at scale 1 too.
bool Renderer::drawScaled(const SpriteCache::Raster& r, Vec2 at, Vec2 scale, Color color) {
    const int viewW = static_cast<int>(box_.w), viewH = static_cast<int>(box_.h);
    SDL_Color c = toSdl(color);
    const int tinting = TextCache::tintingOf(c.r, c.g, c.b, c.a);
    if (!r.pixels) return false;
    const std::uint32_t* pixels = r.pixels.get();
    const int pitch = r.pitch();
    const bool direct = screen_ && isPlain(color);
    // Span by span, in the view's pixels: opaque ones copied without blending unless the
    // sprite is faded; nearest texel at each pixel centre.
    auto edge = [](float origin, int texel, float per) {
        // Neighbouring spans share an edge texel and so get the same rounded pixel, leaving
        // neither a gap nor a doubled column.
        return static_cast<int>(std::lround(origin + static_cast<float>(texel) * per));
    };
    for (size_t i = 0; i < r.spans.size(); ++i) {
        // Without hidden rows the whole height of the view is allowed.
        const ShownRows shown = shownRows_ ? shownRows_[i] : ShownRows{0, viewH};
        const RasterSpan& span = r.spans[i];
        const int x0 = std::max(0, edge(at.x, span.rect.x, scale.x));
        const int x1 = std::min(viewW, edge(at.x, span.rect.x + span.rect.w, scale.x));
        // The rows hidden at the top and bottom are cut here, exactly, as each screen row is
        // worked out by itself.
        const int y0 = std::max({0, shown.y0, edge(at.y, span.rect.y, scale.y)});
        const int y1 = std::min({viewH, shown.y1, edge(at.y, span.rect.y + span.rect.h, scale.y)});
        if (x1 <= x0 || y1 <= y0) continue;
        columns_.resize(static_cast<size_t>(x1 - x0));
        // The texel for each column is found once and used for all rows. At scale 2 from x 0,
        // pixel 3 has its centre at 3.5, which gives texel 1; the clamp keeps rounding at the
        // edges from reading a neighbouring span.
        for (int x = x0; x < x1; ++x)
            columns_[static_cast<size_t>(x - x0)] =
                std::clamp(static_cast<int>((static_cast<float>(x) + 0.5f - at.x) / scale.x),
                           span.rect.x, span.rect.x + span.rect.w - 1);
        const int width = x1 - x0;
        auto texelRow = [&](int y) {
            // The same centre rule as for the columns, held inside the span's own rows.
            const int texel =
                std::clamp(static_cast<int>((static_cast<float>(y) + 0.5f - at.y) / scale.y),
                           span.rect.y, span.rect.y + span.rect.h - 1);
            return reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(pixels) +
                                                   texel * pitch);
        };
        if (direct) {
            // Untinted: scaled straight onto the screen, without a strip between.
            SDL_RenderFlush(sdl_);
            for (int y = y0; y < y1; ++y) {
                std::uint32_t* out = screenRow(y) + x0;
                if (span.opaque || r.opaque)
                    pixel_rows::copyPicked(texelRow(y), columns_.data(), out, width);
                else
                    pixel_rows::blendPicked(texelRow(y), columns_.data(), out, width);
            }
            continue;
        }
        // An opaque span of an unfaded sprite takes the unblended strip. Asking for the view's
        // full width lets one strip serve each sprite.
        SDL_Texture* strip = stripFor(!span.opaque || c.a < 255, tinting, viewW);
        if (!strip) break;
        tint(strip, color);
        // A tall span goes through in slices of kStripRows, each written, copied and flushed
        // before the next.
        for (int top = y0; top < y1; top += kStripRows) {
            const int rows = std::min(kStripRows, y1 - top);
            void* out = nullptr;
            int outPitch = 0;
            const SDL_Rect area{0, 0, width, rows};
            if (SDL_LockTexture(strip, &area, &out, &outPitch) != 0) break;
            for (int y = 0; y < rows; ++y) {
                const Uint32* in = texelRow(top + y);
                // SDL chooses the pitch of the locked area, which may be more than width * 4
                // bytes.
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out) + y * outPitch);
                for (int x = 0; x < width; ++x) row[x] = in[columns_[static_cast<size_t>(x)]];
            }
            SDL_UnlockTexture(strip);
            const SDL_Rect dst{x0, top, width, rows};
            SDL_RenderCopy(sdl_, strip, &area, &dst);
            SDL_RenderFlush(sdl_); // the strip is written again for the next rows
        }
    }
    return true;
}

// The slot is the kind of tinting (0 to 3), plus 4 when blending, so a texture keeps its blend
// mode for good. The pointer stays valid until a wider strip is asked for in the same slot.
SDL_Texture* Renderer::stripFor(bool blend, int tinting, int width) {
    Strip& s = strips_[(blend ? 4 : 0) + tinting];
    // A strip wider than needed is used as it is; it is replaced when the view has grown.
    if (s.texture && s.w >= width) return s.texture;
    if (s.texture) SDL_DestroyTexture(s.texture);
    s.w = width;
    // Streaming access is what allows the strip to be locked and written anew for each slice.
    s.texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  width, kStripRows);
    if (s.texture)
        SDL_SetTextureBlendMode(s.texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    return s.texture;
}

// Goes over the view pixels the quad may touch and maps each one back into the texture. True means
// dealt with, even if nothing was in view; false leaves the quad to the caller's triangles.
bool Renderer::drawTurned(const SpriteCache::Raster& r, const Vec2 (&c)[4], Color color) {
    // The view pixels the quad covers.
    float lo[2] = {c[0].x, c[0].y}, hi[2] = {c[0].x, c[0].y};
    for (const Vec2& p : c) {
        lo[0] = std::min(lo[0], p.x), lo[1] = std::min(lo[1], p.y);
        hi[0] = std::max(hi[0], p.x), hi[1] = std::max(hi[1], p.y);
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(lo[0])));
    const int y0 = std::max(0, static_cast<int>(std::floor(lo[1])));
    const int x1 = std::min(static_cast<int>(box_.w), static_cast<int>(std::ceil(hi[0])));
    const int y1 = std::min(static_cast<int>(box_.h), static_cast<int>(std::ceil(hi[1])));
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return true;
    // From a view point to texture coordinates: p = c0 + u (c1 - c0) + v (c3 - c0).
    const Vec2 eu = c[1] - c[0], ev = c[3] - c[0];
    // The signed area of the quad. Near zero it has collapsed to a line, shows nothing and could
    // not be inverted.
    const float det = eu.x * ev.y - eu.y * ev.x;
    if (std::fabs(det) < 1e-6f) return true;
    // For a quarter turn with eu (0, 20) and ev (-20, 0) the area is 400, so a step down adds 0.05
    // to u and a step right takes 0.05 from v. The point 10 left and 10 down of the first corner
    // then maps to (0.5, 0.5).
    const float du_dx = ev.y / det, du_dy = -ev.x / det, dv_dx = -eu.y / det, dv_dy = eu.x / det;

    if (!r.pixels) return false;
    // Untinted, the turned rows are blended straight onto the screen where it can be written;
    // else they go through the strip of their kind of tinting, a band of rows at a time.
    const bool direct = screen_ && isPlain(color);
    const SDL_Color sc = toSdl(color);
    SDL_Texture* strip = direct ? nullptr
                                : stripFor(true, TextCache::tintingOf(sc.r, sc.g, sc.b, sc.a),
                                           static_cast<int>(box_.w));
    if (!direct && !strip) return false;
    // Nearest texel at each pixel centre; outside the quad, clear.
    const float tw = static_cast<float>(r.w), th = static_cast<float>(r.h);
    // Fills one row of the bounding box. Along the row u and v change by a fixed amount, so each
    // pixel costs two additions rather than a full mapping.
    auto turnRow = [&](int y, std::uint32_t* out) {
        const float px = static_cast<float>(x0) + 0.5f - c[0].x;
        const float py = static_cast<float>(y0 + y) + 0.5f - c[0].y;
        float u = px * du_dx + py * du_dy, v = px * dv_dx + py * dv_dy;
        for (int x = 0; x < w; ++x, u += du_dx, v += dv_dx) {
            if (u < 0 || v < 0 || u >= 1 || v >= 1) {
                // Pixels in the box but outside the quad are written as clear, as the row still
                // holds what was drawn before.
                out[x] = 0;
                continue;
            }
            // u is below 1, but the product can round up to the full width; the limit keeps the
            // read inside the row.
            const int tx = std::min(r.w - 1, static_cast<int>(u * tw));
            const int ty = std::min(r.h - 1, static_cast<int>(v * th));
            out[x] = r.pixels[static_cast<size_t>(ty) * static_cast<size_t>(r.w) +
                              static_cast<size_t>(tx)];
        }
    };
    if (direct) {
        SDL_RenderFlush(sdl_);
        // Grown when needed and not shrunk, so the line settles at the widest row.
        screenLine_.resize(std::max(screenLine_.size(), static_cast<size_t>(w)));
        for (int y = 0; y < h; ++y) {
            turnRow(y, screenLine_.data());
            pixel_rows::blend(screenLine_.data(), screenRow(y0 + y) + x0, w);
        }
        return true;
    }
    tint(strip, color);
    // The same slices as in drawScaled: the strip has room for kStripRows rows.
    for (int top = 0; top < h; top += kStripRows) {
        const int rows = std::min(kStripRows, h - top);
        const SDL_Rect area{0, 0, w, rows};
        void* out = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(strip, &area, &out, &pitch) != 0) return false;
        for (int y = 0; y < rows; ++y)
            turnRow(top + y,
                    reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(out) + y * pitch));
        SDL_UnlockTexture(strip);
        const SDL_Rect dst{x0, y0 + top, w, rows};
        SDL_RenderCopy(sdl_, strip, &area, &dst);
        SDL_RenderFlush(sdl_); // the strip is written again for the next rows
    }
    return true;
}

void Renderer::makeRoomAhead() {
    // What drawing a sprite needs besides its raster, at its largest (the width of the view),
    // made on the first frame rather than when a play frame first needs it.
    const auto width = static_cast<size_t>(box_.w);
    columns_.reserve(width);
    // Every sprite and emitter in view at once, twice over for copies spawned in play, and
    // their spans.
    constexpr size_t kSpansEach = 16;
    // With 300 sprites and emitters this makes room for 600 items; small scenes get 256.
    items_.reserve(std::max<size_t>(256, worldItems_ * 2));
    hidden_.reserve(items_.capacity() * kSpansEach);
    if (screenLine_.size() < width) screenLine_.resize(width);
    // The strips serve the software paths, which need readable pixels; elsewhere they would lie
    // unused.
    if (!sprites_.readablePixels()) return;
    for (bool blend : {false, true})
        for (int tinting = 0; tinting < 4; ++tinting)
            stripFor(blend, tinting, static_cast<int>(width));
}

// Made at the first call and kept. A failure leaves it null, so the next call tries again.
SDL_Texture* Renderer::circleTexture() {
    if (circle_) return circle_;
    constexpr int kSide = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    constexpr float r = kSide / 2.0f;
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kSide; ++x) {
            // Measured from the pixel's centre to the middle of the square.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            // The alpha falls from full to none over the last pixel of the radius: at a distance
            // of 31.25 it is 0.75, or 191. toByte clamps everything further in or out.
            row[x] = SDL_MapRGBA(s->format, 255, 255, 255, toByte(r - d));
        }
    }
    circle_ = SDL_CreateTextureFromSurface(sdl_, s);
    SDL_FreeSurface(s);
    if (circle_) {
        SDL_SetTextureBlendMode(circle_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(circle_, SDL_ScaleModeLinear);
    }
    return circle_;
}

namespace {

/// The circle particle's coverage at texture coordinates (u, v), as circleTexture draws it.
float circleAlpha(float u, float v) {
    // The distance is taken in the 64-pixel square of the texture, so the soft edge grows and
    // shrinks with the particle. At (0.5, 0.5) the result is 1; at (0.99, 0.5) the distance is
    // 31.36 and it is 0.64.
    constexpr float kSide = 64, r = kSide / 2;
    const float dx = u * kSide - r, dy = v * kSide - r;
    return clamp01(r - std::sqrt(dx * dx + dy * dy));
}

} // namespace

// Cells are laid left to right on a shelf as high as its tallest cell; when a row is full the next
// shelf starts below it. False means no room: flushParticles empties the atlas for another try.
bool Renderer::particleCell(int w, int h, SDL_Rect& cell) {
    if (w > kParticleAtlasW || h > kParticleAtlasH) return false;
    // The new shelf starts with height 0 and grows with what is put on it.
    if (shelf_.x + w > kParticleAtlasW) shelf_ = {0, shelf_.y + shelf_.h, 0, 0};
    if (shelf_.y + h > kParticleAtlasH) return false;
    cell = {shelf_.x, shelf_.y, w, h};
    shelf_.x += w;
    shelf_.h = std::max(shelf_.h, h);
    return true;
}

void Renderer::flushParticles() {
    // An unlocked atlas has nothing waiting, so this may be called at any time, also after direct
    // drawing.
    if (!atlasPixels_) return;
    // The atlas must be unlocked before it is copied from; until then SDL may not have the written
    // pixels.
    SDL_UnlockTexture(particleAtlas_);
    atlasPixels_ = nullptr;
    // Copied in the order the particles were made, so that overlapping ones blend as they would
    // one by one.
    for (const ParticleCopy& c : particleCopies_)
        SDL_RenderCopy(sdl_, particleAtlas_, &c.src, &c.dst);
    particleCopies_.clear();
    SDL_RenderFlush(sdl_); // the atlas is written again for the next particles
    shelf_ = {};
}

// Draws each particle by going over its bounding box and mapping pixels back to texture
// coordinates. sprite is null for plain shapes. False means that nothing was drawn here and the
// caller should use triangles.
bool Renderer::drawParticlesInSoftware(const ParticleEmitter& e,
                                       const SpriteCache::Raster* sprite) {
    // Where the screen can be written, each particle is blended onto it row by row as it is
    // made; else through the atlas.
    const bool direct = screen_ != nullptr;
    if (direct) {
        SDL_RenderFlush(sdl_);
        screenLine_.resize(std::max(screenLine_.size(), static_cast<size_t>(box_.w)));
    } else if (!particleAtlas_) {
        particleAtlas_ =
            SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              kParticleAtlasW, kParticleAtlasH);
        if (!particleAtlas_) return false;
        SDL_SetTextureBlendMode(particleAtlas_, SDL_BLENDMODE_BLEND);
        // Done together with making the atlas, so later emitters find the room there.
        particleCopies_.reserve(1024);
    }
    if (sprite && !sprite->pixels) return false;
    const void* spritePixels = sprite ? sprite->pixels.get() : nullptr;
    const int spritePitch = sprite ? sprite->pitch() : 0;
    const ParticleShape shape = e.settings.shape;
    for (const Particle& p : e.particles()) {
        ParticleEmitter::Look look = e.look(p);
        const SDL_Color color = toSdl(look.color);
        if (color.a == 0) continue;
        const Vec2 c = worldToView(look.centre);
        // The axis is turned to view coordinates by negating y, and across is at right angles to
        // it. With the axis (1, 0), along points right and across points down, as u and v do in
        // the texture.
        const Vec2 along = Vec2{look.axis.x, -look.axis.y} * (look.halfLength * pixelsPerUnit_);
        const Vec2 across = Vec2{look.axis.y, look.axis.x} * (look.halfWidth * pixelsPerUnit_);
        // Half the width of the box around a turned rectangle: the two half sides' shares in x are
        // added, likewise in y below.
        const float reachX = std::fabs(along.x) + std::fabs(across.x);
        const float reachY = std::fabs(along.y) + std::fabs(across.y);
        const int x0 = std::max(0, static_cast<int>(std::floor(c.x - reachX)));
        const int y0 = std::max(0, static_cast<int>(std::floor(c.y - reachY)));
        const int x1 =
            std::min(static_cast<int>(box_.w), static_cast<int>(std::ceil(c.x + reachX)));
        const int y1 =
            std::min(static_cast<int>(box_.h), static_cast<int>(std::ceil(c.y + reachY)));
        const int w = x1 - x0, h = y1 - y0;
        if (w <= 0 || h <= 0) continue;
        // From a view point to texture coordinates over the corners c - along - across (0, 0),
        // c + along - across (1, 0) and c - along + across (0, 1).
        const Vec2 origin = c - along - across, eu = along * 2, ev = across * 2;
        // A particle with no length or no width has no area; it is skipped before the divisions.
        const float det = eu.x * ev.y - eu.y * ev.x;
        if (std::fabs(det) < 1e-6f) continue;
        SDL_Rect cell{};
        // A full atlas is drawn and emptied, and the cell asked for again. If it does not fit even
        // then, the particle is larger than the atlas and is left out.
        if (!direct && !particleCell(w, h, cell)) {
            flushParticles();
            if (!particleCell(w, h, cell)) continue;
        }
        // The atlas is locked whole at its first particle and stays locked until the flush, so the
        // following ones write through the same pointer.
        if (!direct && !atlasPixels_ &&
            SDL_LockTexture(particleAtlas_, nullptr, &atlasPixels_, &atlasPitch_) != 0) {
            atlasPixels_ = nullptr;
            break;
        }
        const float du_dx = ev.y / det, du_dy = -ev.x / det, dv_dx = -eu.y / det,
                    dv_dy = eu.x / det;
        for (int y = 0; y < h; ++y) {
            auto* out = direct ? screenLine_.data()
                               : reinterpret_cast<Uint32*>(static_cast<Uint8*>(atlasPixels_) +
                                                           (cell.y + y) * atlasPitch_) +
                                     cell.x;
            const float px = static_cast<float>(x0) + 0.5f - origin.x;
            const float py = static_cast<float>(y0 + y) + 0.5f - origin.y;
            // Texture coordinates at the row's first pixel centre, counted from the corner at (0,
            // 0) and then stepped along the row as in drawTurned.
            float u = px * du_dx + py * du_dy, v = px * dv_dx + py * dv_dy;
            for (int x = 0; x < w; ++x, u += du_dx, v += dv_dx) {
                if (u < 0 || v < 0 || u >= 1 || v >= 1) {
                    // Has to be written: the line and the atlas still hold earlier particles.
                    out[x] = 0;
                    continue;
                }
                // Opaque white, which is what a square stays; a circle replaces the alpha and a
                // sprite all four.
                float r = 1, g = 1, b = 1, a = 1;
                if (sprite) {
                    const int tx = std::min(sprite->w - 1,
                                            static_cast<int>(u * static_cast<float>(sprite->w)));
                    const int ty = std::min(sprite->h - 1,
                                            static_cast<int>(v * static_cast<float>(sprite->h)));
                    const Uint32 t = reinterpret_cast<const Uint32*>(
                        static_cast<const Uint8*>(spritePixels) + ty * spritePitch)[tx];
                    a = static_cast<float>(t >> 24) / 255;
                    r = static_cast<float>((t >> 16) & 0xff) / 255;
                    g = static_cast<float>((t >> 8) & 0xff) / 255;
                    b = static_cast<float>(t & 0xff) / 255;
                } else if (shape == ParticleShape::Circle) {
                    a = circleAlpha(u, v);
                }
                const auto channel = [](float t, Uint8 c) {
                    // Multiplies a share of 0 to 1 by a colour byte and rounds: 0.5 of 200 gives
                    // 100. This is the tint, done here rather than by SDL.
                    return static_cast<Uint32>(t * static_cast<float>(c) + 0.5f);
                };
                out[x] = channel(a, color.a) << 24 | channel(r, color.r) << 16 |
                         channel(g, color.g) << 8 | channel(b, color.b);
            }
            if (direct) pixel_rows::blend(out, screenRow(y0 + y) + x0, w);
        }
        // The copy is noted and made later, since the atlas cannot be drawn from while it is
        // locked.
        if (!direct) particleCopies_.push_back({cell, {x0, y0, w, h}});
    }
    // Draws what is left in the atlas before the next item, so that particles keep their place
    // among the sprites.
    flushParticles();
    return true;
}

// An emitter is drawn by our own code when pixels can be read, else as one batch of triangles. The
// second way also takes over when the first returns false.
void Renderer::drawParticles(const ParticleEmitter& e) {
    const ParticleSettings& s = e.settings;
    // In software, particles are drawn by our own code: SDL's software triangles allocate a
    // picture for each one.
    if (sprites_.readablePixels()) {
        const SpriteCache::Raster* r = nullptr;
        if (s.shape == ParticleShape::Sprite) {
            float px = std::max(s.startSize, s.endSize) * pixelsPerUnit_;
            r = sprites_.raster(s.sprite, px, px);
            if (!r || !r->drawable()) return;
        }
        if (drawParticlesInSoftware(e, r)) return;
    }
    // Stays null for a plain square; the triangles are then filled with the vertex colour alone.
    SDL_Texture* tex = nullptr;
    if (s.shape == ParticleShape::Circle) tex = circleTexture();
    if (s.shape == ParticleShape::Sprite) {
        float px = std::max(s.startSize, s.endSize) * pixelsPerUnit_;
        const SpriteCache::Raster* r = sprites_.raster(s.sprite, px, px);
        tex = r ? sprites_.texture(*r) : nullptr;
    }
    if (tex) {
        tint(tex, Color::white());
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }

    vertices_.clear();
    indices_.clear();
    for (const Particle& p : e.particles()) {
        ParticleEmitter::Look look = e.look(p);
        SDL_Color color = toSdl(look.color);
        if (color.a == 0) continue;
        Vec2 c = worldToView(look.centre);
        Vec2 along = Vec2{look.axis.x, -look.axis.y} * (look.halfLength * pixelsPerUnit_);
        Vec2 across = Vec2{look.axis.y, look.axis.x} * (look.halfWidth * pixelsPerUnit_);
        // The half sides' lengths added together reach at least as far as the corners in any
        // direction, so no particle in view is dropped.
        float reach = along.length() + across.length();
        if (c.x + reach < 0 || c.x - reach > box_.w || c.y + reach < 0 || c.y - reach > box_.h)
            continue;
        // Each particle adds four vertices; its six indices count from the first of them, so the
        // third particle uses 8 to 11.
        int base = static_cast<int>(vertices_.size());
        const Vec2 corners[4] = {c - along - across, c + along - across, c + along + across,
                                 c - along + across};
        const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i)
            vertices_.push_back({{corners[i].x, corners[i].y}, color, uv[i]});
        for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    }
    // All particles may have faded or left the view.
    if (vertices_.empty()) return;
    SDL_RenderGeometry(sdl_, tex, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

// ---- UI -----------------------------------------------------------------------------------

void Renderer::drawWidget(Widget& w) {
    // The first type that matches is drawn; a widget of another kind draws nothing here.
    if (auto* label = w.as<Label>())
        drawLabel(*label);
    else if (auto* sprite = w.as<UiSprite>())
        drawUiSprite(*sprite);
    else if (auto* panel = w.as<Panel>())
        drawPanel(*panel);
}

// Shared by the request and the drawing of a panel's picture, so both get the same size. False
// means there is no picture, not that the panel is invisible.
bool Renderer::panelQuad(const Panel& p, Vec2 (&corners)[4]) const {
    if (!p.showBackground || p.backgroundSprite.empty()) return false;
    Rect r = p.rect();
    uiCorners(box_.canvasToView(r.center), r.size * box_.scale(), 0, false, false, corners);
    return true;
}

void Renderer::drawPanel(const Panel& p) {
    if (!p.showBackground) return;
    // The colour's alpha is replaced by the effective one, not multiplied with it.
    Color c = p.color;
    c.a = p.effectiveAlpha();
    Vec2 corners[4];
    // A panel with a picture ends here; one without is filled with its colour.
    if (panelQuad(p, corners)) return drawQuad(p.backgroundSprite, corners, c);
    Rect r = p.rect();
    Vec2 centre = box_.canvasToView(r.center);
    Vec2 size = r.size * box_.scale();
    SDL_Color fill = toSdl(c);
    if (fill.a == 0) return; // nothing would show
    fillRect({centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y}, fill);
}

// c.a is blended in both branches. The direct one has to land on the same pixels as SDL's, so that
// a frame looks alike either way.
void Renderer::fillRect(const SDL_FRect& rect, SDL_Color c) {
    if (!screen_) {
        SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(sdl_, &rect);
        return;
    }
    // Where SDL's software renderer puts it: corner and sides cut to whole pixels, at least
    // one pixel across, clipped to the view.
    const int x = static_cast<int>(rect.x), y = static_cast<int>(rect.y);
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    // A rectangle at 10.7 that is 0.4 wide covers pixel 10: the corner is cut to 10 and the width
    // of 0 raised to 1.
    const int x1 = std::min(static_cast<int>(box_.w), x + std::max(1, static_cast<int>(rect.w)));
    const int y1 = std::min(static_cast<int>(box_.h), y + std::max(1, static_cast<int>(rect.h)));
    if (x1 <= x0 || y1 <= y0) return;
    SDL_RenderFlush(sdl_); // what was queued before goes under this
    const std::uint32_t rgb =
        static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
    for (int row = y0; row < y1; ++row) pixel_rows::fill(screenRow(row) + x0, x1 - x0, rgb, c.a);
}

bool Renderer::uiSpriteQuad(const UiSprite& s, Vec2 (&corners)[4]) {
    if (s.sprite.empty()) return false;
    const GameObject& o = s.gameObject();
    Vec3 scale = o.lossyScale();
    Rect r = s.rect();
    // If either side is missing, both come from the sprite's nominal size times the object's
    // scale; the sign of the scale is kept for the flip below.
    if (r.size.x == 0 || r.size.y == 0) {
        Vec2 n = sprites_.nominalSize(s.sprite);
        r.size = {std::fabs(n.x * scale.x), std::fabs(n.y * scale.y)};
    }
    // A negative scale mirrors as a flip does, and the two together cancel out: the comparison is
    // true when exactly one of them holds.
    uiCorners(box_.canvasToView(r.center), r.size * box_.scale(), o.rotation(),
              s.flipX != (scale.x < 0), s.flipY != (scale.y < 0), corners);
    return true;
}

void Renderer::drawUiSprite(const UiSprite& s) {
    Vec2 corners[4];
    if (!uiSpriteQuad(s, corners)) return;
    Color c = s.color;
    c.a = s.effectiveAlpha();
    // Full or unfilled sprites take the ordinary path; the rest of the method draws a bar cut to
    // its amount.
    if (s.fill == SpriteFill::None || s.fillAmount >= 1) return drawQuad(s.sprite, corners, c);
    // A bar filled in part: the upright sprite's rectangle, cut.
    Vec2 centre = (corners[0] + corners[2]) / 2;
    // Measured along the edges, so the size is right even if the corners were flipped.
    Vec2 size{distance(corners[0], corners[1]), distance(corners[0], corners[3])};
    const SpriteCache::Raster* r = sprites_.raster(s.sprite, size.x, size.y);
    float f = clamp01(s.fillAmount);
    // An empty or invisible bar gives no texture, and the method ends without drawing.
    SDL_Texture* tex = r && f > 0 && c.a > 0 ? sprites_.texture(*r) : nullptr;
    if (!tex) return;
    SDL_FRect dst{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    SDL_Rect src{0, 0, r->w, r->h};
    if (s.fill == SpriteFill::Horizontal) {
        // Keeps the left part: a raster 200 wide at 0.25 gives 50 texels on a quarter of the
        // width. At least one texel is taken, as an empty source has nothing to stretch.
        src.w = std::max(1, static_cast<int>(std::lround(r->w * f)));
        dst.w *= f;
    } else {
        src.h = std::max(1, static_cast<int>(std::lround(r->h * f)));
        // Keeps the bottom part, so the bar grows upwards; the target below is moved down by what
        // is missing.
        src.y = r->h - src.h;
        dst.y += dst.h * (1 - f);
        dst.h *= f;
    }
    tint(tex, c);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(sdl_, tex, &src, &dst);
}

// A binary search in labelSizes_, which is sorted by the label's address. The pointer is good
// until an entry is added or removed.
Renderer::LabelSize* Renderer::labelSize(const Label& l) {
    auto it = std::lower_bound(labelSizes_.begin(), labelSizes_.end(), &l,
                               [](const LabelSize& s, const Label* k) { return s.label < k; });
    return it != labelSizes_.end() && it->label == &l ? &*it : nullptr;
}

// Notes the label's size for this frame and tells whether it changed within the last
// kLabelHoldFrames frames. A new label gives false on its first frame, but its count starts then,
// so it reads as changing from the second frame until the hold is over.
bool Renderer::sizeChanging(const Label& l, int px) {
    LabelSize* size = labelSize(l);
    if (!size) {
        // Kept sorted in room made ahead: a label shown for the first time allocates nothing.
        auto at = std::lower_bound(labelSizes_.begin(), labelSizes_.end(), &l,
                                   [](const LabelSize& s, const Label* k) { return s.label < k; });
        labelSizes_.insert(at, LabelSize{&l, px, frame_, frame_});
        return false;
    }
    // A new size restarts the count, so a label that pulses without pause stays changing.
    if (size->px != px) *size = {&l, px, frame_, frame_};
    size->seen = frame_;
    return frame_ - size->since < kLabelHoldFrames;
}

// Entries are compared by address and not followed, so a destroyed label's entry can be removed
// without touching it.
void Renderer::forgetUnseenLabels() {
    // Labels gone for a while (their objects may be destroyed) are let go.
    std::erase_if(labelSizes_,
                  [&](const LabelSize& s) { return frame_ - s.seen > kLabelHoldFrames; });
}

int Renderer::nearestMadeSize(GlyphAtlas& atlas, int px, bool outlined) const {
    auto made = [&](int n) {
        // An outlined label needs both the plain glyphs and the outline made for that same size.
        return n >= 1 && atlas.has(n, 0) && (!outlined || atlas.has(n, outlineWidth(n)));
    };
    // A third of the size either way, and at least 2. For 30 the search runs 31, 29, 32, 28 and so
    // on to 40 and 20; 0 means none was found.
    const int reach = std::max(2, px / 3);
    for (int d = 1; d <= reach; ++d) {
        if (made(px + d)) return px + d; // bigger first: scaled down reads better
        if (made(px - d)) return px - d;
    }
    return 0;
}

// Works out the glyph size and a scale k, splits the runs into pieces with a place on their line,
// and draws each piece by drawShaped or, failing that, from a text texture. Effects go under all
// the fills.
void Renderer::drawLabel(const Label& l) {
    const std::vector<TextRun>& runs = l.runs();
    float alpha = l.effectiveAlpha();
    float pixels = l.fontSize * std::fabs(l.gameObject().lossyScale().y) * box_.scale();
    if (runs.empty() || alpha <= 0 || pixels < 1) return;
    // Whole pixel sizes, drawn unscaled: sharp, and fast in software. A label whose size
    // keeps changing (a pop, a pulse) is drawn scaled from its text at its resting size
    // instead: text rendered anew at every size would cost a render and allocations a frame.
    int px = static_cast<int>(std::lround(pixels));
    float k = 1;
    // The size without the object's own scale, which is what a pop or pulse animates.
    const int resting = static_cast<int>(std::lround(l.fontSize * box_.scale()));
    GlyphAtlas* atlas = this->atlas();
    // A label's first frame at a size the atlas has not made yet (a pop starting small) is
    // drawn scaled from its resting size too, when that is made.
    const bool first = atlas && !labelSize(l);
    // Must come after the look-up for first, because this call enters the label in the list.
    const bool changing = sizeChanging(l, px);
    const bool unmade = first && !atlas->has(px, 0) && atlas->prepare(resting, 0);
    if ((changing || unmade) && resting >= 1 && resting != px) {
        // Text at 30 pixels with a resting size of 20 is drawn from the 20-pixel glyphs at 1.5.
        k = pixels / static_cast<float>(resting);
        px = resting;
    }
    // A size the atlas has not made yet is asked for and, meanwhile, drawn scaled from the
    // nearest one made (as a sprite is drawn from its nearest raster), so that a label shown
    // at a new size costs the frame no rendering; a picture saved headless waits for nothing
    // and renders it exactly instead.
    const bool outlined = l.effect == TextEffect::Outline;
    if (atlas && !sprites_.exactAtOnce()) {
        // Both are asked for, even if the fill is not ready, so that the outline is not put off by
        // a frame.
        const bool fillReady = atlas->prepare(px, 0);
        const bool outlineReady = !outlined || atlas->prepare(px, outlineWidth(px));
        const int near = fillReady && outlineReady ? px : nearestMadeSize(*atlas, px, outlined);
        if (near && near != px) {
            // The two scales multiply: for 20 pixels drawn from glyphs of 25 the factor is 0.8, on
            // top of any scaling from the resting size.
            k *= static_cast<float>(px) / static_cast<float>(near);
            px = near;
        }
    }

    // The pieces and line widths go into storage kept from frame to frame.
    std::vector<LabelPiece>& pieces = labelPieces_;
    std::vector<float>& lineWidths = labelLines_;
    pieces.clear();
    // Text starts with one empty line; each line break adds another.
    lineWidths.assign(1, 0.0f);
    labelPens_.clear();
    for (const TextRun& run : runs) {
        std::string_view rest = run.text;
        // Cuts the run at its line breaks. A break at the very end still opens a line, which
        // counts in the height though nothing is drawn on it.
        while (true) {
            size_t nl = rest.find('\n');
            std::string_view part = rest.substr(0, nl);
            LabelPiece p{{}, part, run.color};
            p.line = static_cast<int>(lineWidths.size()) - 1;
            // A piece starts where the earlier runs on its line ended, in unscaled glyph pixels.
            p.x = lineWidths.back();
            GlyphAtlas::Placed placed;
            const int first = static_cast<int>(labelPens_.size());
            if (atlas && !part.empty() && atlas->shape(part, px, labelPens_) &&
                atlas->place(labelPens_.data() + first, static_cast<int>(labelPens_.size()) - first,
                             px, 0, placed)) {
                // Kept as an index rather than a pointer, since labelPens_ can move in memory as
                // later pieces are added.
                p.pens = first;
                p.penCount = static_cast<int>(labelPens_.size()) - first;
                p.width = placed.width;
            } else {
                // Takes back any pens added by a try that failed, so that the next piece starts
                // clean.
                labelPens_.resize(static_cast<size_t>(first));
                // Measured on the texture its fill is drawn with, so that no other is made.
                Color fill = run.color;
                fill.a = alpha;
                const SDL_Color f = toSdl(fill);
                p.r = text_.get(part, px, 0, TextCache::tintingOf(f.r, f.g, f.b, f.a));
                p.width = p.r.width;
            }
            lineWidths.back() += static_cast<float>(p.width);
            // Empty text and pieces that could not be made are left out, but their line stays.
            if (p.r.texture || p.pens >= 0) pieces.push_back(p);
            if (nl == std::string_view::npos) break;
            lineWidths.push_back(0);
            rest.remove_prefix(nl + 1);
        }
    }

    Rect rect = l.rect();
    Vec2 centre = box_.canvasToView(rect.center);
    float halfWidth = rect.size.x * box_.scale() / 2;
    // px is the size of the glyphs used, so k brings the line height to the size on the screen.
    float lineHeight = static_cast<float>(text_.lineHeight(px)) * k;
    float top = centre.y - lineHeight * static_cast<float>(lineWidths.size()) / 2;
    auto origin = [&](const LabelPiece& p) {
        // The whole line is aligned, not the piece, so runs of different colours stay side by
        // side.
        float width = lineWidths[static_cast<size_t>(p.line)] * k;
        float left = l.alignment == TextAlign::Left    ? centre.x - halfWidth
                     : l.alignment == TextAlign::Right ? centre.x + halfWidth - width
                                                       : centre.x - width / 2;
        return Vec2{left + p.x * k, top + lineHeight * static_cast<float>(p.line)};
    };
    // Each kind of tinting has a texture of its own (see TextCache::get).
    auto put = [&](const LabelPiece& p, int outline, Vec2 at, Color c) {
        SDL_Color s = toSdl(c);
        // Text placed from the atlas ends here. The texture path below also takes over pieces that
        // drawShaped turns down.
        if (p.pens >= 0 && drawShaped(p, px, outline, at, s, k)) return;
        TextCache::Rendered r =
            text_.get(p.text, px, outline, TextCache::tintingOf(s.r, s.g, s.b, s.a));
        if (!r.texture) return;
        tint(r.texture, c);
        // Scaled in software: nearest, as linear scaling goes through temporary pictures.
        if (k != 1 && sprites_.readablePixels())
            SDL_SetTextureScaleMode(r.texture, SDL_ScaleModeNearest);
        // k is applied to the size here and to the piece's offset in origin, so the pieces of a
        // scaled line still meet.
        SDL_FRect dst{at.x, at.y, static_cast<float>(r.width) * k,
                      static_cast<float>(r.height) * k};
        SDL_RenderCopyF(sdl_, r.texture, nullptr, &dst);
    };

    Color effect = l.effectColor;
    // The effect fades along with the label and keeps its own alpha as a factor.
    effect.a *= alpha;
    if (l.effect == TextEffect::Shadow) {
        // Taken from the size on the screen, so the shadow keeps its look whatever glyphs are
        // used: 3 pixels at 50, and at least 1.
        float d = std::max(1.0f, std::round(pixels * 0.06f));
        for (const LabelPiece& p : pieces) put(p, 0, origin(p) + Vec2{d, d}, effect);
    } else if (l.effect == TextEffect::Outline) {
        int width = outlineWidth(px);
        auto shift = static_cast<float>(width) * k;
        // Outlined text reaches out by its width on each side, so it starts that much further up
        // and left and the fill sits in its middle.
        for (const LabelPiece& p : pieces) put(p, width, origin(p) - Vec2{shift, shift}, effect);
    }
    // The fills come last, after the effects of all pieces, so that one piece's shadow does not
    // fall on its neighbour's letters.
    for (const LabelPiece& p : pieces) {
        Color c = p.color;
        c.a = alpha;
        put(p, 0, origin(p), c);
    }
}

// True means dealt with, even if nothing was visible; false sends the piece to the texture path.
// It returns false before any pixel is written, so a piece is not drawn twice.
bool Renderer::drawShaped(const LabelPiece& p, int px, int outline, Vec2 at, SDL_Color c, float k) {
    GlyphAtlas& atlas = *text_.atlas();
    const GlyphAtlas::Pen* pens = labelPens_.data() + p.pens;
    GlyphAtlas::Placed placed;
    if (!atlas.place(pens, p.penCount, px, outline, placed)) return false;
    if (c.a == 0) return true;
    if (static_cast<size_t>(placed.width) > coverage_.size()) return false;
    // Where SDL's software renderer puts a copy: the corner and size cut to whole pixels.
    const int x = static_cast<int>(static_cast<float>(viewAt_.x) + at.x) - viewAt_.x;
    const int y = static_cast<int>(static_cast<float>(viewAt_.y) + at.y) - viewAt_.y;
    const int w = static_cast<int>(static_cast<float>(placed.width) * k);
    const int h = static_cast<int>(static_cast<float>(placed.height) * k);
    const int viewW = static_cast<int>(box_.w), viewH = static_cast<int>(box_.h);
    const bool scaled = w != placed.width || h != placed.height;
    // A scaled copy cut by the view's edges is left to SDL (it cuts the source in fractions).
    if (scaled && (w < 1 || h < 1 || x < 0 || y < 0 || x + w > viewW || y + h > viewH ||
                   static_cast<size_t>(w) > picked_.size()))
        return false;
    // An unscaled piece may be cut by the view's edges; a scaled one was let through because it
    // lies wholly inside.
    const int x0 = std::max(0, x), x1 = std::min(viewW, x + w);
    const int y0 = std::max(0, y), y1 = std::min(viewH, y + h);
    // Also ends the work for a piece of no width or height, before the steps are divided by them.
    if (x1 <= x0 || y1 <= y0) return true;
    SDL_RenderFlush(sdl_); // what was queued before goes under this
    const std::uint32_t rgb =
        static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
    // Scaled: the nearest coverage, as SDL picks it, at the middle of each step in 16.16.
    const int stepX = (placed.width << 16) / w, stepY = (placed.height << 16) / h;
    // For 100 columns drawn on 50 the step is 2.0, or 131072 in 16.16; column 3 reads from (65536
    // + 3 * 131072) >> 16 = 7.
    columns_.resize(static_cast<size_t>(w));
    if (scaled)
        for (int i = 0; i < w; ++i)
            columns_[static_cast<size_t>(i)] = (stepX / 2 + i * stepX) >> 16;
    // The coverage row now in coverage_. When text is scaled up several screen rows read the same
    // one, and it is composed once.
    int composed = -1;
    for (int row = y0; row < y1; ++row) {
        const int from = scaled ? (stepY / 2 + (row - y) * stepY) >> 16 : row - y;
        if (from != composed)
            atlas.row(pens, p.penCount, px, outline, placed, from, coverage_.data());
        composed = from;
        // Skips the columns cut off at the left edge. For scaled text nothing is cut, and the
        // picked row takes its place.
        const std::uint8_t* in = coverage_.data() + (x0 - x);
        if (scaled) {
            for (int i = 0; i < w; ++i)
                picked_[static_cast<size_t>(i)] = coverage_[static_cast<size_t>(columns_[i])];
            in = picked_.data();
        }
        pixel_rows::blendCoverage(in, screenRow(row) + x0, x1 - x0, rgb, c.a, scaled);
    }
    return true;
}

// Null on the first frame and wherever the screen cannot be written; callers then use text
// textures. It depends on this frame's screen_.
GlyphAtlas* Renderer::atlas() {
    return screen_ && frame_ > 0 ? text_.atlas() : nullptr;
}

// Called when atlas() has given one, so the pointer is not null. The scale is noted first, so this
// runs once for each scale.
void Renderer::prepareLabelSizes() {
    preparedScale_ = box_.scale();
    GlyphAtlas& atlas = *text_.atlas();
    auto visit = [&](GameObject& o) {
        for (size_t i = 0; i < o.componentCount(); ++i) {
            const auto* l = o.component(i)->as<Label>();
            if (!l) continue;
            const float scale = std::fabs(o.lossyScale().y);
            // The resting size and the size the label has now, which are the two that drawLabel
            // may ask for; they are the same for an unscaled object.
            for (float pixels : {l->fontSize * box_.scale(), l->fontSize * scale * box_.scale()}) {
                const int px = static_cast<int>(std::lround(pixels));
                atlas.prepare(px, 0, false);
                if (l->effect == TextEffect::Outline) atlas.prepare(px, outlineWidth(px), false);
            }
        }
    };
    walkScene(engine_.scene(), visit);
}

// ---- Screenshots --------------------------------------------------------------------------

namespace {

/// Writes 8-bit RGB rows as a PNG at the fastest compression level, unfiltered: a screenshot
/// is saved in a fraction of the time the default level takes (and, for the game's pictures,
/// about as small as with the filters).
bool writePng(const std::string& path, const Uint8* rgb, int w, int h, int pitch,
              std::string& error) {
    // The file is created, or emptied if it exists, before anything is encoded, so a failure later
    // can leave an incomplete file behind.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    // No error handlers are given, so libpng reports an error by jumping back to the setjmp below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    // setjmp gives 0 when first passed and another value when libpng jumps back with an error;
    // either failure ends in the branch that clears ok.
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png, 1);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_write_info(png, info);
        // Rows go out one at a time, from the top, each found by its pitch.
        for (int y = 0; y < h; ++y) png_write_row(png, rgb + static_cast<ptrdiff_t>(y) * pitch);
        png_write_end(png, nullptr);
    } else {
        ok = false;
    }
    // Runs on success and on failure alike, and copes with either structure missing.
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // The close comes first in the expression, so the file is closed even after an error. Its
    // result counts because buffered bytes may be written only then.
    ok = std::fclose(file) == 0 && ok;
    if (!ok) error = "cannot write the picture to " + path;
    return ok;
}

} // namespace

// Takes the picture from the renderer's current target, so it belongs after a frame is drawn and
// before that is replaced. On false, error says why.
bool saveScreenshot(SDL_Renderer* renderer, const std::string& path, std::string& error) {
    int w = 0, h = 0;
    // An output without area is refused as well, as there would be nothing to encode.
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        error = std::string("no picture to save: ") + SDL_GetError();
        return false;
    }
    // Three bytes a pixel: the screen has no alpha to save.
    std::vector<Uint8> rgb(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    // SDL converts to the format asked for; the rows are packed with no padding, w * 3 bytes each,
    // and writePng is given that same pitch.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), w * 3) != 0) {
        error = SDL_GetError();
        return false;
    }
    return writePng(path, rgb.data(), w, h, w * 3, error);
}

} // namespace eng
