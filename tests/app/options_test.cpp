/*
 * Checks how a command line becomes the game's options, what is said when it cannot, and what the
 * help prints. Two tables drive parseOptions: accepted lines carry a function that inspects the
 * resulting Options, refused lines carry a piece of the message they must produce. Parsing and
 * looking at the disk are separate steps: parseOptions accepts a folder that does not exist, and
 * checkPaths, called afterwards with the parsed options, reports it. The tests share no state, and
 * the one that writes to disk builds its own folder tree and removes it at the end.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <functional>

namespace {

using Args = std::vector<std::string_view>;

// One accepted command line and what must hold afterwards. A row looks only at the fields its
// options touch, so a default is pinned only where a row names it.
struct Good {
    Args args;
    // Returns nothing, which is what lets a row use ASSERT macros: a failing ASSERT leaves this
    // function alone, and the loop goes on to the next row.
    std::function<void(const app::Options&)> check;
};

TEST(Options, GoodCommandLinesSetWhatTheySay) {
    // The arguments are views of string literals, which live as long as the program, so the rows
    // can be copied freely. Options that take a value appear both as two arguments and joined by
    // an equals sign, since the parser has to accept either form.
    const Good cases[] = {
        {{},
         [](const app::Options& o) {
             // The empty command line pins the defaults. The frame count of -1 can only mean that
             // no limit was given, because --frames refuses anything below 1.
             EXPECT_FALSE(o.run.headless);
             EXPECT_FALSE(o.run.fullscreen);
             EXPECT_EQ(o.run.width, 1280);
             EXPECT_EQ(o.run.height, 720);
             EXPECT_FALSE(o.seedGiven);
             EXPECT_TRUE(o.run.screenshots.empty());
             EXPECT_EQ(o.run.frames, -1);
             EXPECT_EQ(o.run.ads, eng::AdsMode::Ready);
             EXPECT_FALSE(o.adsGiven);
         }},
        {{"--help"}, [](const app::Options& o) { EXPECT_TRUE(o.help); }},
        {{}, [](const app::Options& o) { EXPECT_EQ(o.platform, eng::Platform::Android); }},
        {{"--platform", "editor"},
         [](const app::Options& o) { EXPECT_EQ(o.platform, eng::Platform::Editor); }},
        {{"--platform=other"},
         [](const app::Options& o) { EXPECT_EQ(o.platform, eng::Platform::Desktop); }},
        {{"--platform", "phone"},
         [](const app::Options& o) { EXPECT_EQ(o.platform, eng::Platform::Android); }},
        {{"-h"}, [](const app::Options& o) { EXPECT_TRUE(o.help); }},
        {{"--version"}, [](const app::Options& o) { EXPECT_TRUE(o.version); }},
        {{"--fullscreen"}, [](const app::Options& o) { EXPECT_TRUE(o.run.fullscreen); }},
        {{"--windowed"}, [](const app::Options& o) { EXPECT_FALSE(o.run.fullscreen); }},
        {{"--size", "800x600"},
         [](const app::Options& o) {
             // Width comes before the x and height after it. The next row writes a capital X, so
             // the separator is accepted in either case.
             EXPECT_EQ(o.run.width, 800);
             EXPECT_EQ(o.run.height, 600);
         }},
        {{"--size=1920X1080"}, [](const app::Options& o) { EXPECT_EQ(o.run.height, 1080); }},
        {{"--headless", "--frames", "600"},
         [](const app::Options& o) {
             EXPECT_TRUE(o.run.headless);
             EXPECT_EQ(o.run.frames, 600);
         }},
        {{"--seed", "18446744073709551615"},
         [](const app::Options& o) {
             // The seed is the largest unsigned 64-bit number, 2^64 - 1, so a parser going through
             // a signed or floating type would lose it. One digit pattern further,
             // 99999999999999999999 no longer fits and is refused in the table of bad lines. The
             // flag is needed because every value, 0 included, is a valid seed.
             EXPECT_TRUE(o.seedGiven);
             EXPECT_EQ(o.run.seed, 18446744073709551615ull);
         }},
        {{"--seed=0"}, [](const app::Options& o) { EXPECT_EQ(o.run.seed, 0u); }},
        {{"--prefs", "/tmp/p.sqlite3"},
         [](const app::Options& o) { EXPECT_EQ(o.run.prefsPath, "/tmp/p.sqlite3"); }},
        {{"--mute", "--log", "--keep-running", "--render-all-frames"},
         [](const app::Options& o) {
             EXPECT_TRUE(o.run.mute);
             EXPECT_TRUE(o.run.log);
             EXPECT_TRUE(o.run.keepRunning);
             EXPECT_TRUE(o.run.renderAllFrames);
         }},
        {{"--screenshot", "a.png", "--at", "2.5", "--screenshot", "b.PNG", "--at=0"},
         [](const app::Options& o) {
             // Stops this row before the indexing below when the list is too short. Each --at
             // gives its time to the screenshot before it: a.png gets 2.5 and b.PNG gets 0, which
             // shows that 0 is a valid time and that the ending may be in capitals.
             ASSERT_EQ(o.run.screenshots.size(), 2u);
             EXPECT_EQ(o.run.screenshots[0].file, "a.png");
             EXPECT_DOUBLE_EQ(o.run.screenshots[0].at, 2.5);
             EXPECT_EQ(o.run.screenshots[1].file, "b.PNG");
             EXPECT_DOUBLE_EQ(o.run.screenshots[1].at, 0);
         }},
        {{"--screenshot", "a.png", "--headless", "--at", "1"},
         [](const app::Options& o) {
             // Another option may stand between a screenshot and its time, so the parser has to
             // remember the screenshot still waiting for one.
             ASSERT_EQ(o.run.screenshots.size(), 1u);
             EXPECT_DOUBLE_EQ(o.run.screenshots[0].at, 1);
         }},
        {{"--ads", "skip"},
         [](const app::Options& o) {
             // The mode alone cannot tell a choice from the default, since Ready is also what an
             // empty line gives; adsGiven keeps the two apart.
             EXPECT_EQ(o.run.ads, eng::AdsMode::Skip);
             EXPECT_TRUE(o.adsGiven);
         }},
        {{"--ads=none"}, [](const app::Options& o) { EXPECT_EQ(o.run.ads, eng::AdsMode::None); }},
        {{"--assets", "/opt/axle/assets"},
         [](const app::Options& o) { EXPECT_EQ(o.run.assetsDir, "/opt/axle/assets"); }},
        {{"--sandbox", "fighters", "--headless", "--frames", "600"},
         [](const app::Options& o) {
             EXPECT_EQ(o.sandbox, "fighters");
             EXPECT_TRUE(o.run.headless);
         }},
        {{}, [](const app::Options& o) { EXPECT_EQ(o.sandbox, ""); }},
        {{}, [](const app::Options& o) { EXPECT_FALSE(o.powerUps); }},
        {{"--powerups", "off"}, [](const app::Options& o) { EXPECT_EQ(o.powerUps, false); }},
        {{"--powerups=on"}, [](const app::Options& o) { EXPECT_EQ(o.powerUps, true); }},
        {{"--soak", "2.5", "--seed", "7"},
         [](const app::Options& o) {
             EXPECT_DOUBLE_EQ(o.soakMinutes, 2.5);
             // Nothing on this line asks for headless: --soak switches it on by itself, as
             // --exhibition does below.
             EXPECT_TRUE(o.run.headless);
         }},
        {{"--exhibition", "5"},
         [](const app::Options& o) {
             EXPECT_EQ(o.exhibition, 5);
             EXPECT_TRUE(o.run.headless);
             EXPECT_EQ(o.matchup.mode, game::ExhibitionMode::CpuVsCpu);
             EXPECT_EQ(o.matchup.level, game::CpuLevel::Normal);
             // No car was named. Car numbers start at 0, so -1 is free to mean this, and
             // --blue-car refuses -1 when it is typed.
             EXPECT_EQ(o.matchup.blueCar, -1);
             EXPECT_EQ(o.matchup.redDriver, game::RedDriver::Cpu);
         }},
        {{"--exhibition", "2", "--mode", "1p", "--level=hard", "--blue-car", "3", "--red-car", "0"},
         [](const app::Options& o) {
             EXPECT_EQ(o.matchup.mode, game::ExhibitionMode::OnePlayer);
             EXPECT_EQ(o.matchup.level, game::CpuLevel::Hard);
             EXPECT_EQ(o.matchup.blueCar, 3);
             EXPECT_EQ(o.matchup.redCar, 0);
             // Red's driver follows from the mode when --red-driver is absent: Cpu when the
             // computer plays both sides, as in the row above, but Idle with --mode 1p.
             EXPECT_EQ(o.matchup.redDriver, game::RedDriver::Idle) << "a person who does nothing";
         }},
        {{"--red-driver", "chaser", "--mode", "1p", "--exhibition", "1", "--level", "easy"},
         [](const app::Options& o) {
             // Here --red-driver comes before the --mode 1p it depends on, and both come before
             // --exhibition. Rules about combinations can therefore be judged only once the whole
             // line has been read.
             EXPECT_EQ(o.matchup.redDriver, game::RedDriver::Chaser);
             EXPECT_EQ(o.matchup.level, game::CpuLevel::Easy);
         }},
    };
    for (const Good& c : cases) {
        std::string line;
        // Joins the arguments for the trace, so that a failure inside a shared lambda still shows
        // which command line it came from.
        for (auto a : c.args) line += std::string(a) + " ";
        SCOPED_TRACE(line);
        app::ParseResult r = app::parseOptions(c.args);
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.exitCode(), 0);
        c.check(r.options);
    }
}

// One refused command line and a piece of the message it must give.
struct Bad {
    Args args;
    // Searched for anywhere in the error, so a row can quote just the part that matters, such as
    // "needs --at SECONDS", and leave the rest of the wording free.
    std::string_view says;
};

TEST(Options, BadCommandLinesSayWhatIsWrongAndExitWithCode2) {
    // A value starting with a dash is still taken as the value: "--seed -1" is told that it wants
    // a whole number, not that the value is absent. The words nan and inf have rows of their own
    // because common number parsers accept them, and nan slips through a check written as "less
    // than the minimum or more than the maximum". With two screenshots and one --at, the time goes
    // to b.png and a.png is left without one. The later rows are lines whose options are valid
    // singly but not together.
    const Bad cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--platform", "android"}, "--platform wants phone, editor or other (got 'android')"},
        {{"play"}, "unexpected argument play"},
        {{"--size"}, "--size needs a value"},
        {{"--size", "800"}, "--size wants WIDTHxHEIGHT"},
        {{"--size", "800x"}, "--size wants WIDTHxHEIGHT"},
        {{"--size", "0x600"}, "--size wants WIDTHxHEIGHT"},
        {{"--size", "-800x600"}, "--size wants WIDTHxHEIGHT"},
        {{"--size", "100000x600"}, "--size wants WIDTHxHEIGHT"},
        {{"--size", "800x600x2"}, "--size wants WIDTHxHEIGHT"},
        {{"--seed", "-1"}, "--seed wants a whole number"},
        {{"--seed", "12abc"}, "--seed wants a whole number"},
        {{"--seed", "99999999999999999999"}, "--seed wants a whole number"},
        {{"--frames", "0"}, "--frames wants a whole number from 1"},
        {{"--frames", "ten"}, "--frames wants a whole number from 1"},
        {{"--prefs", ""}, "--prefs wants a file name"},
        {{"--screenshot", "shot.jpg", "--at", "1"}, "ending in .png"},
        {{"--screenshot", "a.png"}, "needs --at SECONDS"},
        {{"--screenshot", "a.png", "--screenshot", "b.png", "--at", "1"}, "needs --at SECONDS"},
        {{"--at", "1"}, "--at SECONDS belongs after a --screenshot"},
        {{"--screenshot", "a.png", "--at", "-1"}, "--at wants seconds"},
        {{"--screenshot", "a.png", "--at", "nan"}, "--at wants seconds"},
        {{"--screenshot", "a.png", "--at", "inf"}, "--at wants seconds"},
        {{"--screenshot", "a.png", "--at", "soon"}, "--at wants seconds"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--sandbox", "cars"}, "--sandbox wants fighters (got 'cars')"},
        {{"--sandbox"}, "--sandbox needs a value"},
        {{"--ads", "always"}, "--ads wants ready, finish, skip, fail or none"},
        {{"--ads"}, "--ads needs a value"},
        {{"--powerups", "yes"}, "--powerups wants on or off"},
        {{"--powerups"}, "--powerups needs a value"},
        {{"--soak", "0"}, "--soak wants game minutes"},
        {{"--windowed", "--fullscreen"}, "--windowed and --fullscreen cannot both be given"},
        {{"--exhibition", "2", "--start", "1p"},
         "--exhibition plays on its own, headless, "
         "and cannot take --start"},
        {{"--exhibition", "2", "--screenshot", "a.png", "--at", "1"}, "cannot take --screenshot"},
        {{"--exhibition", "2", "--frames", "9"}, "cannot take --frames"},
        {{"--exhibition", "2", "--keep-running"}, "cannot take --keep-running"},
        {{"--exhibition", "2", "--size", "800x600"}, "cannot take --size"},
        {{"--soak", "1", "--start", "2p"}, "--soak plays on its own, headless, and cannot take"},
        {{"--soak", "1", "--exhibition", "3"}, "--exhibition and --soak cannot both be given"},
        {{"--screenshot", "a.png", "--at", "86401"}, "--at wants seconds of game time, from 0"},
        {{"--soak", "nan"}, "--soak wants game minutes"},
        {{"--soak", "1000000"}, "--soak wants game minutes"},
        {{"--render-all-frames=1"}, "--render-all-frames takes no value"},
        {{"--exhibition", "1", "--mode", "2p"}, "--mode wants cpu or 1p"},
        {{"--exhibition", "1", "--level", "expert"}, "--level wants easy, normal or hard"},
        {{"--exhibition", "1", "--blue-car", "-1"}, "--blue-car wants a car number"},
        {{"--exhibition", "1", "--red-car", "two"}, "--red-car wants a car number"},
        {{"--exhibition", "1", "--mode", "1p", "--red-driver", "bot"}, "--red-driver wants cpu"},
        {{"--exhibition", "1", "--red-driver", "chaser"}, "needs --mode 1p"},
        {{"--level", "hard"}, "--level belongs to --exhibition N"},
        {{"--start", "1p", "--red-car", "1"}, "--red-car belongs to --exhibition N"},
    };
    for (const Bad& c : cases) {
        std::string line;
        for (auto a : c.args) line += std::string(a) + " ";
        SCOPED_TRACE(line);
        app::ParseResult r = app::parseOptions(c.args);
        // A line wrongly accepted fails here too: its error is empty, and no row's text can be
        // found in an empty string.
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
        EXPECT_EQ(r.exitCode(), app::kBadUsage);
        // Pins the number itself. The comparison above would still pass if the constant changed,
        // but a shell script sees only the number.
        EXPECT_EQ(app::kBadUsage, 2);
    }
}

TEST(Options, UsageNamesEveryOption) {
    std::string usage = app::usageText();
    // Uses EXPECT, so one run lists every name absent from the text instead of stopping at the
    // first.
    for (const char* name :
         {"--help",       "--version", "--windowed", "--fullscreen",   "--size",
          "--headless",   "--seed",    "--prefs",    "--mute",         "--log",
          "--screenshot", "--at",      "--frames",   "--keep-running", "--assets",
          "--sandbox",    "--ads",     "--powerups", "--soak",         "--render-all-frames",
          "--exhibition", "--mode",    "--level",    "--blue-car",     "--red-car",
          "--red-driver"})
        EXPECT_NE(usage.find(name), std::string::npos) << name;
}

} // namespace

// Folders named on the command line are checked before the run starts.
TEST(Options, FoldersThatCannotBeUsedAreNamed) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("axle_paths_" + std::to_string(getpid()));
    fs::create_directories(root / "empty" / "sprites");
    fs::create_directories(root / "good" / "sprites");
    // The temporary stream closes at the end of this statement, so the picture is on disk before
    // checkPaths looks. It is the only difference between the good folder and the empty one.
    std::ofstream(root / "good" / "sprites" / "ball.svg") << "<svg/>";
    struct Case {
        // Owns its strings, unlike the tables above, because these paths are put together at run
        // time and views of them would dangle.
        std::vector<std::string> args;
        std::string error; // empty: usable
    } cases[] = {
        {{"--assets", (root / "good").string()}, ""},
        {{"--assets", (root / "missing").string()}, ": no such folder"},
        {{"--assets", (root / "empty").string()}, ": no pictures in its sprites folder"},
        {{"--screenshot", (root / "a.png").string(), "--at", "1"}, ""},
        {{"--screenshot", "a.png", "--at", "1"}, ""},
        {{"--screenshot", (root / "nowhere" / "a.png").string(), "--at", "1"}, "does not exist"},
    };
    for (const Case& c : cases) {
        // Views into the row's own strings, which outlive both the parsing and the path check.
        std::vector<std::string_view> args(c.args.begin(), c.args.end());
        app::ParseResult parsed = app::parseOptions(args);
        // Parsing must succeed even in the rows with unusable folders; otherwise the error under
        // test would not come from checkPaths.
        ASSERT_EQ(parsed.error, "");
        std::string error = app::checkPaths(parsed.options);
        // An empty text needs a comparison of its own: searching for it succeeds at position 0 of
        // any string, so a usable path reported as bad would go unnoticed.
        if (c.error.empty())
            EXPECT_EQ(error, "") << c.args[1];
        else
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    fs::remove_all(root);
}

// The examples of the help run as written: they name the program as it was started.
TEST(Options, HelpNamesTheProgramAsStarted) {
    std::string help = app::usageText("build/release/axleball");
    EXPECT_NE(help.find("Usage: build/release/axleball [options]"), std::string::npos);
    // The two leading spaces tie the match to an indented example line, so the program's name has
    // to appear there as well as in the usage line.
    EXPECT_NE(help.find("  build/release/axleball --headless --screenshot"), std::string::npos);
}

// An explicit preference file in a folder that does not exist is not made: the game says so.
TEST(Options, PrefsFolderMustExist) {
    EXPECT_EQ(app::prefsFolderProblem(""), "");
    // A bare file name has no folder part, so there is no folder to be absent.
    EXPECT_EQ(app::prefsFolderProblem("prefs.sqlite3"), "");
    EXPECT_EQ(app::prefsFolderProblem(std::filesystem::temp_directory_path() / "p.sqlite3"), "");
    // Compares the whole message: it repeats the path as given and then names only its folder, the
    // part before the last slash.
    EXPECT_EQ(app::prefsFolderProblem("/nowhere/at/all/p.sqlite3"),
              "--prefs /nowhere/at/all/p.sqlite3: the folder /nowhere/at/all does not exist");
}
