/*
 * Checks the daily reward from the stored claim time to the paid coins, and the text form that
 * time is kept in. CalendarScene replaces the calendar's clock with a value the tests move by
 * hand, while the engine's own time drives panels and coins. Seeds write the last claimed day and
 * its time before launch; the tests then ask which day is available, claim it, and read back
 * preferences, labels and log.
 */
#include "career/calendar_time.h"
#include "match/pref_keys.h"
#include "tests/career/gold_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using game::CalendarTime;
using goldtest::GoldScene;
namespace keys = game::keys;

namespace {

// All three are counted in ticks, the unit of utcTicks, so they can be added to a time directly.
constexpr std::int64_t kSecond = CalendarTime::kTicksPerSecond;
constexpr std::int64_t kHour = 3600 * kSecond;
constexpr std::int64_t kDay = 24 * kHour;
// 2026-12-25 09:30:00 at +02:00.
const CalendarTime kClaimed{*CalendarTime::parse("2026-12-25T09:30:00.0000000+02:00")};

// Two clocks run apart here: advancing the engine moves animations but not now, and later() moves
// now but runs no frame.
struct CalendarScene : GoldScene {
    CalendarTime now = kClaimed;
    explicit CalendarScene(const std::function<void(eng::Prefs&)>& seed = {})
        : GoldScene(eng::Platform::Android, "", seed) {
        // The base class has already loaded the scene and run two frames by this point. The clock
        // reads now through this, so the scene must stay where it was built.
        m().calendar().setClock([this] { return now; });
        e.advanceSeconds(0.3);
    }
    // Negative ticks set the clock back.
    void later(std::int64_t ticks) { now.utcTicks += ticks; }
};

// Makes a seed that stores a claim of the given day. Without a time it is the moment
// CalendarScene's clock starts at, so the ticks later passed to later() are exactly the time since
// the claim. Both values are captured by copy because the seed runs after this function has
// returned.
auto claimedOn(int day, std::string time = kClaimed.format()) {
    return [day, time](eng::Prefs& p) {
        p.setInt(keys::lastReward, day);
        p.setString(keys::lastRewardTime, time);
    };
}

} // namespace

TEST(CalendarTime, ReadsOnlyItsOwnFormAndWritesItBack) {
    struct Case {
        const char* text;
        bool readable;
    } cases[] = {
        {"2026-12-25T09:30:00.0000000+02:00", true},
        {"2024-02-29T23:59:59.9999999-05:30", true},
        {"1999-01-01T00:00:00.1234567+00:00", true},
        {"2026-02-29T10:00:00.0000000+00:00", false}, // no such day
        {"2026-13-01T10:00:00.0000000+00:00", false},
        {"2026-12-25T24:00:00.0000000+00:00", false},
        {"2026-12-25T09:30:00+02:00", false}, // no fraction
        {"2026-12-25 09:30:00.0000000+02:00", false},
        {"2026-12-25T09:30:00.0000000+15:00", false},
        {"2026-12-25T09:30:00.0000000+02:00x", false},
        {"12/25/2026 09:30:00", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<CalendarTime> t = CalendarTime::parse(c.text);
        ASSERT_EQ(t.has_value(), c.readable);
        if (t) {
            // Reading and writing must be exact inverses, down to the seventh digit of the
            // fraction and the zone, since the stored text is what the next launch reads.
            EXPECT_EQ(t->format(), c.text);
        }
    }
    // The same moment in two zones.
    EXPECT_EQ(CalendarTime::parse("2026-12-25T09:30:00.0000000+02:00")->utcTicks,
              CalendarTime::parse("2026-12-25T07:30:00.0000000+00:00")->utcTicks);
    EXPECT_TRUE(CalendarTime::parse(CalendarTime::now().format()));
}

TEST(DailyReward, TheAvailableDayFollowsTheStreak) {
    struct Case {
        const char* what;
        std::function<void(eng::Prefs&)> stored;
        std::int64_t since; // clock minus the stored claim
        // The day of the streak that may be claimed now, or 0 for none.
        int available;
    } cases[] = {
        {"never claimed", {}, 0, 1},
        {"same day", claimedOn(3), 5 * kHour, 0},
        {"one day later", claimedOn(3), kDay + kHour, 4},
        {"two days later", claimedOn(3), 2 * kDay + kHour, 1},
        {"after the last day", claimedOn(7), kDay, 1},
        {"clock set back a little", claimedOn(3), -3 * kHour, 0},
        {"clock set back a day", claimedOn(3), -(kDay + kHour), 4},
        {"damaged time", claimedOn(3, "yesterday"), 0, 1},
        {"time without its fraction", claimedOn(3, "2026-12-25T09:30:00+02:00"), 0, 1},
    };
    // With day 3 claimed, 5 hours later gives 0, 25 hours gives day 4, and 49 hours breaks the
    // streak back to day 1. A clock set back counts by the size of the gap: 3 hours gives 0, 25
    // hours gives day 4. Day 7 is followed by day 1, and a time that cannot be read counts as no
    // claim.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case passes an empty function, which GoldScene tests for and skips.
        CalendarScene s(c.stored);
        s.later(c.since);
        // No frame runs after the clock is moved, so the answer has to come from the clock as it
        // stands at this call.
        EXPECT_EQ(s.m().calendar().availableDay(), c.available);
    }
}

