#include "match/exhibition.h"

#include <gtest/gtest.h>

#include <sstream>

TEST(Exhibition, SeededMatchIsDecidedLeftThroughTheMenuButtonAndReplays) {
    game::ExhibitionOptions options;
    options.seed = 3;
    game::MatchRecord a = game::playExhibitionMatch(3, options);
    EXPECT_TRUE(a.decided);
    EXPECT_TRUE(a.backInMenu);
    EXPECT_EQ(std::max(a.blueScore, a.redScore), 3);
    EXPECT_EQ(a.goals, a.blueScore + a.redScore);
    EXPECT_EQ(a.winner, a.blueScore > a.redScore ? "blue" : "red");
    // The first kick-off, one after every goal but the deciding one, one after every out.
    EXPECT_EQ(a.kickOffs, a.goals + a.outs + a.safetyRestarts);
    EXPECT_EQ(a.safetyRestarts, 0);
    EXPECT_GE(a.powerUpsSpawned, a.powerUpsTaken);
    game::MatchRecord b = game::playExhibitionMatch(3, options);
    EXPECT_EQ(game::toJson(a), game::toJson(b)) << "the same seed plays the same match";
}

TEST(Exhibition, PrintsOneLinePerMatchAndASummary) {
    game::ExhibitionOptions options;
    options.matches = 2;
    options.seed = 11;
    options.arena = 2;
    options.weather = 1;
    std::ostringstream out;
    EXPECT_EQ(game::runExhibition(options, out), 0);
    std::istringstream lines(out.str());
    std::string line;
    int n = 0;
    while (std::getline(lines, line)) {
        ++n;
        EXPECT_EQ(line.front(), '{');
        EXPECT_EQ(line.back(), '}');
        if (n <= 2) {
            EXPECT_NE(line.find("\"seed\":" + std::to_string(10 + n)), std::string::npos) << line;
            EXPECT_NE(line.find("\"arena\":2,\"weather\":1"), std::string::npos) << line;
        }
    }
    EXPECT_EQ(n, 3);
    EXPECT_NE(out.str().find("\"summary\":true,\"matches\":2,\"decided\":2"), std::string::npos);
}

TEST(Exhibition, PowerUpsOffSpawnNoPickUpsAndOnTheyAreCounted) {
    game::ExhibitionOptions options;
    options.powerUps = false;
    game::MatchRecord off = game::playExhibitionMatch(6, options);
    EXPECT_TRUE(off.decided);
    EXPECT_EQ(off.powerUpsSpawned, 0);
    options.powerUps = true;
    game::MatchRecord on = game::playExhibitionMatch(6, options);
    EXPECT_TRUE(on.decided);
    EXPECT_GT(on.powerUpsSpawned, 0);
    EXPECT_NE(game::toJson(on).find("\"powerUpsSpawned\":" + std::to_string(on.powerUpsSpawned)),
              std::string::npos);
}
