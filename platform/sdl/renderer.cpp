#include "platform/sdl/renderer.h"

#include "platform/core/engine.h"
#include "platform/render/render.h"
#include "platform/sdl/sprites.h"
#include "platform/sdl/text.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace eng {

namespace {

Uint8 toByte(float v) {
    return static_cast<Uint8>(std::lround(clamp01(v) * 255));
}

SDL_Color toSdl(Color c) {
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

void tint(SDL_Texture* tex, Color c) {
    SDL_SetTextureColorMod(tex, toByte(c.r), toByte(c.g), toByte(c.b));
    SDL_SetTextureAlphaMod(tex, toByte(c.a));
}

/// A canvas rectangle's corners in the view (top left, top right, bottom right, bottom left of
/// the texture), turned counter-clockwise about its centre and mirrored as asked.
void uiCorners(Vec2 centre, Vec2 size, float degrees, bool flipX, bool flipY, Vec2 (&out)[4]) {
    const Vec2 local[4] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    for (int i = 0; i < 4; ++i) {
        Vec2 p{local[i].x * size.x / 2 * (flipX ? -1.0f : 1.0f),
               local[i].y * size.y / 2 * (flipY ? -1.0f : 1.0f)};
        p = rotate(p, degrees);
        out[i] = {centre.x + p.x, centre.y - p.y};
    }
}

template <class Visit> void walkActive(GameObject& o, Visit& visit) {
    if (!o.activeInHierarchy() || o.destroyPending()) return;
    visit(o);
    for (size_t i = 0; i < o.childCount(); ++i) walkActive(*o.child(i), visit);
}

template <class Visit> void walkScene(Scene& scene, Visit&& visit) {
    for (size_t i = 0; i < scene.rootCount(); ++i) walkActive(*scene.root(i), visit);
}

} // namespace

Renderer::Renderer(SDL_Renderer* renderer, Engine& engine, SpriteCache& sprites, TextCache& text)
    : sdl_(renderer), engine_(engine), sprites_(sprites), text_(text) {}

Renderer::~Renderer() {
    if (circle_) SDL_DestroyTexture(circle_);
}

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
    box_ = Letterbox::fit(w, h);
    SDL_RenderSetViewport(sdl_, nullptr);
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    if (box_.x > 0 || box_.y > 0) SDL_RenderClear(sdl_); // the bars

    SDL_Rect view{static_cast<int>(box_.x), static_cast<int>(box_.y), static_cast<int>(box_.w),
                  static_cast<int>(box_.h)};
    SDL_RenderSetViewport(sdl_, &view);
    SDL_Rect clip{0, 0, view.w, view.h};
    SDL_RenderSetClipRect(sdl_, &clip);

    Camera* camera = findCamera();
    SDL_Color bg = toSdl(camera ? camera->backgroundColor : Color::black());
    SDL_SetRenderDrawColor(sdl_, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(sdl_, nullptr);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    if (camera && camera->orthographicSize > 0) drawWorld(*camera);

    engine_.ui().collectWidgets(widgets_);
    for (Widget* widget : widgets_) drawWidget(*widget);

    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_RenderSetViewport(sdl_, nullptr);
    text_.endFrame();
    sprites_.endFrame();
}

// ---- World --------------------------------------------------------------------------------

Vec2 Renderer::worldToView(Vec2 p) const {
    return {box_.w / 2 + (p.x - cameraPos_.x) * pixelsPerUnit_,
            box_.h / 2 - (p.y - cameraPos_.y) * pixelsPerUnit_};
}

void Renderer::collectWorld() {
    items_.clear();
    size_t index = 0;
    walkScene(engine_.scene(), [&](GameObject& o) {
        float z = o.position().z;
        for (size_t i = 0; i < o.componentCount(); ++i) {
            Component* c = o.component(i);
            if (auto* s = c->as<SpriteRenderer>(); s && s->shown())
                items_.push_back({s->sortingOrder, z, index++, s, nullptr});
            else if (auto* e = c->as<ParticleEmitter>();
                     e && e->isActiveAndEnabled() && !e->particles().empty())
                items_.push_back({e->sortingOrder, z, index++, nullptr, e});
        }
    });
    std::sort(items_.begin(), items_.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z; // far first
        return a.index < b.index;
    });
}

