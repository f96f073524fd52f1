#include "vehicles/cpu_level.h"

#include "career/cups.h"
#include "match/pref_keys.h"
#include "platform/store/prefs.h"

#include <array>

namespace game {

namespace {

struct LevelEntry {
    CpuLevel level;
    std::string_view name;
    int stored; // 0 first: a missing key reads as the normal level
};
constexpr std::array<LevelEntry, 3> kLevels = {{
    {CpuLevel::Normal, "normal", 0},
    {CpuLevel::Easy, "easy", 1},
    {CpuLevel::Hard, "hard", 2},
}};

} // namespace

std::string_view cpuLevelName(CpuLevel level) {
    for (const LevelEntry& e : kLevels)
        if (e.level == level) return e.name;
    return "normal";
}

std::optional<CpuLevel> parseCpuLevel(std::string_view name) {
    for (const LevelEntry& e : kLevels)
        if (e.name == name) return e.level;
    return std::nullopt;
}

CpuLevel storedCpuLevel(const eng::Prefs& prefs) {
    // A tournament match is played at its cup's level, whatever the stored one.
    if (auto cup = tournamentCpuLevel(prefs)) return *cup;
    const int stored = prefs.getInt(keys::cpuLevel);
    for (const LevelEntry& e : kLevels)
        if (e.stored == stored) return e.level;
    return CpuLevel::Normal;
}

void storeCpuLevel(eng::Prefs& prefs, CpuLevel level) {
    for (const LevelEntry& e : kLevels)
        if (e.level == level) prefs.setInt(keys::cpuLevel, e.stored);
}

} // namespace game
