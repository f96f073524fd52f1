/*
 * Opens the key help with one key, searches its text, and closes it with the other.
 */
#include "platform/ui/markup.h"
#include "platform/ui/widgets.h"
#include "tests/match/match_fixture.h"

#include <gtest/gtest.h>

TEST(KeyHelp, F1AndHToggleTheListOfEveryBoundKey) {
    matchtest::MatchScene s;
    s.startUp();
    EXPECT_EQ(s.find("KeyHelpPanel"), nullptr);
    s.press(eng::Key::F1);
    ASSERT_NE(s.find("KeyHelpPanel"), nullptr);
    // Markup is stripped first, so tags inside the text cannot split the phrases searched for.
    std::string text = eng::stripMarkup(s.find("KeyHelpText")->getComponent<eng::Label>()->text);
    for (const char* key : {"Left", "Right", "Up", "Z", "X", "C", "Esc", "F11"})
        EXPECT_NE(text.find(key), std::string::npos) << key;
    EXPECT_NE(text.find("a jump key or button, or Esc skips it"), std::string::npos)
        << "how to skip a goal replay";
    EXPECT_EQ(text.find("Left / Left"), std::string::npos)
        << "a key bound in two layouts shows once";
    // H closes what F1 opened, so both keys share one toggle.
    s.press(eng::Key::H);
    EXPECT_EQ(s.find("KeyHelpPanel"), nullptr);
}
