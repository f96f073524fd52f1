/*
 * Plays whole matches without drawing or sound and turns what happened into JSON lines.
 * runExhibition checks the options against a throwaway engine, then gives each match an engine of
 * its own. playExhibitionMatch writes the preferences, loads the scene, starts the match and steps
 * it frame by frame, and after each frame MatchWatch compares the controller's state with what it
 * saw before. Counts the game keeps itself are copied from its scripts once play stops, before the
 * menu button is pressed. summaryJson then folds the finished records into one line.
 */
#include "match/exhibition.h"

#include "customization/customization.h"
#include "field/sound_clips.h"
#include "match/ball_watchdog.h"
#include "match/exhibition_drivers.h"
#include "match/main_script.h"
#include "match/pref_keys.h"
#include "match/quick_start.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render.h"
#include "platform/store/prefs.h"
#include "platform/ui/widgets.h"
#include "powerups/power_ups.h"
#include "replays/replay_director.h"
#include "scene/contract.h"
#include "scene/game_scene.h"
#include "scene/match_scene.h"
#include "vehicles/car_watchdog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <ostream>
#include <string_view>

namespace game {

namespace {

// Seconds handed to e.frame for one step, so 60 steps make a second.
constexpr double kFrame = 1.0 / 60.0;
constexpr double kResultScreenWait = 3; // game seconds for the result panel to settle
// The press and the release pass the same source number, which ties them together as one click.
constexpr int kButtonSource = 7001;
constexpr int kLiveBallLayer = 20;
// Measured either way from upright. Being past 90, it leaves out a car standing exactly on its
// nose or tail.
constexpr float kUpsideDownDegrees = 100;
constexpr float kStallRadius = 1;  // a car staying this close to one spot is standing still
constexpr double kLongStall = 5;   // seconds: the summary counts stalls this long
constexpr float kBallReach = 4.5f; // the ball further away than this is out of a car's play
constexpr float kEndWallX = 28;    // |x| past this: in a goal or against an end wall

// Null both when the object is missing and when it lacks the script, so callers need one test.
template <class T> T* scriptOn(eng::Scene& scene, std::string_view name) {
    eng::GameObject* o = scene.find(name);
    return o ? o->getComponent<T>() : nullptr;
}

const char* modeName(ExhibitionMode mode) {
    return mode == ExhibitionMode::OnePlayer ? "1p" : "cpu";
}

const char* driverName(RedDriver d) {
    return d == RedDriver::Idle ? "idle" : (d == RedDriver::Chaser ? "chaser" : "cpu");
}

/// The body angle in (-180, 180].
float uprightAngle(const eng::GameObject& car) {
    // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 270
    // becomes -90, -190 becomes 170, and -180 becomes 180.
    float a = std::fmod(car.rotation(), 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}

/// What the runner reads off the match every frame: kick-offs and their release, goals and
/// who touched the ball last, live time, turned-over time and cars standing still.
class MatchWatch {
  public:
    // Blue first, then Red. A side marked as not driven never adds to the longest stall.
    explicit MatchWatch(std::array<bool, 2> driven) : driven_(driven) {}

    // Meant to run once after each frame, with that frame's dt. Kick-offs come before goals
    // because watchGoals measures from the release time that watchKickOff sets.
    void observe(const MainScript& m, double now, double dt) {
        watchKickOff(m, now);
        watchGoals(m, now);
        // Judged once per frame, so live time and turned-over time grow by the same dt and a car's
        // share cannot pass 1.
        const bool live = isLive(m);
        if (live) liveSeconds_ += dt;
        // Index 0 is Blue and 1 is Red, the order shared by driven_, upsideDown_, stalls_ and the
        // record's upsideDownShare.
        const eng::GameObject* cars[2] = {m.Car_1.get(), m.Car_2.get()};
        for (size_t i = 0; i < 2; ++i) {
            if (!cars[i]) continue;
            const bool turnedOver = std::fabs(uprightAngle(*cars[i])) > kUpsideDownDegrees;
            if (live && turnedOver) upsideDown_[i] += dt;
            const eng::Vec2 at = cars[i]->position().xy();
            // Distance from the ball alone is not enough. An upright car at x = 29 with the ball 5
            // away is out of play; at x = 20, or with the ball 4 away, it is not.
            const bool outOfPlay = distance(at, m.activeTop->position().xy()) > kBallReach &&
                                   (turnedOver || std::fabs(at.x) > kEndWallX);
            // Passing live here means that a pause in play restarts the stall clock instead of
            // freezing it.
            watchStall(stalls_[i], at, live && outOfPlay, dt, driven_[i]);
        }
    }

    // Call it after the last observe. A match that never went live reports shares of 0 instead of
    // dividing by zero; 6 s turned over in 120 live seconds give 0.05.
    void fill(MatchRecord& r) const {
        r.kickOffs = kickOffs_;
        r.ownGoals = ownGoals_;
        r.kickoffGoals = kickoffGoals_;
        for (size_t i = 0; i < 2; ++i)
            r.upsideDownShare[i] = liveSeconds_ > 0 ? upsideDown_[i] / liveSeconds_ : 0;
        r.longestCarStall = longestStall_;
    }

  private:
    // Where the car was when its clock last restarted, and the seconds it has stayed near there
    // since.
    struct Stall {
        eng::Vec2 spot;
        double seconds = 0;
    };

    // Live means a ball that physics moves, on the live layer, while the controller accepts both
    // goals and outs. These are the same three controller flags that goalScript tests before it
    // scores.
    static bool isLive(const MainScript& m) {
        const eng::GameObject* ball = m.activeTop.get();
        const auto* body = ball ? ball->getComponent<eng::Rigidbody2D>() : nullptr;
        return body && !body->isKinematic() && ball->layer() == kLiveBallLayer && m.canGoal &&
               m.canAutTrig && !m.gameEndFlag;
    }

    /// A kick-off is the ball frozen for its blink; its release is the end of the freeze.
    void watchKickOff(const MainScript& m, double now) {
        // A missing ball or body reads as not frozen, so losing the ball during a freeze also
        // counts as its release.
        const auto* body = m.activeTop ? m.activeTop->getComponent<eng::Rigidbody2D>() : nullptr;
        const bool frozen = body && body->isKinematic();
        // Counts the change and not the state: a freeze lasting many frames is one kick-off.
        if (frozen && !wasFrozen_) ++kickOffs_;
        if (!frozen && wasFrozen_) releasedAt_ = now;
        wasFrozen_ = frozen;
    }

    // Goals are found by comparing scores with the last ones seen, so a rise is counted once, on
    // the first frame that shows it. Without m.u the last touch is empty and no goal counts as an
    // own goal.
    void watchGoals(const MainScript& m, double now) {
        const std::string touched = m.u ? m.u->lastHit : "";
        // Each row holds a side's score, the score last seen for it, and the name of the side that
        // concedes when it rises. Blue going from 1 to 2 after a touch by "red" is an own goal.
        for (auto [score, last, conceding] : {std::tuple{m.blueTeamScore, &blueScore_, "red"},
                                              std::tuple{m.redTeamScore, &redScore_, "blue"}}) {
            if (score <= *last) continue;
            ownGoals_ += touched == conceding;
            // With a release at 40 s, a goal seen at 46 s counts and one at 47 s does not.
            kickoffGoals_ += now - releasedAt_ <= kKickoffGoalSeconds;
            *last = score;
        }
    }

    /// A stall: standing on one spot in live play, out of it (turned over, or against an end
    /// wall or in a goal, with the ball out of reach).
    void watchStall(Stall& s, eng::Vec2 at, bool stuck, double dt, bool driven) {
        // The distance is taken from the spot where the clock started, not from the previous
        // frame, so a slow creep also ends the stall once it adds up to more than kStallRadius.
        if (!stuck || distance(at, s.spot) > kStallRadius) {
            s = {at, 0};
            return;
        }
        s.seconds += dt;
        // The clock of an undriven car runs too, but its standing still is expected and stays out
        // of the result.
        if (driven) longestStall_ = std::max(longestStall_, s.seconds);
    }

    std::array<bool, 2> driven_;
    bool wasFrozen_ = false;
    int kickOffs_ = 0, ownGoals_ = 0, kickoffGoals_ = 0;
    int blueScore_ = 0, redScore_ = 0;
    // Far in the past, so that a goal before the first release seen is not taken for a kick-off
    // goal.
    double releasedAt_ = -1e9;
    double liveSeconds_ = 0, upsideDown_[2] = {0, 0};
    std::array<Stall, 2> stalls_;
    double longestStall_ = 0;
};

// True says only that the button was there and was clicked; the caller checks whether the menu
// really came back.
bool pressMenuButton(eng::Engine& e) {
    eng::GameObject* o = e.scene().find(obj::kMenuButtonEndGame);
    auto* button = o ? o->getComponent<eng::Button>() : nullptr;
    if (!button) return false;
    e.input().pressButton(*button, kButtonSource);
    // A frame between press and release lets the game see the button held before it is let go.
    e.frame(kFrame);
    e.input().releaseButton(*button, kButtonSource, true);
    e.frame(kFrame);
    return true;
}

/// Which template the spawned car was copied from, told by its body sprite.
int modelOf(const eng::GameObject* car, const std::vector<eng::Ref<eng::GameObject>>& stock) {
    // Without a car or a sprite renderer the loop never runs and the answer is -1. If two
    // templates share a sprite, the lower index wins.
    const auto* look = car ? car->getComponent<eng::SpriteRenderer>() : nullptr;
    for (size_t i = 0; look && i < stock.size(); ++i)
        if (const auto* t = stock[i] ? stock[i]->getComponent<eng::SpriteRenderer>() : nullptr;
            t && t->sprite == look->sprite)
            return static_cast<int>(i);
    return -1;
}

/// The garage of a player who has bought the named models: the store seeded as on a first
/// launch (only item 0 open), then those models unlocked. Without it the garage would put a
/// locked model back to item 0 and every asked-for pairing would play the default cars.
void ownCars(eng::Prefs& prefs, std::initializer_list<int> models) {
    prefs.setInt(keys::firstLogin, 1);
    for (std::string_view side : {"Blue", "Red"})
        for (std::string_view slot : {"Pivot", "Guard"})
            for (int n = 0; n < Customization::kLockedItems; ++n) {
                // A side left at -1 matches no item, since n starts at 0, so {3, -1} opens items 0
                // and 3.
                const bool bought =
                    n == 0 || std::find(models.begin(), models.end(), n) != models.end();
                // The stored value is a lock: 0 is open, 1 is locked.
                prefs.setInt(keys::formalarLockStatus(side, slot, n), bought ? 0 : 1);
            }
}

/// Starts the match as the menu would and swaps in the asked-for cars.
bool startMatch(eng::Engine& e, MainScript& m, const ExhibitionOptions& options) {
    const bool onePlayer = options.mode == ExhibitionMode::OnePlayer;
    if (!quickStart(e, onePlayer ? "1p" : "cpu")) return false;
    while (!m._1player && !m._cpuvscpumode) e.frame(kFrame);
    // A one-player match draws the computer's car at random; the runner may name it instead.
    if (onePlayer && options.blueCar >= 0) m.createCar("Blue", options.blueCar);
    // Both drivers work through the one-player buttons, so they are added in that mode alone. An
    // idle Red gets no driver object.
    if (onePlayer && options.redDriver == RedDriver::Chaser)
        e.scene().create("ExhibitionChaser").addComponent<ExhibitionChaser>();
    if (onePlayer && options.redDriver == RedDriver::Cpu)
        e.scene()
            .create("ExhibitionRedPilot")
            .addComponent<ExhibitionRedPilot>()
            .setLevel(options.level);
    return true;
}

} // namespace

// Loads the real scene just to count its car models, so the limits follow the scene and not a
// number kept here. Returns the first problem found.
std::string checkExhibitionOptions(const ExhibitionOptions& options) {
    eng::Engine e;
    e.loadScene(buildMatchScene);
    auto* m = scriptOn<MainScript>(e.scene(), "MainObj");
    if (!m) return "the scene has no match controller";
    // The shorter list sets the limit, so one range holds for both sides: with 8 and 10 models it
    // is 0 to 7.
    const int cars = static_cast<int>(std::min(m->stockBlueCars.size(), m->stockRedCars.size()));
    const std::string range = " wants a car number from 0 to " + std::to_string(cars - 1);
    // Negative numbers pass, since -1 leaves the choice to the game.
    if (options.blueCar >= cars) return "--blue-car" + range;
    if (options.redCar >= cars) return "--red-car" + range;
    if (options.mode == ExhibitionMode::CpuVsCpu && options.redDriver != RedDriver::Cpu)
        return "--red-driver idle or chaser needs --mode 1p (a computer match is the computer's "
               "on both sides)";
    return "";
}

MatchRecord playExhibitionMatch(std::uint64_t seed, const ExhibitionOptions& options) {
    MatchRecord r;
    // Filled in first, so that a match that fails to start still reports what was asked of it.
    r.seed = seed;
    r.arena = options.arena;
    r.weather = options.weather;
    r.mode = options.mode;
    r.level = options.level;
    r.redDriver = options.redDriver;

    eng::EngineConfig config;
    config.seed = seed;
    config.ads = std::make_shared<eng::HouseAds>(options.ads);
    config.drawn = false;
    // Nobody listens either: sounds are recorded by name, their clips never made.
    config.audioDevice =
        std::make_shared<eng::NullAudioDevice>(eng::NullAudioDevice::Voices::Untimed);
    eng::Engine e(config);
    e.log().echo = options.log;
    addSharedGameClips(e.audio());
    // All preferences are written before loadScene, so they are in place when the scene's scripts
    // first run.
    e.prefs().setInt(keys::mapStatus, options.arena);
    e.prefs().setInt(keys::weatherStatus, options.weather);
    // The stored value is reversed: 0 turns power-ups on and 1 turns them off.
    if (options.powerUps) e.prefs().setInt(keys::powerUpStatus, *options.powerUps ? 0 : 1);
    storeCpuLevel(e.prefs(), options.level);
    if (options.blueCar >= 0 || options.redCar >= 0)
        ownCars(e.prefs(), {options.blueCar, options.redCar});
    if (options.blueCar >= 0) e.prefs().setInt(keys::siraBluePivot, options.blueCar);
    if (options.redCar >= 0) e.prefs().setInt(keys::siraRedPivot, options.redCar);
    e.loadScene(buildMatchScene);
    // Nobody watches: goals are not replayed.
    if (auto* replays = scriptOn<ReplayDirector>(e.scene(), obj::kReplayDirector))
        replays->skipReplays = true;
    auto* m = scriptOn<MainScript>(e.scene(), obj::kMainObj);
    // An early return leaves decided and backInMenu false, which runExhibition counts as a
    // failure.
    if (!m || !startMatch(e, *m, options)) return r;
    // Read from the spawned cars and not from the options, because an option of -1 does not say
    // which model the game picked.
    r.blueCar = modelOf(m->Car_1.get(), m->stockBlueCars);
    r.redCar = modelOf(m->Car_2.get(), m->stockRedCars);

    // An idle Red would stand still for long stretches and drown the stalls of the driven car.
    MatchWatch watch({true, options.redDriver != RedDriver::Idle});
    // Taken after the start, so the frames spent getting into the match are not part of
    // gameSeconds.
    const double start = e.time().time();
    if (options.watchPlay) options.watchPlay(e, true);
    while (!m->gameEndFlag && e.time().time() - start < options.maxGameSeconds) {
        e.frame(kFrame);
        // Observing after the frame means that the frame which ends the match is still seen, with
        // its deciding goal.
        watch.observe(*m, e.time().time(), e.time().deltaTime());
    }
    if (options.watchPlay) options.watchPlay(e, false);
    watch.fill(r);
    r.gameSeconds = e.time().time() - start;
    r.blueScore = m->blueTeamScore;
    r.redScore = m->redTeamScore;
    r.goals = m->totalGoalCount;
    r.outs = m->totalBoundCount;
    // Without the watchdog object its count stays 0.
    if (auto* dog = scriptOn<BallWatchdog>(e.scene(), obj::kBallWatchdog))
        r.safetyRestarts = dog->restarts;
    if (auto* dog = scriptOn<CarWatchdog>(e.scene(), "CarWatchdog"))
        r.carRecoveries = dog->recoveries;
    if (m->u) {
        r.powerUpsSpawned = m->u->spawnedCount;
        r.powerUpsTaken = m->u->takenCount;
    }
    // Kept now because the check after the menu button expects this flag to be down again.
    r.decided = m->gameEndFlag;
    if (!r.decided) return r;
    r.winner = r.blueScore > r.redScore ? "blue" : "red";

    e.advanceSeconds(kResultScreenWait);
    r.backInMenu = pressMenuButton(e);
    e.advanceSeconds(1);
    // The click alone is no proof: both mode flags and the end flag must be down as well.
    r.backInMenu = r.backInMenu && !m->_cpuvscpumode && !m->_1player && !m->gameEndFlag;
    return r;
}

std::string toJson(const MatchRecord& r) {
    char buf[1024];
    // The arguments must keep the order of the format string. The arena is printed counting from
    // 1, so a stored 0 shows as 1, while weather and car numbers are printed as stored.
    std::snprintf(
        buf, sizeof buf,
        "{\"seed\":%llu,\"mode\":\"%s\",\"level\":\"%s\",\"redDriver\":\"%s\",\"arena\":%d,"
        "\"weather\":%d,\"blueCar\":%d,\"redCar\":%d,\"decided\":%s,\"winner\":\"%s\","
        "\"score\":[%d,%d],\"gameSeconds\":%.2f,\"goals\":%d,\"ownGoals\":%d,"
        "\"kickoffGoals\":%d,\"outs\":%d,\"kickOffs\":%d,\"safetyRestarts\":%d,"
        "\"carRecoveries\":%d,\"upsideDownShare\":[%.3f,%.3f],\"longestCarStall\":%.2f,"
        "\"backInMenu\":%s,\"powerUpsSpawned\":%d,\"powerUpsTaken\":%d}",
        static_cast<unsigned long long>(r.seed), modeName(r.mode),
        std::string(cpuLevelName(r.level)).c_str(), driverName(r.redDriver), r.arena + 1, r.weather,
        r.blueCar, r.redCar, r.decided ? "true" : "false", r.winner.c_str(), r.blueScore,
        r.redScore, r.gameSeconds, r.goals, r.ownGoals, r.kickoffGoals, r.outs, r.kickOffs,
        r.safetyRestarts, r.carRecoveries, r.upsideDownShare[0], r.upsideDownShare[1],
        r.longestCarStall, r.backInMenu ? "true" : "false", r.powerUpsSpawned, r.powerUpsTaken);
    return buf;
}

std::string summaryJson(const std::vector<MatchRecord>& records) {
    int decided = 0, blueWins = 0, goals = 0, outs = 0, ownGoals = 0, kickoffGoals = 0;
    int restarts = 0, recoveries = 0, longStalls = 0;
    double upsideDown = 0, longestStall = 0;
    int spawned = 0, taken = 0;
    std::vector<double> lengths;
    for (const auto& r : records) {
        decided += r.decided;
        blueWins += r.winner == "blue";
        goals += r.goals;
        outs += r.outs;
        ownGoals += r.ownGoals;
        kickoffGoals += r.kickoffGoals;
        restarts += r.safetyRestarts;
        spawned += r.powerUpsSpawned;
        taken += r.powerUpsTaken;
        recoveries += r.carRecoveries;
        // Counts matches, not stalls: two long stalls in one match add 1.
        longStalls += r.longestCarStall >= kLongStall;
        longestStall = std::max(longestStall, r.longestCarStall);
        // The mean of both cars: shares of 0.04 and 0.02 add 0.03.
        upsideDown += (r.upsideDownShare[0] + r.upsideDownShare[1]) / 2;
        lengths.push_back(r.gameSeconds);
    }
    std::sort(lengths.begin(), lengths.end());
    const size_t n = lengths.size();
    // Needs the sorted list. Lengths 100, 140, 180 give 140; 100 and 140 give 120; no matches give
    // 0.
    const double median =
        n == 0 ? 0 : (n % 2 ? lengths[n / 2] : (lengths[n / 2 - 1] + lengths[n / 2]) / 2);
    const double longest = n == 0 ? 0 : lengths.back();
    // A share of nothing is 0, which keeps NaN out of the JSON when there were no matches, goals
    // or decided results.
    auto share = [](double part, double whole) { return whole > 0 ? part / whole : 0.0; };
    char buf[768];
    // Red's wins are the decided matches Blue did not win; an undecided one has an empty winner
    // and counts for neither. The per-match averages do include undecided matches.
    std::snprintf(buf, sizeof buf,
                  "{\"summary\":true,\"matches\":%zu,\"decided\":%d,\"blueWins\":%d,"
                  "\"redWins\":%d,\"blueShare\":%.3f,\"medianGameSeconds\":%.2f,"
                  "\"longestGameSeconds\":%.2f,\"goalsPerMatch\":%.2f,\"outsPerMatch\":%.2f,"
                  "\"ownGoalShare\":%.3f,\"kickoffGoalShare\":%.3f,\"upsideDownShare\":%.3f,"
                  "\"matchesWithCarStall5s\":%d,\"longestCarStall\":%.2f,"
                  "\"safetyRestarts\":%d,\"carRecoveries\":%d,\"powerUpsSpawnedPerMatch\":%.2f,"
                  "\"powerUpsTakenPerMatch\":%.2f}",
                  n, decided, blueWins, decided - blueWins, share(blueWins, decided), median,
                  longest, share(goals, static_cast<double>(n)),
                  share(outs, static_cast<double>(n)), share(ownGoals, goals),
                  share(kickoffGoals, goals), share(upsideDown, static_cast<double>(n)), longStalls,
                  longestStall, restarts, recoveries, share(spawned, static_cast<double>(n)),
                  share(taken, static_cast<double>(n)));
    return buf;
}

int runExhibition(const ExhibitionOptions& options, std::ostream& out, std::ostream& err) {
    if (std::string wrong = checkExhibitionOptions(options); !wrong.empty()) {
        err << "axleball: " << wrong << '\n';
        return 2;
    }
    std::vector<MatchRecord> records;
    bool allGood = true;
    for (int i = 0; i < options.matches; ++i) {
        records.push_back(playExhibitionMatch(options.seed + i, options));
        // Flushed per match, so that a reader of the output can follow a long run and keeps the
        // finished lines if it is cut short.
        out << toJson(records.back()) << '\n' << std::flush;
        // One bad match settles the exit code, but the remaining matches are still played.
        allGood = allGood && records.back().decided && records.back().backInMenu;
    }
    out << summaryJson(records) << '\n';
    return allGood ? 0 : 1;
}

} // namespace game