void Renderer::drawWorld(const Camera& camera) {
    cameraPos_ = camera.gameObject().position().xy();
    pixelsPerUnit_ = box_.h / (2 * camera.orthographicSize);
    collectWorld();
    for (const WorldItem& item : items_) {
        if (item.sprite)
            drawSprite(*item.sprite);
        else
            drawParticles(*item.emitter);
    }
}

void Renderer::drawSprite(const SpriteRenderer& s) {
    const GameObject& o = s.gameObject();
    Vec2 half = s.size;
    if (half.x == 0 || half.y == 0)
        half = sprites_.nominalSize(s.sprite) / SpriteCache::kPixelsPerUnit;
    half = half / 2;
    // Corners in the view, in texture order: top left, top right, bottom right, bottom left.
    const Vec2 corners[4] = {worldToView(o.transformPoint({-half.x, half.y})),
                             worldToView(o.transformPoint({half.x, half.y})),
                             worldToView(o.transformPoint({half.x, -half.y})),
                             worldToView(o.transformPoint({-half.x, -half.y}))};
    drawQuad(s.sprite, corners, s.color);
}

void Renderer::drawQuad(const std::string& sprite, const Vec2 (&c)[4], Color color) {
    if (color.a <= 0) return;
    float lo[2] = {c[0].x, c[0].y}, hi[2] = {c[0].x, c[0].y};
    for (const Vec2& p : c) {
        lo[0] = std::min(lo[0], p.x), lo[1] = std::min(lo[1], p.y);
        hi[0] = std::max(hi[0], p.x), hi[1] = std::max(hi[1], p.y);
    }
    if (hi[0] < 0 || lo[0] > box_.w || hi[1] < 0 || lo[1] > box_.h) return;
    float w = distance(c[0], c[1]), h = distance(c[0], c[3]);
    if (w < 0.01f || h < 0.01f) return;
    SDL_Texture* tex = sprites_.texture(sprite, w, h);
    if (!tex) return;
    // A texture of the drawn size is copied unscaled (much faster in software).
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    if (std::fabs(static_cast<float>(tw) - w) <= 0.5f) w = static_cast<float>(tw);
    if (std::fabs(static_cast<float>(th) - h) <= 0.5f) h = static_cast<float>(th);
    constexpr float kFlat = 1e-3f;
    bool upright = std::fabs(c[0].y - c[1].y) < kFlat && std::fabs(c[0].x - c[3].x) < kFlat &&
                   c[1].x > c[0].x && c[3].y > c[0].y;
    if (upright) {
        tint(tex, color);
        SDL_FRect dst{c[0].x, c[0].y, w, h};
        SDL_RenderCopyF(sdl_, tex, nullptr, &dst);
        return;
    }
    // Turned or mirrored: SDL's own rotated copy. Sheared (a turned child of a parent scaled
    // unevenly): two textured triangles, tinted through the vertices.
    Vec2 u = c[1] - c[0], v = c[3] - c[0];
    bool mirrored = u.x * v.y - u.y * v.x < 0;
    if (std::fabs(dot(u, v)) < 1e-3f * w * h) {
        tint(tex, color);
        Vec2 mid = (c[0] + c[2]) / 2, axis = mirrored ? -u : u;
        SDL_FRect dst{mid.x - w / 2, mid.y - h / 2, w, h};
        double degrees =
            std::atan2(axis.y, axis.x) * kRadToDeg; // clockwise, as the view's y is down
        SDL_RenderCopyExF(sdl_, tex, nullptr, &dst, degrees, nullptr,
                          mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        return;
    }
    tint(tex, Color::white());
    SDL_Color vc = toSdl(color);
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = {{c[i].x, c[i].y}, vc, uv[i]};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl_, tex, vertices, 4, kIndices, 6);
}

