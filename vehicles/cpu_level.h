#pragma once
// The computer driver's level: how quickly it reacts, how far and how well-timed it jumps, how
// carefully it aims and how often it holds back to defend. Stored under "cpuLevel_", where a
// missing key (0) is the normal level.

#include <optional>
#include <string_view>

namespace eng {
class Prefs;
}

namespace game {

enum class CpuLevel { Easy, Normal, Hard };

/// "easy", "normal" or "hard".
std::string_view cpuLevelName(CpuLevel level);
std::optional<CpuLevel> parseCpuLevel(std::string_view name);

/// The level in force: a tournament match's cup decides it (career/cups.h), else the stored one.
CpuLevel storedCpuLevel(const eng::Prefs& prefs);
void storeCpuLevel(eng::Prefs& prefs, CpuLevel level);

} // namespace game
