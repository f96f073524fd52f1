/*
 * Checks that a label can show tags literally and that text is shortened by whole characters.
 */
#include "platform/ui/markup.h"
#include "platform/ui/widgets.h"

#include <gtest/gtest.h>

// A label of text a player set shows its tags as written, in the label's own colour.
TEST(UserText, ALabelWithoutMarkupShowsTagsAsWritten) {
    eng::Label label;
    label.color = eng::Color::hex(0x20c040);
    label.text = "[ff0000]Bob[-] <color=#0000ff>x</color>";
    // Proves the string does contain working tags, so the single run below comes from the flag.
    ASSERT_GT(label.runs().size(), 1u);
    label.markup = false;
    ASSERT_EQ(label.runs().size(), 1u);
    EXPECT_EQ(label.runs()[0].text, label.text);
    EXPECT_EQ(label.runs()[0].color, eng::Color::hex(0x20c040));
    EXPECT_EQ(label.plainText(), label.text);
}

// The limit counts characters, not bytes, and includes the dots: 8 leaves five letters and three
// dots. A limit below three leaves dots alone.
TEST(UserText, CutToFitNeverSplitsACharacter) {
    struct Case {
        const char* text;
        size_t max;
        const char* cut;
    } cases[] = {
        {"Deniz", 8, "Deniz"},
        {"Deniz", 5, "Deniz"},
        {"Abcdefghij", 8, "Abcde..."},
        {"ÇağrıÖzgür", 6, "Çağ..."},
        {"漢字漢字漢字", 5, "漢字..."},
        {"abcdef", 2, ".."},
        {"", 3, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::cutText(c.text, c.max), c.cut) << c.text;
}
