#include "app/soak.h"

#include <gtest/gtest.h>

#include <sstream>

// Ten game minutes of random input go through the menu, the garage and the match settings,
// matches and their screens with every check holding, and the summary says what was played.
TEST(Soak, RandomInputMeetsNoFault) {
    app::SoakReport r = app::runSoak({10, 5});
    EXPECT_EQ(r.fault, "") << "frame " << r.faultFrame;
    EXPECT_NEAR(r.gameMinutes, 10, 0.1);
    EXPECT_GT(r.presses, 100);
    EXPECT_GT(r.taps, 10);
    EXPECT_GT(r.matchesStarted, 0);
    EXPECT_GT(r.backProbes, 0);
    EXPECT_TRUE(r.screens.contains("MainMenuButtonsPanel"));
    EXPECT_TRUE(r.screens.contains("blueCustPanel"));
    EXPECT_TRUE(r.screens.contains("MatchSettingsPanel"));
    EXPECT_GE(r.screens.size(), 4u) << "the menu, a match's controls and more";
}

// The same seed plays the same run; the summary line is JSON with the reproducing seed.
TEST(Soak, SameSeedSameRunAndSummary) {
    std::ostringstream a, b;
    EXPECT_EQ(app::runSoak({0.5, 11}, a), 0);
    EXPECT_EQ(app::runSoak({0.5, 11}, b), 0);
    EXPECT_EQ(a.str(), b.str());
    EXPECT_NE(a.str().find("\"seed\":11,"), std::string::npos);
    EXPECT_NE(a.str().find("\"faults\":[]}"), std::string::npos);
}
