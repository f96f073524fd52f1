#pragma once
// DailyRewardCalendar: the day-by-day reward. The days of a streak pay rising amounts; a day
// can be claimed once a whole day has passed since the last claim, the streak goes on from
// the last day claimed when exactly one day has passed and starts again at day 1 after two or
// more (or after the last day). The last claimed day and its time are kept under "LastReward"
// and "LastRewardTime". The calendar reads the device's clock each time it looks (tests give
// it a clock of their own); a stored time it cannot read counts as no claim at all.
//
// The match controller holds it; its panel is a grid of day cards (claimed, available and
// locked looks), a claim button and the countdown to the next day.

#include "career/calendar_time.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

#include <optional>
#include <string>
#include <vector>

namespace eng {
class GameObject;
class Label;
class UiSprite;
} // namespace eng

namespace game {

class MainScript;

class DailyRewardCalendar {
  public:
    /// The day's amounts, day 1 first (scene data).
    std::vector<int> dailyRewards;
    eng::Ref<eng::GameObject> dailyRewPanel;

    /// Finds the panel, its cards and labels by name, registers its buttons and back-key row
    /// and starts the panel's per-frame refresh; called when the controller wakes.
    void wake(MainScript& m);
    void setClock(CalendarClock clock) { clock_ = std::move(clock); }

    /// The day that can be claimed now, 1 to the number of days, or 0 when none is due yet.
    int availableDay() const;
    /// Claims the day if it is the available one: the claim's coins start through the menu,
    /// the day and the time are stored. Another day changes nothing and says why in the log.
    bool claim(int day);
    /// The countdown label's text; empty while a day is available.
    std::string countdownText() const;

    void dailyRewPanelOpen();
    void dailyRewPanelClose();

  private:
    enum class Look { Claimed, Available, Locked };
    struct Card {
        eng::Ref<eng::UiSprite> face;
        eng::Ref<eng::Label> amount;
    };
    /// The last stored claim; nullopt before the first one or when it cannot be read.
    std::optional<CalendarTime> lastClaim() const;
    Look lookOf(int day, int available) const;
    void refresh();
    /// The calendar's close button (which the back key presses): through the menu's
    /// screen effects.
    void closeFully();
    eng::Routine dailyRewardClock();

    MainScript* m_ = nullptr;
    CalendarClock clock_ = CalendarTime::now;
    std::vector<Card> cards_;
    eng::Ref<eng::Label> countdown_;
    /// The unreadable stored time last reported, so that the log says it once.
    mutable std::string unreadableReported_;
};

} // namespace game
