#pragma once
// Colour mark-up in label text: "[rrggbb]red[-]" and "<color=#rrggbb>red</color>". A closing
// tag returns to the colour before the matching opening one; an opening tag never closed
// colours the rest of the text. Anything that is not a well-formed tag (bad hex digits, a
// missing ']' or '>', a closing tag with nothing open) stays in the text as it is written.

#include "platform/core/math.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun&) const = default;
};

/// Splits the text into runs of one colour each (never empty, neighbours differ in colour).
/// Untagged text takes the base colour; tagged text its tag's colour with the base alpha.
void parseMarkup(std::string_view text, Color base, std::vector<TextRun>& out);
std::vector<TextRun> parseMarkup(std::string_view text, Color base = Color::white());

/// The text as it reads on screen, without its tags.
std::string stripMarkup(std::string_view text);

/// The text cut to at most that many characters (UTF-8 code points), the last of them "..."
/// when it was cut; a character is never split.
std::string cutText(std::string_view text, size_t maxChars);

} // namespace eng
