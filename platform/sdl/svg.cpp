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

std::string svgAtSize(std::string_view svg, Vec2 nominal, int width, int height, int top,
                      int rows) {
    auto span = svgOpeningTag(svg);
    if (!span) return std::string(svg);
    if (rows < 0) rows = height - top;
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
    // The band of rows, as a part of the picture's own view box.
    const float perRow = box[3] / static_cast<float>(height);
    out += " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(rows) +
           "\" viewBox=\"" + std::to_string(box[0]) + " " +
           std::to_string(box[1] + perRow * static_cast<float>(top)) + " " +
           std::to_string(box[2]) + " " + std::to_string(perRow * static_cast<float>(rows)) +
           "\" preserveAspectRatio=\"none\"";
    out += svg.substr(span->end);
    return out;
}

} // namespace eng
