#include "match/exhibition.h"

#include "field/sound_clips.h"
#include "match/ball_watchdog.h"
#include "match/main_script.h"
#include "match/pref_keys.h"
#include "match/quick_start.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/prefs.h"
#include "platform/ui/widgets.h"
#include "powerups/power_ups.h"
#include "scene/contract.h"
#include "scene/game_scene.h"
#include "scene/match_scene.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string_view>

namespace game {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kResultScreenWait = 3; // game seconds for the result panel to settle
constexpr int kButtonSource = 7001;

template <class T> T* scriptOn(eng::Scene& scene, std::string_view name) {
    eng::GameObject* o = scene.find(name);
    return o ? o->getComponent<T>() : nullptr;
}

/// Counts kick-offs as the moments the ball is frozen for its blink.
struct KickOffCounter {
    bool wasFrozen = false;
    int count = 0;
    void observe(const MainScript& m) {
        auto* body = m.activeTop ? m.activeTop->getComponent<eng::Rigidbody2D>() : nullptr;
        bool frozen = body && body->isKinematic();
        if (frozen && !wasFrozen) ++count;
        wasFrozen = frozen;
    }
};

bool pressMenuButton(eng::Engine& e) {
    eng::GameObject* o = e.scene().find(obj::kMenuButtonEndGame);
    auto* button = o ? o->getComponent<eng::Button>() : nullptr;
    if (!button) return false;
    e.input().pressButton(*button, kButtonSource);
    e.frame(kFrame);
    e.input().releaseButton(*button, kButtonSource, true);
    e.frame(kFrame);
    return true;
}

} // namespace

MatchRecord playExhibitionMatch(std::uint64_t seed, const ExhibitionOptions& options) {
    MatchRecord r;
    r.seed = seed;
    r.arena = options.arena;
    r.weather = options.weather;

    eng::EngineConfig config;
    config.seed = seed;
    config.ads = std::make_shared<eng::HouseAds>(options.ads);
    eng::Engine e(config);
    e.log().echo = options.log;
    addSharedGameClips(e.audio());
    e.prefs().setInt(keys::mapStatus, options.arena);
    e.prefs().setInt(keys::weatherStatus, options.weather);
    if (options.powerUps) e.prefs().setInt(keys::powerUpStatus, *options.powerUps ? 0 : 1);
    e.loadScene(buildMatchScene);
    auto* m = scriptOn<MainScript>(e.scene(), obj::kMainObj);
    if (!m || !quickStart(e, "cpu")) return r;

    KickOffCounter kickOffs;
    const double start = e.time().time();
    while (!m->gameEndFlag && e.time().time() - start < options.maxGameSeconds) {
        e.frame(kFrame);
        kickOffs.observe(*m);
    }
    r.gameSeconds = e.time().time() - start;
    r.blueScore = m->blueTeamScore;
    r.redScore = m->redTeamScore;
    r.goals = m->totalGoalCount;
    r.outs = m->totalBoundCount;
    r.kickOffs = kickOffs.count;
    if (auto* dog = scriptOn<BallWatchdog>(e.scene(), obj::kBallWatchdog))
        r.safetyRestarts = dog->restarts;
    if (m->u) {
        r.powerUpsSpawned = m->u->spawnedCount;
        r.powerUpsTaken = m->u->takenCount;
    }
    r.decided = m->gameEndFlag;
    if (!r.decided) return r;
    r.winner = r.blueScore > r.redScore ? "blue" : "red";

    e.advanceSeconds(kResultScreenWait);
    r.backInMenu = pressMenuButton(e);
    e.advanceSeconds(1);
    r.backInMenu = r.backInMenu && !m->_cpuvscpumode && !m->gameEndFlag;
    return r;
}

std::string toJson(const MatchRecord& r) {
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "{\"seed\":%llu,\"arena\":%d,\"weather\":%d,\"decided\":%s,\"winner\":\"%s\","
                  "\"score\":[%d,%d],\"gameSeconds\":%.2f,\"goals\":%d,\"outs\":%d,"
                  "\"kickOffs\":%d,\"safetyRestarts\":%d,\"backInMenu\":%s,"
                  "\"powerUpsSpawned\":%d,\"powerUpsTaken\":%d}",
                  static_cast<unsigned long long>(r.seed), r.arena, r.weather,
                  r.decided ? "true" : "false", r.winner.c_str(), r.blueScore, r.redScore,
                  r.gameSeconds, r.goals, r.outs, r.kickOffs, r.safetyRestarts,
                  r.backInMenu ? "true" : "false", r.powerUpsSpawned, r.powerUpsTaken);
    return buf;
}

std::string summaryJson(const std::vector<MatchRecord>& records) {
    int decided = 0, blueWins = 0, goals = 0, restarts = 0, spawned = 0, taken = 0;
    std::vector<double> lengths;
    for (const auto& r : records) {
        decided += r.decided;
        blueWins += r.winner == "blue";
        goals += r.goals;
        restarts += r.safetyRestarts;
        spawned += r.powerUpsSpawned;
        taken += r.powerUpsTaken;
        lengths.push_back(r.gameSeconds);
    }
    std::sort(lengths.begin(), lengths.end());
    const size_t n = lengths.size();
    double median =
        n == 0 ? 0 : (n % 2 ? lengths[n / 2] : (lengths[n / 2 - 1] + lengths[n / 2]) / 2);
    double longest = n == 0 ? 0 : lengths.back();
    auto perMatch = [n](int total) { return n ? static_cast<double>(total) / n : 0.0; };
    char buf[384];
    std::snprintf(buf, sizeof buf,
                  "{\"summary\":true,\"matches\":%zu,\"decided\":%d,\"blueWins\":%d,"
                  "\"redWins\":%d,\"medianGameSeconds\":%.2f,\"longestGameSeconds\":%.2f,"
                  "\"goalsPerMatch\":%.2f,\"safetyRestarts\":%d,"
                  "\"powerUpsSpawnedPerMatch\":%.2f,\"powerUpsTakenPerMatch\":%.2f}",
                  n, decided, blueWins, decided - blueWins, median, longest, perMatch(goals),
                  restarts, perMatch(spawned), perMatch(taken));
    return buf;
}

int runExhibition(const ExhibitionOptions& options, std::ostream& out) {
    std::vector<MatchRecord> records;
    bool allGood = true;
    for (int i = 0; i < options.matches; ++i) {
        records.push_back(playExhibitionMatch(options.seed + i, options));
        out << toJson(records.back()) << '\n' << std::flush;
        allGood = allGood && records.back().decided && records.back().backInMenu;
    }
    out << summaryJson(records) << '\n';
    return allGood ? 0 : 1;
}

} // namespace game
