#include "platform/sdl/svg.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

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

namespace {

struct Area {
    float x0, y0, x1, y1;
};

/// The bounds of a plain <circle> or <rect> (no transform, style or stroke), or nothing.
std::optional<Area> plainShapeBounds(std::string_view name, std::string_view tag) {
    float cx = 0, cy = 0, r = 0, x = 0, y = 0, w = 0, h = 0;
    for (const Attribute& a : attributes(tag)) {
        if (a.name == "transform" || a.name == "style" || a.name == "stroke" ||
            a.name == "stroke-width" || a.name == "filter")
            return std::nullopt;
        std::string_view v = a.value;
        auto n = number(v);
        if (!n) continue;
        if (a.name == "cx") cx = *n;
        if (a.name == "cy") cy = *n;
        if (a.name == "r") r = *n;
        if (a.name == "x") x = *n;
        if (a.name == "y") y = *n;
        if (a.name == "width") w = *n;
        if (a.name == "height") h = *n;
    }
    if (name == "circle") return Area{cx - r, cy - r, cx + r, cy + r};
    if (name == "rect") return Area{x, y, x + w, y + h};
    return std::nullopt;
}

/// The document's content with the plain circles and rectangles at its top level that lie
/// wholly outside the area left out: drawing a part of a big picture then costs about that
/// part's share of its shapes. Anything else is kept as it is.
void keepShapesIn(std::string_view body, Area area, std::string& out) {
    int depth = 0;
    size_t copied = 0;
    for (size_t at = body.find('<'); at != std::string_view::npos; at = body.find('<', at + 1)) {
        if (at + 1 >= body.size()) break;
        const char next = body[at + 1];
        if (next == '/') {
            --depth;
            continue;
        }
        if (next == '!' || next == '?') continue;
        size_t end = body.find('>', at);
        if (end == std::string_view::npos) break;
        const bool closed = body[end - 1] == '/';
        size_t nameEnd = at + 1;
        while (nameEnd < end && !isSpace(body[nameEnd]) && body[nameEnd] != '/') ++nameEnd;
        std::string_view name = body.substr(at + 1, nameEnd - at - 1);
        if (depth == 0 && closed && (name == "circle" || name == "rect")) {
            auto b = plainShapeBounds(name, body.substr(nameEnd, end - 1 - nameEnd));
            if (b && (b->x1 < area.x0 || b->x0 > area.x1 || b->y1 < area.y0 || b->y0 > area.y1)) {
                out.append(body.substr(copied, at - copied));
                copied = end + 1;
            }
        }
        if (!closed) ++depth;
        at = end;
    }
    out.append(body.substr(copied));
}

} // namespace

std::string svgAtSize(std::string_view svg, Vec2 nominal, int width, int height,
                      const SDL_Rect* part) {
    auto span = svgOpeningTag(svg);
    if (!span) return std::string(svg);
    const SDL_Rect whole{0, 0, width, height};
    const SDL_Rect& p = part ? *part : whole;
    std::string_view tag = svg.substr(span->begin, span->end - span->begin);
    float box[4] = {0, 0, nominal.x, nominal.y};
    std::string out(svg.substr(0, span->begin));
    for (const Attribute& a : attributes(tag)) {
        if (a.name == "viewBox") {
            std::string_view v = a.value;
            float read[4];
            bool ok = true;
            for (float& f : read)
                if (auto n = number(v))
                    f = *n;
                else
                    ok = false;
            if (ok) std::copy(read, read + 4, box);
        }
        if (a.name == "width" || a.name == "height" || a.name == "viewBox" ||
            a.name == "preserveAspectRatio")
            continue;
        out += " " + std::string(a.name) + "=" + a.quote + std::string(a.value) + a.quote;
    }
    // The part, as a rectangle of the picture's own view box.
    const float perX = box[2] / static_cast<float>(width),
                perY = box[3] / static_cast<float>(height);
    const Area area{box[0] + perX * static_cast<float>(p.x),
                    box[1] + perY * static_cast<float>(p.y),
                    box[0] + perX * static_cast<float>(p.x + p.w),
                    box[1] + perY * static_cast<float>(p.y + p.h)};
    out += " width=\"" + std::to_string(p.w) + "\" height=\"" + std::to_string(p.h) +
           "\" viewBox=\"" + std::to_string(area.x0) + " " + std::to_string(area.y0) + " " +
           std::to_string(area.x1 - area.x0) + " " + std::to_string(area.y1 - area.y0) +
           "\" preserveAspectRatio=\"none\"";
    std::string_view body = svg.substr(span->end);
    if (!part) {
        out += body;
        return out;
    }
    // Shapes a pixel or so beyond the part still touch it through their soft edges.
    const float marginX = 2 * perX, marginY = 2 * perY;
    keepShapesIn(body, {area.x0 - marginX, area.y0 - marginY, area.x1 + marginX, area.y1 + marginY},
                 out);
    return out;
}

} // namespace eng
