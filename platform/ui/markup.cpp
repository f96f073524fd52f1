#include "platform/ui/markup.h"

#include <algorithm>
#include <optional>

namespace eng {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<unsigned> parseHex6(std::string_view s) {
    if (s.size() != 6) return std::nullopt;
    unsigned v = 0;
    for (char c : s) {
        int d = hexDigit(c);
        if (d < 0) return std::nullopt;
        v = v * 16 + static_cast<unsigned>(d);
    }
    return v;
}

struct Tag {
    enum Kind { Open, Close } kind;
    unsigned rgb = 0;
    size_t length = 0;
};

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

/// The tag at the start of s, if s starts with a well-formed one.
std::optional<Tag> tagAt(std::string_view s) {
    if (startsWith(s, "[-]")) return Tag{Tag::Close, 0, 3};
    if (startsWith(s, "</color>")) return Tag{Tag::Close, 0, 8};
    if (s.size() >= 8 && s[0] == '[' && s[7] == ']')
        if (auto rgb = parseHex6(s.substr(1, 6))) return Tag{Tag::Open, *rgb, 8};
    constexpr std::string_view kColor = "<color=#";
    if (startsWith(s, kColor) && s.size() >= kColor.size() + 7 && s[kColor.size() + 6] == '>')
        if (auto rgb = parseHex6(s.substr(kColor.size(), 6)))
            return Tag{Tag::Open, *rgb, kColor.size() + 7};
    return std::nullopt;
}

/// Adds text to the runs, of which the first `used` are this parse's: a run kept from an earlier
/// parse is written over, so that a label whose text keeps changing reuses its strings' room.
void append(std::vector<TextRun>& out, size_t& used, std::string_view text, Color color) {
    if (text.empty()) return;
    if (used > 0 && out[used - 1].color == color) {
        out[used - 1].text.append(text);
    } else if (used < out.size()) {
        out[used].text.assign(text);
        out[used++].color = color;
    } else {
        out.push_back({std::string(text), color});
        ++used;
    }
}

} // namespace

void parseMarkup(std::string_view text, Color base, std::vector<TextRun>& out) {
    size_t used = 0;
    // The colours open, kept from parse to parse on each thread.
    thread_local std::vector<Color> stack;
    stack.assign(1, base);
    size_t runStart = 0;
    for (size_t i = 0; i < text.size();) {
        std::optional<Tag> tag;
        if (text[i] == '[' || text[i] == '<') tag = tagAt(text.substr(i));
        // A closing tag with nothing open is plain text.
        if (!tag || (tag->kind == Tag::Close && stack.size() == 1)) {
            ++i;
            continue;
        }
        append(out, used, text.substr(runStart, i - runStart), stack.back());
        if (tag->kind == Tag::Open)
            stack.push_back(Color::hex(tag->rgb, base.a));
        else
            stack.pop_back();
        i += tag->length;
        runStart = i;
    }
    append(out, used, text.substr(runStart), stack.back());
    out.resize(used);
}

std::vector<TextRun> parseMarkup(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    parseMarkup(text, base, runs);
    return runs;
}

std::string stripMarkup(std::string_view text) {
    std::string plain;
    for (auto& run : parseMarkup(text)) plain += run.text;
    return plain;
}

std::string cutText(std::string_view text, size_t maxChars) {
    auto starts = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
    size_t chars = 0;
    for (char c : text) chars += starts(c);
    if (chars <= maxChars) return std::string(text);
    const size_t keep = maxChars > 3 ? maxChars - 3 : 0;
    size_t end = 0, seen = 0;
    for (; end < text.size(); ++end)
        if (starts(text[end]) && seen++ == keep) break;
    return std::string(text.substr(0, end)) + std::string(std::min<size_t>(maxChars, 3), '.');
}

} // namespace eng