SDL_Texture* Renderer::circleTexture() {
    if (circle_) return circle_;
    constexpr int kSide = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    constexpr float r = kSide / 2.0f;
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kSide; ++x) {
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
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

void Renderer::drawParticles(const ParticleEmitter& e) {
    const ParticleSettings& s = e.settings;
    SDL_Texture* tex = nullptr;
    if (s.shape == ParticleShape::Circle) tex = circleTexture();
    if (s.shape == ParticleShape::Sprite) {
        float px = std::max(s.startSize, s.endSize) * pixelsPerUnit_;
        tex = sprites_.texture(s.sprite, px, px);
    }
    if (tex) tint(tex, Color::white());

    vertices_.clear();
    indices_.clear();
    for (const Particle& p : e.particles()) {
        ParticleEmitter::Look look = e.look(p);
        SDL_Color color = toSdl(look.color);
        if (color.a == 0) continue;
        Vec2 c = worldToView(look.centre);
        Vec2 along = Vec2{look.axis.x, -look.axis.y} * (look.halfLength * pixelsPerUnit_);
        Vec2 across = Vec2{look.axis.y, look.axis.x} * (look.halfWidth * pixelsPerUnit_);
        float reach = along.length() + across.length();
        if (c.x + reach < 0 || c.x - reach > box_.w || c.y + reach < 0 || c.y - reach > box_.h)
            continue;
        int base = static_cast<int>(vertices_.size());
        const Vec2 corners[4] = {c - along - across, c + along - across, c + along + across,
                                 c - along + across};
        const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i)
            vertices_.push_back({{corners[i].x, corners[i].y}, color, uv[i]});
        for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    }
    if (vertices_.empty()) return;
    SDL_RenderGeometry(sdl_, tex, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

// ---- UI -----------------------------------------------------------------------------------

void Renderer::drawWidget(Widget& w) {
    if (auto* label = w.as<Label>())
        drawLabel(*label);
    else if (auto* sprite = w.as<UiSprite>())
        drawUiSprite(*sprite);
    else if (auto* panel = w.as<Panel>())
        drawPanel(*panel);
}

void Renderer::drawPanel(const Panel& p) {
    if (!p.showBackground) return;
    Rect r = p.rect();
    Color c = p.color;
    c.a = p.effectiveAlpha();
    Vec2 centre = box_.canvasToView(r.center);
    Vec2 size = r.size * box_.scale();
    if (!p.backgroundSprite.empty()) {
        Vec2 corners[4];
        uiCorners(centre, size, 0, false, false, corners);
        drawQuad(p.backgroundSprite, corners, c);
        return;
    }
    SDL_Color fill = toSdl(c);
    SDL_SetRenderDrawColor(sdl_, fill.r, fill.g, fill.b, fill.a);
    SDL_FRect dst{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    SDL_RenderFillRectF(sdl_, &dst);
}

void Renderer::drawUiSprite(const UiSprite& s) {
    if (s.sprite.empty()) return;
    const GameObject& o = s.gameObject();
    Vec3 scale = o.lossyScale();
    Rect r = s.rect();
    if (r.size.x == 0 || r.size.y == 0) {
        Vec2 n = sprites_.nominalSize(s.sprite);
        r.size = {std::fabs(n.x * scale.x), std::fabs(n.y * scale.y)};
    }
    Color c = s.color;
    c.a = s.effectiveAlpha();
    Vec2 centre = box_.canvasToView(r.center);
    Vec2 size = r.size * box_.scale();
    if (s.fill == SpriteFill::None || s.fillAmount >= 1) {
        Vec2 corners[4];
        uiCorners(centre, size, o.rotation(), s.flipX != (scale.x < 0), s.flipY != (scale.y < 0),
                  corners);
        drawQuad(s.sprite, corners, c);
        return;
    }
    SDL_Texture* tex = sprites_.texture(s.sprite, size.x, size.y);
    float f = clamp01(s.fillAmount);
    if (!tex || f <= 0 || c.a <= 0) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    SDL_FRect dst{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    SDL_Rect src{0, 0, tw, th};
    if (s.fill == SpriteFill::Horizontal) {
        src.w = std::max(1, static_cast<int>(std::lround(tw * f)));
        dst.w *= f;
    } else {
        src.h = std::max(1, static_cast<int>(std::lround(th * f)));
        src.y = th - src.h;
        dst.y += dst.h * (1 - f);
        dst.h *= f;
    }
    tint(tex, c);
    SDL_RenderCopyF(sdl_, tex, &src, &dst);
}

void Renderer::drawLabel(const Label& l) {
    const std::vector<TextRun>& runs = l.runs();
    float alpha = l.effectiveAlpha();
    float pixels = l.fontSize * std::fabs(l.gameObject().lossyScale().y) * box_.scale();
    if (runs.empty() || alpha <= 0 || pixels < 1) return;
    // Whole pixel sizes, drawn unscaled: sharp, and fast in software.
    int px = static_cast<int>(std::lround(pixels));

    struct Piece {
        TextCache::Rendered r;
        std::string_view text;
        Color color;
        float x = 0;
        int line = 0;
    };
    std::vector<Piece> pieces;
    std::vector<float> lineWidths{0};
    for (const TextRun& run : runs) {
        std::string_view rest = run.text;
        while (true) {
            size_t nl = rest.find('\n');
            std::string_view part = rest.substr(0, nl);
            Piece p{text_.get(part, px), part, run.color};
            p.line = static_cast<int>(lineWidths.size()) - 1;
            p.x = lineWidths.back();
            lineWidths.back() += static_cast<float>(p.r.width);
            if (p.r.texture) pieces.push_back(p);
            if (nl == std::string_view::npos) break;
            lineWidths.push_back(0);
            rest.remove_prefix(nl + 1);
        }
    }

    Rect rect = l.rect();
    Vec2 centre = box_.canvasToView(rect.center);
    float halfWidth = rect.size.x * box_.scale() / 2;
    float lineHeight = static_cast<float>(text_.lineHeight(px));
    float top = centre.y - lineHeight * static_cast<float>(lineWidths.size()) / 2;
    auto origin = [&](const Piece& p) {
        float width = lineWidths[static_cast<size_t>(p.line)];
        float left = l.alignment == TextAlign::Left    ? centre.x - halfWidth
                     : l.alignment == TextAlign::Right ? centre.x + halfWidth - width
                                                       : centre.x - width / 2;
        return Vec2{left + p.x, top + lineHeight * static_cast<float>(p.line)};
    };
    auto put = [&](const TextCache::Rendered& r, Vec2 at, Color c) {
        tint(r.texture, c);
        SDL_FRect dst{at.x, at.y, static_cast<float>(r.width), static_cast<float>(r.height)};
        SDL_RenderCopyF(sdl_, r.texture, nullptr, &dst);
    };

    Color effect = l.effectColor;
    effect.a *= alpha;
    if (l.effect == TextEffect::Shadow) {
        float d = std::max(1.0f, std::round(pixels * 0.06f));
        for (const Piece& p : pieces) put(p.r, origin(p) + Vec2{d, d}, effect);
    } else if (l.effect == TextEffect::Outline) {
        int width = std::max(1, static_cast<int>(std::lround(px * 0.07f)));
        auto shift = static_cast<float>(width);
        for (const Piece& p : pieces)
            if (auto o = text_.get(p.text, px, width); o.texture)
                put(o, origin(p) - Vec2{shift, shift}, effect);
    }
    for (const Piece& p : pieces) {
        Color c = p.color;
        c.a = alpha;
        put(p.r, origin(p), c);
    }
}

// ---- Screenshots --------------------------------------------------------------------------

bool saveScreenshot(SDL_Renderer* renderer, const std::string& path, std::string& error) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        error = std::string("no picture to save: ") + SDL_GetError();
        return false;
    }
    // Three bytes a pixel: the screen has no alpha to save, and the PNG encodes faster.
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    bool ok = shot &&
              SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels,
                                   shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) error = SDL_GetError();
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

} // namespace eng
