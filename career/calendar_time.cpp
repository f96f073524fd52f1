/*
 * Converts between a moment, held as UTC ticks with a zone offset, and a fixed-width text of the
 * local time. Parsing checks the shape, then the digits, then the ranges, and only then takes the
 * offset away to reach UTC; formatting adds the offset back and splits the result into a date and
 * a time of day. A tick is 100 nanoseconds in both directions, which is what the seven fractional
 * digits can hold.
 */
#include "career/calendar_time.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace game {

namespace {

namespace chr = std::chrono;

// The furthest zone in use is UTC+14; parse() refuses offsets beyond 14 hours on either side.
constexpr int kMaxOffsetMinutes = 14 * 60;

/// The digits at [at, at + count) as a number; nullopt when any is not a digit.
std::optional<int> digits(std::string_view s, size_t at, size_t count) {
    // There is no bounds check: the caller makes sure that the span lies within the text. Its
    // longest span is seven digits, at most 9,999,999, which an int holds.
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        value = value * 10 + (s[i] - '0');
    }
    return value;
}

// Rounds down where plain division rounds toward zero. One tick before 1970 thus falls on day -1
// at 23:59:59.9999999, not on day 0 with a negative time.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

} // namespace

CalendarTime CalendarTime::now() {
    auto since = chr::system_clock::now().time_since_epoch();
    std::time_t seconds = chr::duration_cast<chr::seconds>(since).count();
    std::tm local{};
    // The offset filled in here is in seconds east of UTC and includes any daylight saving in
    // force at that moment.
    localtime_r(&seconds, &local);
    return {chr::duration_cast<chr::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>>(since)
                .count(),
            static_cast<int>(local.tm_gmtoff / 60)};
}

std::optional<CalendarTime> CalendarTime::parse(std::string_view s) {
    // YYYY-MM-DDTHH:MM:SS.fffffff+HH:MM
    constexpr std::string_view kShape = "0000-00-00T00:00:00.0000000+00:00";
    if (s.size() != kShape.size()) return std::nullopt;
    // In the pattern '0' and '+' only mark places whose characters are checked further down; the
    // other characters must match exactly.
    for (size_t i = 0; i < s.size(); ++i)
        if (kShape[i] != '0' && kShape[i] != '+' && s[i] != kShape[i]) return std::nullopt;
    auto year = digits(s, 0, 4), month = digits(s, 5, 2), day = digits(s, 8, 2);
    auto hour = digits(s, 11, 2), minute = digits(s, 14, 2), second = digits(s, 17, 2);
    auto fraction = digits(s, 20, 7), offHours = digits(s, 28, 2), offMinutes = digits(s, 31, 2);
    char sign = s[27];
    if (!year || !month || !day || !hour || !minute || !second || !fraction || !offHours ||
        !offMinutes || (sign != '+' && sign != '-'))
        return std::nullopt;
    chr::year_month_day date{chr::year{*year}, chr::month(unsigned(*month)),
                             chr::day(unsigned(*day))};
    int offset = (*offHours * 60 + *offMinutes) * (sign == '-' ? -1 : 1);
    // The date check turns away days such as 30 February before the conversion to a day count. A
    // leap second written as 60 is refused too.
    if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59 || *offMinutes > 59 ||
        offset > kMaxOffsetMinutes || offset < -kMaxOffsetMinutes)
        return std::nullopt;
    std::int64_t localSeconds =
        std::int64_t(chr::sys_days(date).time_since_epoch().count()) * 86'400 + *hour * 3600 +
        *minute * 60 + *second;
    // Local time less the offset is UTC: 07:30 at +01:00 is stored as 06:30.
    return CalendarTime{(localSeconds - offset * 60) * kTicksPerSecond + *fraction, offset};
}

std::string CalendarTime::format() const {
    std::int64_t local = utcTicks + std::int64_t(offsetMinutes) * 60 * kTicksPerSecond;
    std::int64_t days = floorDiv(local, kTicksPerDay);
    // Since the day was rounded down, this lies between 0 and one tick short of a day, so no field
    // printed below is negative.
    std::int64_t inDay = local - days * kTicksPerDay;
    chr::year_month_day date{chr::sys_days(chr::days(days))};
    std::int64_t seconds = inDay / kTicksPerSecond;
    // The sign is printed on its own, so the hours and minutes come from the magnitude: -330
    // becomes "-05:30".
    int offset = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%07lld%c%02d:%02d",
                  int(date.year()), unsigned(date.month()), unsigned(date.day()),
                  int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60),
                  static_cast<long long>(inDay % kTicksPerSecond), offsetMinutes < 0 ? '-' : '+',
                  offset / 60, offset % 60);
    return text;
}

} // namespace game