TEST(DailyReward, ADamagedTimeIsReportedOnceAndGivesWayToTheNextClaim) {
    CalendarScene s(claimedOn(3, "2026-12-25T09:30:00.0000000+02:00junk"));
    s.m().dailyRewPanelOpen();
    // Half a second is many frames of an open panel, which would repeat the message if each look
    // at the time reported it.
    s.e.advanceSeconds(0.5);
    EXPECT_EQ(s.logged("cannot read the last claim time"), 1);
    // Day 1, although day 3 is stored: without a readable time the streak starts over.
    EXPECT_TRUE(s.m().calendar().claim(1));
    EXPECT_EQ(s.e.prefs().getString(keys::lastRewardTime), kClaimed.format());
}

TEST(DailyReward, AClaimPaysTheDayWithCoinsAndClosesTheCalendar) {
    // Claimed 24.5 hours before the clock's 09:30 on the 25th, so one whole day has passed and day
    // 2, worth 30, is due.
    CalendarScene s(claimedOn(1, "2026-12-24T09:00:00.0000000+02:00"));
    game::MainScript& m = s.m();
    s.e.ui().call("dailyRewPanelOpen");
    s.e.advanceSeconds(0.4);
    EXPECT_TRUE(m.dailyRewardOpenFlag);
    s.e.ui().call("dailyRewardClaim");
    // The day is stored within the claim call, ahead of the coins.
    EXPECT_EQ(s.e.prefs().getInt(keys::lastReward), 2);
    EXPECT_EQ(s.find("dailyGotLabel")->getComponent<eng::Label>()->text,
              "YOU GOT [FFff00]30 [-]COINS!!!");
    EXPECT_EQ(s.gold(), 150) << "the cards step aside before the coins fly";
    auto* cards = s.find("dailyCalendarScreen")->getComponent<eng::AlphaGroup>();
    s.e.advanceSeconds(0.3);
    EXPECT_EQ(s.gold(), 150 + 30);
    EXPECT_FLOAT_EQ(cards->alpha, 0);
    s.press(eng::Key::Back); // not during the claim's first steps
    EXPECT_TRUE(m.dailyRewardOpenFlag);
    s.e.advanceSeconds(0.8);
    EXPECT_TRUE(s.shownEverywhere(180));
    s.e.advanceSeconds(0.7);
    EXPECT_FLOAT_EQ(cards->alpha, 1) << "the cards are back once the coins have landed";
    s.e.advanceSeconds(0.8);
    EXPECT_FALSE(m.dailyRewardOpenFlag); // closed by itself 2 s after the credit
}

TEST(DailyReward, OtherDaysAreRefusedWithTheReason) {
    CalendarScene s;
    auto& calendar = s.m().calendar();
    EXPECT_FALSE(calendar.claim(3));
    EXPECT_EQ(s.logged("Cannot Claim this reward! Can only claim reward #1"), 1);
    // Day 1 is now taken, so the refusal of day 2 below is for the date and no longer for the
    // order; hence the different message.
    EXPECT_TRUE(calendar.claim(1));
    EXPECT_FALSE(calendar.claim(2));
    EXPECT_EQ(s.logged("Reward already claimed. Try again tomorrow"), 1);
    // The credit comes after the claim call, so it needs time to land. The sum also shows that the
    // two refused claims paid nothing.
    s.e.advanceSeconds(3);
    EXPECT_EQ(s.gold(), 150 + 20);
}

TEST(DailyReward, TheCountdownShowsTheTimeToTheNextDay) {
    CalendarScene s(claimedOn(2));
    // 1:02:03 after the claim leaves 24:00:00 - 1:02:03 = 22:57:57.
    s.later(kHour + 2 * 60 * kSecond + 3 * kSecond);
    s.m().dailyRewPanelOpen();
    s.e.advanceFrames(1);
    EXPECT_EQ(s.find("dailyCountdown")->getComponent<eng::Label>()->text,
              "REtURN IN <color=#ffff00>22:57:57</color> tO CLAIM YOUR REWARD.");
    // Now 24:02:03 after the claim: the wait is over, the text empties while the panel stays open,
    // and day 3 follows day 2.
    s.later(23 * kHour);
    s.e.advanceFrames(1);
    EXPECT_EQ(s.find("dailyCountdown")->getComponent<eng::Label>()->text, "");
    EXPECT_EQ(s.m().calendar().availableDay(), 3);
}

TEST(DailyReward, TheMenuButtonOpensItAndTheBackKeyClosesIt) {
    CalendarScene s;
    ASSERT_NE(s.find("dailyRewardButton"), nullptr);
    s.e.ui().call("dailyRewPanelOpen");
    s.e.advanceSeconds(0.4);
    ASSERT_NE(s.find("DailyRewPanel"), nullptr);
    s.press(eng::Key::Back);
    // The flag falls with the key press, while the panel object is given 0.4 s to go.
    EXPECT_FALSE(s.m().dailyRewardOpenFlag);
    EXPECT_FALSE(s.m().quitFlag);
    s.e.advanceSeconds(0.4);
    EXPECT_EQ(s.find("DailyRewPanel"), nullptr);
}
