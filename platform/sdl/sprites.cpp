#include "platform/sdl/sprites.h"

#include "platform/core/log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {

namespace {

bool isSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

/// Where the attributes of the opening <svg> tag lie: from after "<svg" to its '>'.
struct TagSpan {
    size_t begin, end;
};

std::optional<TagSpan> svgOpeningTag(std::string_view svg) {
    size_t at = 0;
    while ((at = svg.find("<svg", at)) != std::string_view::npos) {
        size_t after = at + 4;
        if (after < svg.size() && (isSpace(svg[after]) || svg[after] == '>')) break;
        at = after;
    }
    if (at == std::string_view::npos) return std::nullopt;
    size_t end = svg.find('>', at);
    if (end == std::string_view::npos) return std::nullopt;
    if (end > at + 4 && svg[end - 1] == '/') --end;
    return TagSpan{at + 4, end};
}

struct Attribute {
    std::string_view name, value;
    char quote;
};

/// The tag's attributes, up to the first one that is not well formed.
std::vector<Attribute> attributes(std::string_view tag) {
    std::vector<Attribute> out;
    size_t i = 0;
    auto skipSpace = [&] {
        while (i < tag.size() && isSpace(tag[i])) ++i;
    };
    while (true) {
        skipSpace();
        size_t nameStart = i;
        while (i < tag.size() && tag[i] != '=' && !isSpace(tag[i])) ++i;
        std::string_view name = tag.substr(nameStart, i - nameStart);
        skipSpace();
        if (name.empty() || i >= tag.size() || tag[i] != '=') return out;
        ++i;
        skipSpace();
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return out;
        char quote = tag[i++];
        size_t end = tag.find(quote, i);
        if (end == std::string_view::npos) return out;
        out.push_back({name, tag.substr(i, end - i), quote});
        i = end + 1;
    }
}

std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
    for (const Attribute& a : attributes(tag))
        if (a.name == name) return a.value;
    return std::nullopt;
}

/// Reads a number from the front of s; advances s past it.
std::optional<float> number(std::string_view& s) {
    while (!s.empty() && (isSpace(s.front()) || s.front() == ',')) s.remove_prefix(1);
    float v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc()) return std::nullopt;
    s.remove_prefix(static_cast<size_t>(ptr - s.data()));
    return v;
}

/// A length in user units: a plain number or one in px; other units are not sizes we trust.
std::optional<float> pixels(std::optional<std::string_view> value) {
    if (!value) return std::nullopt;
    std::string_view s = *value;
    auto v = number(s);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    if (!v || *v <= 0 || !(s.empty() || s == "px")) return std::nullopt;
    return v;
}

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Bounds of what a sprite file may be: the game's largest art is about 140 kB with 13,000
// numbers in it. A file past them (a pipe, a device, a huge drawing) would hang or exhaust the
// game before the first frame, so it is refused.
constexpr std::uintmax_t kMaxSpriteBytes = 4 << 20;
constexpr size_t kMaxSvgNumbers = 200000;

/// The numbers (coordinates and the like) an SVG text holds, counted up to the bound.
size_t svgNumbers(std::string_view svg) {
    size_t n = 0;
    bool inNumber = false;
    for (char c : svg) {
        bool digit = c >= '0' && c <= '9';
        if (digit && !inNumber && ++n > kMaxSvgNumbers) break;
        inNumber = digit || (inNumber && c == '.');
    }
    return n;
}

/// The text of a sprite file, or why it is not read: it must be a regular file (a link to one
/// is fine) of a bounded size, and a drawing of bounded complexity.
std::optional<std::string> readSpriteFile(const std::string& path, std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    auto status = fs::status(path, ec);
    if (!fs::exists(status)) {
        why = "no file " + path;
        return std::nullopt;
    }
    if (!fs::is_regular_file(status)) {
        why = path + " is not a regular file";
        return std::nullopt;
    }
    if (fs::file_size(path, ec) > kMaxSpriteBytes) {
        why = path + " is larger than " + std::to_string(kMaxSpriteBytes >> 20) + " MB";
        return std::nullopt;
    }
    auto text = readFile(path);
    if (!text) why = "cannot read " + path;
    if (text && svgNumbers(*text) > kMaxSvgNumbers) {
        why = path + " is too complex a drawing (more than " + std::to_string(kMaxSvgNumbers) +
              " numbers)";
        return std::nullopt;
    }
    return text;
}

} // namespace

std::optional<Vec2> svgSize(std::string_view svg) {
    auto span = svgOpeningTag(svg);
    if (!span) return std::nullopt;
    std::string_view tag = svg.substr(span->begin, span->end - span->begin);
    auto w = pixels(attribute(tag, "width")), h = pixels(attribute(tag, "height"));
    if (w && h) return Vec2{*w, *h};
    auto box = attribute(tag, "viewBox");
    if (!box) return std::nullopt;
    std::string_view s = *box;
    auto x = number(s), y = number(s), bw = number(s), bh = number(s);
    if (!x || !y || !bw || !bh || *bw <= 0 || *bh <= 0) return std::nullopt;
    return Vec2{*bw, *bh};
}

std::string svgAtSize(std::string_view svg, Vec2 nominal, int width, int height) {
    auto span = svgOpeningTag(svg);
    if (!span) return std::string(svg);
    std::string_view tag = svg.substr(span->begin, span->end - span->begin);
    std::string out(svg.substr(0, span->begin));
    std::string viewBox = "0 0 " + std::to_string(nominal.x) + " " + std::to_string(nominal.y);
    for (const Attribute& a : attributes(tag)) {
        if (a.name == "viewBox") viewBox = std::string(a.value);
        if (a.name == "width" || a.name == "height" || a.name == "viewBox" ||
            a.name == "preserveAspectRatio")
            continue;
        out += " " + std::string(a.name) + "=" + a.quote + std::string(a.value) + a.quote;
    }
    out += " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" viewBox=\"" + viewBox + "\" preserveAspectRatio=\"none\"";
    out += svg.substr(span->end);
    return out;
}

