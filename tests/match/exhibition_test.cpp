/*
 * Plays whole matches without a screen through playExhibitionMatch and runExhibition, and checks
 * the records and the printed lines. A match is fixed by its seed and options, so several tests
 * replay a seed with one option changed and compare the results. Records are compared through
 * toJson, which makes every printed field part of the comparison. Command-level tests read the
 * exit code and the two output streams instead.
 */
#include "match/exhibition.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

TEST(Exhibition, SeededMatchIsDecidedLeftThroughTheMenuButtonAndReplays) {
    game::ExhibitionOptions options;
    options.seed = 3;
    game::MatchRecord a = game::playExhibitionMatch(3, options);
    EXPECT_TRUE(a.decided);
    EXPECT_TRUE(a.backInMenu);
    EXPECT_EQ(std::max(a.blueScore, a.redScore), 3);
    // Kick-offs are 1 to begin with, goals - 1 after goals, and one for each out, which adds up to
    // goals + outs. A 3-1 match with 2 outs has 1 + 3 + 2 = 6 kick-offs, the same as 4 + 2.
    EXPECT_EQ(a.goals, a.blueScore + a.redScore);
    EXPECT_EQ(a.winner, a.blueScore > a.redScore ? "blue" : "red");
    // The first kick-off, one after every goal but the deciding one, one after every out.
    EXPECT_EQ(a.kickOffs, a.goals + a.outs + a.safetyRestarts);
    EXPECT_EQ(a.safetyRestarts, 0);
    // A power-up may still be lying untaken when the match ends, so the two counts need not be
    // equal.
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
    std::ostringstream out, err;
    EXPECT_EQ(game::runExhibition(options, out, err), 0);
    std::istringstream lines(out.str());
    std::string line;
    int n = 0;
    while (std::getline(lines, line)) {
        ++n;
        EXPECT_EQ(line.front(), '{');
        EXPECT_EQ(line.back(), '}');
        // The first two lines are matches and the third is the summary, which has no seed or arena
        // to check.
        if (n <= 2) {
            EXPECT_NE(line.find("\"seed\":" + std::to_string(10 + n)), std::string::npos) << line;
            EXPECT_NE(line.find("\"mode\":\"cpu\",\"level\":\"normal\""), std::string::npos)
                << line;
            // The arena option counts from 0 but is printed from 1, so 2 comes out as 3. Weather
            // and car numbers are printed unchanged.
            EXPECT_NE(line.find("\"arena\":3,\"weather\":1,\"blueCar\":0,\"redCar\":0"),
                      std::string::npos)
                << line;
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
    // Seed 6 again, so the power-up switch is the one difference between the two runs.
    game::MatchRecord on = game::playExhibitionMatch(6, options);
    EXPECT_TRUE(on.decided);
    EXPECT_GT(on.powerUpsSpawned, 0);
    EXPECT_NE(game::toJson(on).find("\"powerUpsSpawned\":" + std::to_string(on.powerUpsSpawned)),
              std::string::npos);
}

TEST(Exhibition, ACarNumberThisBuildHasNoCarForExitsWith2) {
    game::ExhibitionOptions options;
    // One past the highest car number, 11.
    options.redCar = 12;
    std::ostringstream out, err;
    EXPECT_EQ(game::runExhibition(options, out, err), 2);
    EXPECT_NE(err.str().find("--red-car wants a car number from 0 to 11"), std::string::npos)
        << err.str();
    // The bad option is rejected before any match line is written.
    EXPECT_EQ(out.str(), "");
}

TEST(Exhibition, TheNamedCarModelsAreTheOnesPlayed) {
    // The garage of a first launch owns only model 0; the runner's cars must still be the
    // asked-for ones, in a computer match and in a one-player one.
    struct Case {
        game::ExhibitionMode mode;
        int blue, red;
    };
    for (const Case& c : {Case{game::ExhibitionMode::CpuVsCpu, 5, 3},
                          Case{game::ExhibitionMode::OnePlayer, 7, 11}}) {
        game::ExhibitionOptions options;
        options.mode = c.mode;
        options.blueCar = c.blue;
        options.redCar = c.red;
        const game::MatchRecord r = game::playExhibitionMatch(2, options);
        EXPECT_TRUE(r.decided) << game::toJson(r);
        EXPECT_EQ(r.blueCar, c.blue) << game::toJson(r);
        EXPECT_EQ(r.redCar, c.red) << game::toJson(r);
    }
}

TEST(Exhibition, APersonWhoTouchesNothingLosesToTheComputer) {
    game::ExhibitionOptions options;
    options.mode = game::ExhibitionMode::OnePlayer;
    // Red is the person's side in a one-player match, so an idle Red driver leaves Blue, the
    // computer, to win.
    options.redDriver = game::RedDriver::Idle;
    const game::MatchRecord r = game::playExhibitionMatch(1, options);
    EXPECT_TRUE(r.decided);
    EXPECT_EQ(r.winner, "blue") << game::toJson(r);
    EXPECT_EQ(r.mode, game::ExhibitionMode::OnePlayer);
}

TEST(Exhibition, MirroredMatchesAreWonBySeedNotBySide) {
    game::ExhibitionOptions options;
    std::set<std::string> winners;
    for (std::uint64_t seed = 1; seed <= 8; ++seed)
        winners.insert(game::playExhibitionMatch(seed, options).winner);
    // Both names must turn up among the eight winners. A side that won regardless of the seed
    // would leave a single entry in the set.
    EXPECT_EQ(winners, (std::set<std::string>{"blue", "red"}));
}

TEST(Exhibition, TheSameSeedPlaysTheSameMatchInEveryWeather) {
    game::ExhibitionOptions options;
    auto played = [&options](int weather) {
        options.weather = weather;
        game::MatchRecord r = game::playExhibitionMatch(5, options);
        // The weather is itself part of the JSON, so it is levelled to 0 and any remaining
        // difference comes from the play.
        r.weather = 0;
        return game::toJson(r);
    };
    const std::string dry = played(0);
    EXPECT_EQ(played(1), dry) << "rain";
    EXPECT_EQ(played(4), dry) << "lightning";
}
