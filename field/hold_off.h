#pragma once
// The hold-off of a sound: a gate that lets one play through and then stays shut for a short
// time of game time, so that a burst of contacts makes one sound.

#include "platform/core/script.h"

#include <string_view>

namespace game {

/// Shuts the gate, waits the given game seconds, opens it again.
inline eng::Routine holdOff(bool& gate, double seconds) {
    gate = false;
    co_await eng::waitSeconds(seconds);
    gate = true;
}

/// True when the gate is open; then the owner's routine of that name holds it shut.
inline bool passGate(eng::Script& owner, bool& gate, std::string_view routine, double seconds) {
    if (!gate) return false;
    owner.startRoutine(routine, holdOff(gate, seconds));
    return true;
}

} // namespace game