std::string findAssetsDir(const std::string& given, const char* argv0) {
    namespace fs = std::filesystem;
    if (!given.empty()) return given;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    fs::path dir = exe.parent_path();
    for (int up = 0; up < 3 && !dir.empty(); ++up, dir = dir.parent_path())
        if (fs::is_directory(dir / "assets" / "sprites", ec)) return (dir / "assets").string();
    return std::string(AXLE_SOURCE_DIR) + "/assets";
}

SpriteCache::SpriteCache(SDL_Renderer* renderer, Log& log, std::string assetsDir)
    : renderer_(renderer), log_(log), dir_(std::move(assetsDir)) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    bool software =
        (info.flags & SDL_RENDERER_SOFTWARE) || std::string_view(info.name) == "software";
    scaleMode_ = software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

SpriteCache::~SpriteCache() {
    for (auto& [name, e] : entries_)
        for (Raster& r : e.rasters) SDL_DestroyTexture(r.texture);
    if (placeholder_) SDL_DestroyTexture(placeholder_);
}

SpriteCache::Entry& SpriteCache::entry(const std::string& name) {
    auto it = entries_.find(name);
    if (it != entries_.end()) return it->second;
    Entry& e = entries_[name];
    load(name, e);
    return e;
}

void SpriteCache::load(const std::string& name, Entry& e) {
    std::string path = dir_ + "/sprites/" + name + ".svg";
    std::string why;
    auto text = readSpriteFile(path, why);
    if (!text) return markBroken(name, e, why);
    auto size = svgSize(*text);
    if (!size) return markBroken(name, e, path + " is not an SVG image with a size");
    e.svg = std::move(*text);
    e.size = *size;
}

void SpriteCache::markBroken(const std::string& name, Entry& e, const std::string& why) {
    e.broken = true;
    e.svg.clear();
    std::string line = "sprite '" + name + "' cannot be drawn (" + why + "); showing a placeholder";
    log_.line(line);
    // Once per sprite, where the player sees it even without the debug log.
    if (!log_.echo) std::fprintf(stderr, "axleball: %s\n", line.c_str());
}

Vec2 SpriteCache::nominalSize(const std::string& name) {
    return entry(name).size;
}

bool SpriteCache::isPlaceholder(const std::string& name) {
    return entry(name).broken;
}

int SpriteCache::exact(float pixels) {
    return static_cast<int>(std::lround(std::clamp(pixels, 1.0f, static_cast<float>(kMaxSide))));
}

int SpriteCache::bucket(float pixels) {
    float p = std::clamp(pixels, 1.0f, static_cast<float>(kMaxSide));
    float stepped = std::exp2(std::ceil(std::log2(p) * 8 - 1e-4f) / 8);
    return std::min(kMaxSide, static_cast<int>(std::ceil(stepped - 1e-3f)));
}

SpriteCache::Raster* SpriteCache::find(Entry& e, int w, int h) {
    for (Raster& r : e.rasters)
        if (r.w == w && r.h == h) {
            r.lastUsed = frame_;
            return &r;
        }
    return nullptr;
}

bool SpriteCache::settled(Entry& e, int w, int h) {
    std::erase_if(e.asked, [this](const Asked& a) { return a.frame + 1 < frame_; });
    for (Asked& a : e.asked)
        if (a.w == w && a.h == h) {
            bool lastFrameToo = a.frame + 1 == frame_;
            a.frame = frame_;
            return lastFrameToo;
        }
    e.asked.push_back({w, h, frame_});
    return false;
}

SDL_Texture* SpriteCache::texture(const std::string& name, float w, float h) {
    Entry& e = entry(name);
    if (e.broken) return placeholder();
    int ew = exact(w), eh = exact(h);
    if (Raster* r = find(e, ew, eh)) return r->texture;
    if (settled(e, ew, eh)) return rasterise(name, e, ew, eh);
    int bw = bucket(w), bh = bucket(h);
    if (Raster* r = find(e, bw, bh)) return r->texture;
    return rasterise(name, e, bw, bh);
}

SDL_Texture* SpriteCache::rasterise(const std::string& name, Entry& e, int w, int h) {
    std::string sized = svgAtSize(e.svg, e.size, w, h);
    SDL_RWops* src = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
    SDL_Surface* surface = src ? IMG_LoadSizedSVG_RW(src, w, h) : nullptr;
    if (src) SDL_RWclose(src);
    SDL_Texture* tex = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (!tex) {
        if (!e.rasters.empty()) return e.rasters.front().texture; // draw a size we have
        markBroken(name, e, std::string("SDL_image: ") + SDL_GetError());
        return placeholder();
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, scaleMode_);
    if (e.rasters.size() >= kKeepRasters)
        std::erase_if(e.rasters, [this](const Raster& r) {
            bool stale = r.lastUsed + kStaleFrames < frame_;
            if (stale) SDL_DestroyTexture(r.texture);
            return stale;
        });
    e.rasters.push_back({w, h, tex, frame_});
    return tex;
}

SDL_Texture* SpriteCache::placeholder() {
    if (placeholder_) return placeholder_;
    constexpr int kSide = 8;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255);
    Uint32 black = SDL_MapRGBA(s->format, 0, 0, 0, 255);
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kSide; ++x) row[x] = ((x / 2 + y / 2) % 2) ? black : magenta;
    }
    placeholder_ = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (placeholder_) SDL_SetTextureScaleMode(placeholder_, SDL_ScaleModeNearest);
    return placeholder_;
}

} // namespace eng
