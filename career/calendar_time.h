#pragma once
// CalendarTime: a moment of the daily-reward calendar's clock, as the store keeps it: the
// local date and time with seven fractional digits and the zone offset,
// "2026-12-25T07:30:00.0000000+01:00". Reading is strict: anything else is no time at all.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct CalendarTime {
    static constexpr std::int64_t kTicksPerSecond = 10'000'000; // the seven fractional digits
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

    /// Ticks since 1970-01-01 00:00 UTC.
    std::int64_t utcTicks = 0;
    /// The zone's offset from UTC, in minutes.
    int offsetMinutes = 0;

    /// The device's clock now, in its own zone.
    static CalendarTime now();
    /// The stored form; nullopt unless the text is exactly that form with a real date.
    static std::optional<CalendarTime> parse(std::string_view text);
    std::string format() const;
};

/// Where the calendar reads the time: the device's clock in the game, a set one in tests.
using CalendarClock = std::function<CalendarTime()>;

} // namespace game
