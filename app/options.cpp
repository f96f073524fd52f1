/*
 * Turns the command line into an Options value or one error message, and holds the help and
 * version texts. Parser walks the arguments once: each is looked up in a table of flags, whose
 * entry checks the value and stores it. Rules that span several options wait until the walk is
 * over, because options may come in any order. The first error is the one kept. Folders are looked
 * at separately, in checkPaths and prefsFolderProblem, so parsing itself never touches the disk.
 */
#include "app/options.h"

#include "scene/game_scene.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

namespace app {

namespace {

constexpr int kMinSide = 64, kMaxSide = 16384;
constexpr int kMaxExhibition = 100000;
// The player counts arenas from 1 to this number; the stored index is one less.
constexpr int kArenas = 6;
constexpr double kMaxSoakMinutes = 100000;
// One day, 86400 s.
constexpr double kMaxShotSeconds = 24 * 60 * 60;
/// What a computer-only run (--exhibition, --soak) plays by itself and so cannot take.
constexpr std::string_view kOwnRunOptions[] = {"--start",        "--screenshot", "--frames",
                                               "--keep-running", "--size",       "--windowed",
                                               "--fullscreen"};
// The place in this list is the weather's number, so "snow" and "2" both mean 2. Reordering the
// names would change what is stored for them.
constexpr const char* kWeathers[] = {"normal", "rain", "snow", "windy", "lightning"};

// Accepts the text only if all of it is one number: "12" gives 12, while "12x", " 12", "+12" and
// an empty text give nothing, as does a number too large for T.
template <class T> std::optional<T> parseNumber(std::string_view s) {
    T value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

bool endsWithPng(std::string_view file) {
    // Five characters are the least for a name before the ending, so ".png" alone is refused and
    // "a.PNG" is accepted.
    if (file.size() < 5) return false;
    std::string tail(file.substr(file.size() - 4));
    // std::tolower is undefined for negative values, which a plain char above 127 may be, hence
    // the cast.
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".png";
}

// One pass over one command line. The option methods below write straight into result_, and an
// instance is used up by parse, which moves the result out.
class Parser {
  public:
    // Keeps a reference, so the vector has to outlive the parser, and the text behind its views
    // has to last as well.
    explicit Parser(const std::vector<std::string_view>& args) : args_(args) {}

    ParseResult parse() {
        // The index is a member because value() moves it on when it takes the next argument as a
        // value. The loop ends at the first error.
        for (i_ = 0; i_ < args_.size() && result_.error.empty(); ++i_) one(args_[i_]);
        // Catches a --screenshot that was the last of its kind and never got its time; one
        // followed by another --screenshot is caught in screenshot().
        if (result_.error.empty() && shotWaitingForTime_)
            fail("--screenshot " + result_.options.run.screenshots.back().file +
                 " needs --at SECONDS after it");
        // Safe to run after an error, because fail() keeps the earlier message.
        checkTogether();
        if (result_.error.empty()) checkMatchup();
        // A member is not moved by a plain return, so the move is written out to spare a copy.
        return std::move(result_);
    }

  private:
    eng::FrontendConfig& run() { return result_.options.run; }

    // Knows names as the table spells them, so "-h" does not count as "--help".
    bool seen(std::string_view name) const { return seen_.find(name) != seen_.end(); }

    /// Options that cannot be honoured together.
    void checkTogether() {
        // The two flags write the same bool, where the later one would quietly win, so the
        // conflict is found from the names that were given.
        if (seen("--windowed") && seen("--fullscreen"))
            fail("--windowed and --fullscreen cannot both be given");
        // main would run the exhibition and never reach the soak.
        if (seen("--exhibition") && seen("--soak"))
            fail("--exhibition and --soak cannot both be given");
        // Goes through every pair, but only the first conflict is reported. For example, --soak 5
        // --frames 10 is refused whichever of the two comes first.
        for (std::string_view own : {"--exhibition", "--soak"})
            for (std::string_view other : kOwnRunOptions)
                if (seen(own) && seen(other))
                    fail(std::string(own) + " plays on its own, headless, and cannot take " +
                         std::string(other));
    }

    // Later messages are dropped, so the user reads about the first problem and not about what
    // followed from it.
    void fail(std::string message) {
        if (result_.error.empty()) result_.error = std::move(message);
    }

    /// The option's value: after '=' or the next argument.
    std::optional<std::string_view> value(std::string_view name) {
        // With "--seed=5" the value is already at hand and the next argument is left alone.
        if (inlineValue_) return *inlineValue_;
        // The next argument is taken whatever it begins with, so "--seed -5" reaches seed() as
        // "-5" and is refused there with a message about the value. Moving the index keeps the
        // loop from reading it again as an option.
        if (i_ + 1 < args_.size()) return args_[++i_];
        fail(std::string(name) + " needs a value");
        return std::nullopt;
    }

    // Handles one argument, together with the one after it when that is its value: it splits off
    // an inline value, finds the table entry and calls its method.
    void one(std::string_view arg) {
        std::string_view name = arg;
        // Cleared for each argument, or the value of an earlier "--seed=5" would be given to the
        // next option too.
        inlineValue_.reset();
        // Splits at the first '=', so "--prefs=a=b" gives the value "a=b". Arguments without the
        // two dashes are not split.
        if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue_ = arg.substr(eq + 1);
        }
        // One row of the option table. apply gets the parser as an argument and, for an option
        // without a value, an empty text.
        struct Flag {
            std::string_view name;
            bool takesValue;
            std::function<void(Parser&, std::string_view)> apply;
        };
        // Built once and shared by all parsers, which is why the entries capture nothing and are
        // handed the parser. std::function calls a member function pointer with that parser as its
        // object, so methods and lambdas can stand side by side. A new option needs a row here and
        // its lines in the usage text.
        static const Flag kFlags[] = {
            {"--help", false, [](Parser& p, auto) { p.result_.options.help = true; }},
            {"-h", false, [](Parser& p, auto) { p.result_.options.help = true; }},
            {"--version", false, [](Parser& p, auto) { p.result_.options.version = true; }},
            {"--paths", false, [](Parser& p, auto) { p.result_.options.paths = true; }},
            {"--windowed", false, [](Parser& p, auto) { p.run().fullscreen = false; }},
            {"--fullscreen", false, [](Parser& p, auto) { p.run().fullscreen = true; }},
            {"--headless", false, [](Parser& p, auto) { p.run().headless = true; }},
            {"--mute", false, [](Parser& p, auto) { p.run().mute = true; }},
            {"--log", false, [](Parser& p, auto) { p.run().log = true; }},
            {"--keep-running", false, [](Parser& p, auto) { p.run().keepRunning = true; }},
            {"--render-all-frames", false, [](Parser& p, auto) { p.run().renderAllFrames = true; }},
            {"--size", true, &Parser::size},
            {"--seed", true, &Parser::seed},
            {"--prefs", true, &Parser::prefs},
            {"--assets", true, &Parser::assets},
            {"--screenshot", true, &Parser::screenshot},
            {"--at", true, &Parser::at},
            {"--frames", true, &Parser::frames},
            {"--start", true, &Parser::start},
            {"--dev", false, [](Parser& p, auto) { p.result_.options.dev = true; }},
            {"--exhibition", true, &Parser::exhibition},
            {"--arena", true, &Parser::arena},
            {"--weather", true, &Parser::weather},
            {"--sandbox", true, &Parser::sandbox},
            {"--ads", true, &Parser::ads},
            {"--powerups", true, &Parser::powerUps},
            {"--soak", true, &Parser::soak},
            {"--platform", true, &Parser::platform},
            {"--mode", true, &Parser::mode},
            {"--level", true, &Parser::level},
            {"--blue-car", true, [](Parser& p, auto v) { p.car("--blue-car", v, false); }},
            {"--red-car", true, [](Parser& p, auto v) { p.car("--red-car", v, true); }},
            {"--red-driver", true, &Parser::redDriver},
        };
        for (const Flag& f : kFlags) {
            if (f.name != name) continue;
            // The table's own name is stored, not the argument's text, and it is recorded even if
            // the value then turns out to be wrong.
            seen_.insert(f.name);
            // An inline value on a plain flag, as in "--mute=1", is an error rather than being
            // ignored.
            if (!f.takesValue && inlineValue_) return fail(std::string(name) + " takes no value");
            if (!f.takesValue) return f.apply(*this, {});
            // When the value is missing, value() has already set the error, so nothing more is
            // done.
            if (auto v = value(name)) f.apply(*this, *v);
            return;
        }
        // Reached when no row matched. A leading dash decides whether it is called an option or a
        // stray argument.
        fail(arg.starts_with("-") ? "unknown option " + std::string(arg)
                                  : "unexpected argument " + std::string(arg));
    }

    void size(std::string_view v) {
        // "1280x720" splits at position 4 into 1280 and 720. In "1280x720x2" the second part is
        // "720x2", which is not a number, so it is refused.
        size_t x = v.find_first_of("xX");
        // Without an x both sides stay empty and end in the same message as a bad number.
        auto w = x == std::string_view::npos ? std::nullopt : parseNumber<int>(v.substr(0, x));
        auto h = x == std::string_view::npos ? std::nullopt : parseNumber<int>(v.substr(x + 1));
        if (!w || !h || *w < kMinSide || *h < kMinSide || *w > kMaxSide || *h > kMaxSide)
            return fail("--size wants WIDTHxHEIGHT in pixels, each from " +
                        std::to_string(kMinSide) + " to " + std::to_string(kMaxSide) + " (got '" +
                        std::string(v) + "')");
        run().width = *w;
        run().height = *h;
    }

    void seed(std::string_view v) {
        // Unsigned, so "-1" does not parse and cannot wrap round to a huge seed.
        auto n = parseNumber<std::uint64_t>(v);
        if (!n) return fail("--seed wants a whole number from 0 up (got '" + std::string(v) + "')");
        run().seed = *n;
        // Recorded apart from the number, because no seed value could stand for "not given"; main
        // reads it before taking a seed from the clock.
        result_.options.seedGiven = true;
    }

    void prefs(std::string_view v) {
        // An empty path already means the default file or memory, so it cannot also be a name.
        if (v.empty()) return fail("--prefs wants a file name");
        run().prefsPath = std::string(v);
    }

    void assets(std::string_view v) {
        if (v.empty()) return fail("--assets wants a directory");
        run().assetsDir = std::string(v);
    }

    void screenshot(std::string_view v) {
        // Each picture must have its time before the next one starts, since at() fills in the last
        // entry of the list.
        if (shotWaitingForTime_)
            return fail("--screenshot " + run().screenshots.back().file +
                        " needs --at SECONDS before the next --screenshot");
        if (!endsWithPng(v))
            return fail("--screenshot wants a file name ending in .png (got '" + std::string(v) +
                        "')");
        // The time 0 is a placeholder until --at replaces it; parse() refuses a list whose last
        // entry is still waiting.
        run().screenshots.push_back({std::string(v), 0});
        shotWaitingForTime_ = true;
    }

    void at(std::string_view v) {
        // Also refuses a second --at for the same picture, as the first one cleared the flag.
        if (!shotWaitingForTime_) return fail("--at SECONDS belongs after a --screenshot FILE");
        auto t = parseNumber<double>(v);
        // "nan" and "inf" parse as numbers, and every comparison with NaN is false, so without
        // isfinite a NaN would slip through the range check.
        if (!t || !std::isfinite(*t) || *t < 0 || *t > kMaxShotSeconds)
            return fail("--at wants seconds of game time, from 0 to " +
                        std::to_string(static_cast<int>(kMaxShotSeconds)) + " (got '" +
                        std::string(v) + "')");
        run().screenshots.back().at = *t;
        shotWaitingForTime_ = false;
    }

    void frames(std::string_view v) {
        auto n = parseNumber<long long>(v);
        // Zero and negative counts are refused, which leaves negative values free to mean that no
        // limit was given.
        if (!n || *n < 1)
            return fail("--frames wants a whole number from 1 up (got '" + std::string(v) + "')");
        run().frames = *n;
    }

    void start(std::string_view v) {
        if (v != "1p" && v != "2p" && v != "cpu")
            return fail("--start wants 1p, 2p or cpu (got '" + std::string(v) + "')");
        result_.options.start = std::string(v);
    }

    void exhibition(std::string_view v) {
        auto n = parseNumber<int>(v);
        // At least 1, because 0 is how the rest of the program sees that no exhibition was asked
        // for.
        if (!n || *n < 1 || *n > kMaxExhibition)
            return fail("--exhibition wants a number of matches from 1 to " +
                        std::to_string(kMaxExhibition) + " (got '" + std::string(v) + "')");
        result_.options.exhibition = *n;
        // Set without the user's asking, as these matches are played without a window.
        run().headless = true;
    }

    void arena(std::string_view v) {
        auto n = parseNumber<int>(v);
        if (!n || *n < 1 || *n > kArenas)
            return fail("--arena wants 1 to " + std::to_string(kArenas) + " (got '" +
                        std::string(v) + "')");
        // The option counts from 1 and the game from 0: --arena 6 stores 5.
        result_.options.arena = *n - 1;
        result_.options.arenaGiven = true;
    }

    void weather(std::string_view v) {
        // A name must match exactly, in lower case, or the text must be the number of this entry.
        // A text that is no number gives an empty optional, which equals no index, so "fog" falls
        // through to the error.
        for (int i = 0; i < static_cast<int>(std::size(kWeathers)); ++i)
            if (v == kWeathers[i] || parseNumber<int>(v) == i) {
                result_.options.weather = i;
                result_.options.weatherGiven = true;
                return;
            }
        fail("--weather wants normal, rain, snow, windy, lightning or 0-4 (got '" + std::string(v) +
             "')");
    }

    void sandbox(std::string_view v) {
        // The names come from the scene's own list, but the message below spells out the choice
        // and has to be changed with it.
        for (std::string_view name : game::kSandboxes)
            if (v == name) {
                result_.options.sandbox = std::string(v);
                return;
            }
        fail("--sandbox wants fighters (got '" + std::string(v) + "')");
    }

    void ads(std::string_view v) {
        // parseAdsMode reports by its return value whether it knew the word and stores the mode
        // through its second argument.
        if (!eng::parseAdsMode(v, run().ads))
            return fail("--ads wants ready, finish, skip, fail or none (got '" + std::string(v) +
                        "')");
        // Lets runExhibition replace its own ads setting only when the user named one.
        result_.options.adsGiven = true;
    }

    void powerUps(std::string_view v) {
        if (v != "on" && v != "off")
            return fail("--powerups wants on or off (got '" + std::string(v) + "')");
        // Stores the result of the comparison. Without the option the value stays unset, which
        // main takes as leave the stored setting alone.
        result_.options.powerUps = v == "on";
    }

    void soak(std::string_view v) {
        auto n = parseNumber<double>(v);
        // Fractions are allowed, so 0.5 is half a game minute. As in at(), isfinite is needed to
        // keep NaN out.
        if (!n || !std::isfinite(*n) || *n <= 0 || *n > kMaxSoakMinutes)
            return fail("--soak wants game minutes, more than 0 and up to " +
                        std::to_string(static_cast<int>(kMaxSoakMinutes)) + " (got '" +
                        std::string(v) + "')");
        result_.options.soakMinutes = *n;
        run().headless = true;
    }

    void platform(std::string_view v) {
        struct Kind {
            std::string_view name;
            eng::Platform platform;
        };
        // The words of the command line differ from the engine's names: phone is Android here, and
        // other is Desktop.
        static constexpr Kind kKinds[] = {{"phone", eng::Platform::Android},
                                          {"editor", eng::Platform::Editor},
                                          {"other", eng::Platform::Desktop}};
        for (const Kind& k : kKinds)
            if (v == k.name) {
                result_.options.platform = k.platform;
                return;
            }
        fail("--platform wants phone, editor or other (got '" + std::string(v) + "')");
    }

    game::ExhibitionOptions& matchup() { return result_.options.matchup; }

    void mode(std::string_view v) {
        // Noted before the value is checked, so that checkMatchup can name an option given without
        // --exhibition.
        matchupGiven_ = "--mode";
        if (v == "cpu") {
            matchup().mode = game::ExhibitionMode::CpuVsCpu;
        } else if (v == "1p") {
            matchup().mode = game::ExhibitionMode::OnePlayer;
        } else {
            fail("--mode wants cpu or 1p (got '" + std::string(v) + "')");
        }
    }

    void level(std::string_view v) {
        matchupGiven_ = "--level";
        // The level is stored only when the word is known; otherwise the default stays and the
        // error ends the parse.
        if (auto l = game::parseCpuLevel(v))
            matchup().level = *l;
        else
            fail("--level wants easy, normal or hard (got '" + std::string(v) + "')");
    }

    // Serves both car options; name is the literal from the table, so the view kept in
    // matchupGiven_ stays valid.
    void car(std::string_view name, std::string_view v, bool red) {
        matchupGiven_ = name;
        auto n = parseNumber<int>(v);
        // Only negative numbers are refused here; the number of cars in the garage is not known to
        // the parser.
        if (!n || *n < 0)
            return fail(std::string(name) +
                        " wants a car number from 0 up, as in the garage (got '" + std::string(v) +
                        "')");
        (red ? matchup().redCar : matchup().blueCar) = *n;
    }

    void redDriver(std::string_view v) {
        matchupGiven_ = "--red-driver";
        // Needed to tell a driver the user named from the default, which checkMatchup may replace.
        redDriverGiven_ = true;
        if (v == "cpu")
            matchup().redDriver = game::RedDriver::Cpu;
        else if (v == "idle")
            matchup().redDriver = game::RedDriver::Idle;
        else if (v == "chaser")
            matchup().redDriver = game::RedDriver::Chaser;
        else
            fail("--red-driver wants cpu, idle or chaser (got '" + std::string(v) + "')");
    }

    /// The exhibition's own options make sense only together with it, and a computer match
    /// has the computer on both sides.
    void checkMatchup() {
        // "--level hard" alone is refused rather than ignored. With several such options the
        // message names the last one given.
        if (!matchupGiven_.empty() && result_.options.exhibition == 0)
            return fail(std::string(matchupGiven_) + " belongs to --exhibition N");
        // Without a driver named, the person of a one-player match never touches the controls.
        if (matchup().mode == game::ExhibitionMode::OnePlayer && !redDriverGiven_)
            matchup().redDriver = game::RedDriver::Idle;
        // Runs on every start, with or without an exhibition, so the defaults of ExhibitionOptions
        // have to pass it. "--mode cpu --red-driver cpu" passes; "--red-driver idle" without
        // --mode 1p does not.
        if (matchup().mode == game::ExhibitionMode::CpuVsCpu &&
            matchup().redDriver != game::RedDriver::Cpu)
            fail("--red-driver idle or chaser needs --mode 1p (a computer match has the "
                 "computer on both sides)");
    }

    const std::vector<std::string_view>& args_;
    // The argument being read; value() may move it on by one.
    size_t i_ = 0;
    std::optional<std::string_view> inlineValue_;
    // True between a --screenshot and its --at.
    bool shotWaitingForTime_ = false;
    // Views of the names in the static table, so they stay valid for the whole run.
    std::set<std::string_view, std::less<>> seen_;
    std::string_view matchupGiven_; // the last exhibition option seen
    bool redDriverGiven_ = false;
    ParseResult result_;
};

} // namespace

// The temporary parser lives only for this expression, within the life of args.
ParseResult parseOptions(const std::vector<std::string_view>& args) {
    return Parser(args).parse();
}

// Returns the first problem with a folder named on the command line, or an empty text when there
// is none.
std::string checkPaths(const Options& options) {
    namespace fs = std::filesystem;
    // The filesystem calls below report into this instead of throwing, so a folder that cannot be
    // read ends in a message.
    std::error_code ec;
    const std::string& assets = options.run.assetsDir;
    if (!assets.empty()) {
        if (!fs::is_directory(assets, ec)) return "--assets " + assets + ": no such folder";
        bool pictures = false;
        // A missing sprites folder gives an iterator that is already at its end, so the loop is
        // skipped and the message below covers that case too. One regular file of any kind is
        // enough.
        for (const auto& entry : fs::directory_iterator(fs::path(assets) / "sprites", ec))
            pictures = pictures || entry.is_regular_file(ec);
        if (!pictures) return "--assets " + assets + ": no pictures in its sprites folder";
    }
    for (const eng::Screenshot& shot : options.run.screenshots) {
        fs::path folder = fs::path(shot.file).parent_path();
        // "shot.png" has no folder part and goes to the current folder, so there is nothing to
        // check; "out/shot.png" needs "out" to exist.
        if (!folder.empty() && !fs::is_directory(folder, ec))
            return "--screenshot " + shot.file + ": the folder " + folder.string() +
                   " does not exist";
    }
    return "";
}

// Says why the preference file cannot be placed, or nothing. main treats this as a warning and
// goes on in memory, unlike the problems from checkPaths, which end the program.
std::string prefsFolderProblem(const std::string& prefsPath) {
    namespace fs = std::filesystem;
    // An empty path has no folder to check, and a name beginning with "file:" is not taken apart
    // as a plain path.
    if (prefsPath.empty() || prefsPath.starts_with("file:")) return "";
    fs::path folder = fs::path(prefsPath).parent_path();
    std::error_code ec;
    // Only the folder has to exist; the file itself is not looked for.
    if (folder.empty() || fs::is_directory(folder, ec)) return "";
    return "--prefs " + prefsPath + ": the folder " + folder.string() + " does not exist";
}

std::string usageText() {
    return usageText("axleball");
}

std::string usageText(std::string_view program) {
    // A raw string, printed with the line breaks and spaces it has here. Its ranges and defaults,
    // such as arena 1-6 and weather 0-4, are typed by hand, so they have to be changed along with
    // the constants and the table above.
    std::string text = R"(Usage: axleball [options]

  --help, -h               show this help and exit
  --version                show the version and exit
  --paths                  show where the pictures and the saved settings are, and exit
  --windowed               play in a window (the default; F11 toggles fullscreen)
  --fullscreen             play fullscreen
  --size WxH               window size in pixels (default 1280x720)
  --headless               no window and no sound; runs as fast as the CPU allows
  --frames N               run N frames, then exit
  --seed N                 seed of the game's random numbers (headless default: 1)
  --prefs FILE             preference file (default: the user's data directory;
                           headless: kept in memory unless given)
  --mute                   no sound
  --log                    print the game's debug log on stderr
  --screenshot FILE.png    save what the window shows ...
  --at SECONDS             ... at this game time; repeat the pair for more pictures.
                           The game exits after the last one unless --keep-running.
  --keep-running           keep playing after the last screenshot
  --render-all-frames      headless: draw every frame as a window would (to measure drawing)
  --assets DIR             where the sprites are (default: found next to the program)
  --start MODE             start a match at once: 1p (you drive Red against the
                           computer), 2p (two people) or cpu (computer against computer)
  --arena N                arena 1-6 for the matches started here
  --weather W              normal, rain, snow, windy or lightning (or 0-4)
  --powerups on|off        power-ups in the matches started here (default: the stored
                           setting, on)
  --exhibition N           headless: play N matches to the goal limit and print one JSON
                           line per match and a summary (with --seed, --arena, --weather,
                           --powerups and --mode, --level, --blue-car, --red-car,
                           --red-driver below)
  --sandbox fighters       play the fighters' sandbox instead of the game: ragdoll
                           kickers (Space) and punchers (Right Arrow) with the ball;
                           Esc quits
  --ads MODE               the game's house ads: ready (the default: watch a video to its
                           end or close it), finish, skip or fail (every video ends so at
                           once), none (no ads)
  --soak MINUTES           headless: play that many game minutes under random taps, keys
                           and pads, checking the game every frame; prints a JSON summary
                           and exits 1 on a fault (with --seed)
  --mode cpu|1p            exhibition: computer against computer (default), or one-player
                           matches with the computer as Blue
  --level L                exhibition: the computer's level, easy, normal (default) or hard
  --blue-car K, --red-car K
                           exhibition: the cars, by garage number from 0 (default: as the
                           game picks them)
  --red-driver D           exhibition with --mode 1p: who drives Red, idle (default: nobody),
                           chaser (a scripted average person) or cpu
  --dev                    developer keys: keypad + wipes every saved value, G pushes the
                           ball, O moves it
  --platform KIND          the device the game acts as: phone (the default; a first
                           launch starts with 150 gold), editor (1,500,000 gold, for
                           development) or other (no starting gold)

Keys: F1 in the game lists them; SETTINGS, then CONTROLS, lets each side choose its own
keys and pad buttons (kept with the other settings).

Files:
  $XDG_DATA_HOME/axleball/prefs.sqlite3
                           gold, settings, key bindings and progress (by default under
                           ~/.local/share)
  PREFIX/share/axleball/sprites/
                           the pictures of an installed game, found from the program's
                           own folder PREFIX/bin

Without a display, use --headless, for example:
  axleball --headless --screenshot shot.png --at 2
)";
    // The examples name the program as it was started, so that they run as written.
    for (size_t at = 0; (at = text.find("axleball ", at)) != std::string::npos;
         at += program.size() + 1)
        text.replace(at, 8, program);
    // The search includes the space after the name, so folders such as axleball/prefs.sqlite3 keep
    // theirs. The 8 characters replaced are the name alone. Stepping over the new name and its
    // space matters when the program was started as "./axleball": the text put in contains the
    // searched words again, and the loop would never end.
    return text;
}

std::string versionText() {
    return std::string("axleball ") + AXLE_VERSION;
}

} // namespace app
