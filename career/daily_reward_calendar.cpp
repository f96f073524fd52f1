/*
 * Works out which day of the streak is due from two stored values and the clock, and shows the
 * result on the day cards. wake must run first: it binds the controller, collects the cards and
 * registers the buttons, and until then the public calls do nothing. Claiming, the card looks and
 * the countdown all ask availableDay afresh, so no due day is kept that could go stale. A claim
 * writes the stored values and then redraws; while the panel is open, a routine redraws it every
 * frame.
 */
#include "career/daily_reward_calendar.h"

#include "match/main_script.h"
#include "match/pref_keys.h"
#include "menus/main_menu_script.h"
#include "platform/core/scene.h"
#include "platform/store/prefs.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace game {

namespace {

constexpr float kFadeIn = 0.3f, kFadeOut = 0.2f;
constexpr std::int64_t kDay = CalendarTime::kTicksPerDay;

const eng::Color kClaimedLook{0.45f, 0.78f, 0.45f, 1};
const eng::Color kAvailableLook{1, 0.84f, 0.2f, 1};
const eng::Color kLockedLook{0.42f, 0.45f, 0.52f, 1};

/// A descendant by name, inactive ones included; none under no root.
eng::GameObject* findBelow(const eng::GameObject* root, std::string_view name) {
    return root ? root->findDescendant(name) : nullptr;
}

template <class W> W* widgetBelow(const eng::GameObject* root, std::string_view name) {
    eng::GameObject* o = findBelow(root, name);
    return o ? o->getComponent<W>() : nullptr;
}

} // namespace

void DailyRewardCalendar::wake(MainScript& m) {
    m_ = &m;
    dailyRewPanel = findBelow(m.scene().findRoot(obj::kCanvas), obj::kDailyRewPanel);
    const eng::GameObject* panel = dailyRewPanel.get();
    // Cleared so that a second wake does not append a second set. Entry i belongs to day i + 1,
    // and dailyRewards must be filled by now, because its size decides how many cards and handlers
    // there are.
    cards_.clear();
    for (size_t day = 1; day <= dailyRewards.size(); ++day) {
        std::string card = std::string(obj::kDailyDayCard) + std::to_string(day);
        eng::GameObject* o = findBelow(panel, card);
        // A card or label that is not found stays null here, and refresh skips it; the day's
        // handler is registered all the same.
        cards_.push_back({o ? o->getComponent<eng::UiSprite>() : nullptr,
                          widgetBelow<eng::Label>(o, obj::kDailyDayAmount)});
        m.ui().registerHandler(
            std::string(handler::kDailyRewardDay) + std::to_string(day),
            [this, day] { claim(static_cast<int>(day)); }, m);
    }
    countdown_ = widgetBelow<eng::Label>(panel, obj::kDailyCountdown);
    // With nothing due this passes 0, which claim refuses with a log line.
    m.ui().registerHandler(
        std::string(handler::kDailyRewardClaim), [this] { claim(availableDay()); }, m);
    m.ui().registerHandler(
        std::string(handler::kDailyRewPanelOpen), [this] { dailyRewPanelOpen(); }, m);
    m.ui().registerHandler(
        std::string(handler::kCloseDailyFull), [this] { closeFully(); }, m);
    // The row applies only while the panel is open and may be closed, and it calls the close
    // button's own handler, so both ways out run the same steps.
    m.backKeys().add({backkey::kDailyReward,
                      [this] { return m_->dailyRewardOpenFlag && m_->dailyRewardcanClosable; },
                      [this] { m_->ui().call(handler::kCloseDailyFull); }},
                     m);
}

void DailyRewardCalendar::closeFully() {
    if (auto* menu = m_->findScript<MainMenuScript>(obj::kMainMenuButtonsPanel))
        menu->closeDailyFull();
    else
        dailyRewPanelClose();
}

std::optional<CalendarTime> DailyRewardCalendar::lastClaim() const {
    if (!m_) return std::nullopt;
    std::string stored = m_->prefs().getString(keys::lastRewardTime);
    if (stored.empty()) return std::nullopt;
    auto parsed = CalendarTime::parse(stored);
    // The complaint is made once per distinct text, since this runs every frame while the panel is
    // open.
    if (!parsed && stored != unreadableReported_) {
        unreadableReported_ = stored;
        m_->log("daily reward: cannot read the last claim time '" + stored +
                "', counted as no claim yet");
    }
    return parsed;
}

int DailyRewardCalendar::availableDay() const {
    if (!m_ || dailyRewards.empty()) return 0;
    auto last = lastClaim();
    if (!last) return 1;
    // Whole days, the remainder dropped: a gap of 23 hours gives 0, 25 hours gives 1, 48 hours
    // gives 2.
    std::int64_t days = std::llabs(clock_().utcTicks - last->utcTicks) / kDay;
    if (days == 0) return 0;
    int lastDay = m_->prefs().getInt(keys::lastReward);
    // With seven amounts and a gap of one day, last day 3 leads to 4, while 7 is out of range for
    // a next day and leads back to 1.
    if (days > 1 || lastDay < 0 || lastDay >= static_cast<int>(dailyRewards.size())) return 1;
    return lastDay + 1;
}

bool DailyRewardCalendar::claim(int day) {
    if (!m_) return false;
    int available = availableDay();
    // The test for 0 is needed besides the comparison: the claim button passes 0 when nothing is
    // due, which would match and then index before the first amount.
    if (available == 0 || day != available) {
        m_->log(available == 0 ? std::string("Reward already claimed. Try again tomorrow")
                               : "Cannot Claim this reward! Can only claim reward #" +
                                     std::to_string(available));
        return false;
    }
    int amount = dailyRewards[static_cast<size_t>(day - 1)];
    if (auto* menu = m_->findScript<MainMenuScript>(obj::kMainMenuButtonsPanel))
        menu->startRoutine("claimclaim", menu->claimclaim(amount));
    // The day and the time belong together: availableDay takes the gap from one and the place in
    // the streak from the other. The redraw comes after both, so that it shows the new claim.
    m_->prefs().setInt(keys::lastReward, day);
    m_->prefs().setString(keys::lastRewardTime, clock_().format());
    refresh();
    return true;
}

std::string DailyRewardCalendar::countdownText() const {
    auto last = lastClaim();
    if (!last || availableDay() != 0) return "";
    std::int64_t left = (last->utcTicks + kDay - clock_().utcTicks) / CalendarTime::kTicksPerSecond;
    // The clock is read again after availableDay read it, so the day may have run out in between;
    // the text then stays at zero.
    if (left < 0) left = 0;
    char hms[32];
    std::snprintf(hms, sizeof hms, "%02lld:%02lld:%02lld", static_cast<long long>(left / 3600),
                  static_cast<long long>(left / 60 % 60), static_cast<long long>(left % 60));
    return std::string("REtURN IN <color=#ffff00>") + hms + "</color> tO CLAIM YOUR REWARD.";
}

DailyRewardCalendar::Look DailyRewardCalendar::lookOf(int day, int available) const {
    // While a day is due, the ones before it count as claimed: with day 4 due, 1 to 3 are claimed
    // and 5 on are locked. After a broken streak day 1 is due and the rest lock again. With
    // nothing due, the stored last day is the border.
    if (available != 0)
        return day < available ? Look::Claimed : day == available ? Look::Available : Look::Locked;
    return day <= m_->prefs().getInt(keys::lastReward) ? Look::Claimed : Look::Locked;
}

void DailyRewardCalendar::refresh() {
    if (!m_) return;
    int available = availableDay();
    for (size_t i = 0; i < cards_.size(); ++i) {
        Look look = lookOf(static_cast<int>(i + 1), available);
        if (cards_[i].face)
            cards_[i].face->color = look == Look::Claimed     ? kClaimedLook
                                    : look == Look::Available ? kAvailableLook
                                                              : kLockedLook;
        if (cards_[i].amount)
            cards_[i].amount->text =
                look == Look::Claimed ? "CLAIMED" : std::to_string(dailyRewards[i]);
    }
    if (countdown_) countdown_->text = countdownText();
}

// Never ends by itself; with the panel closed it merely waits for the next frame. That is why
// opening the panel checks whether it already runs before starting it.
eng::Routine DailyRewardCalendar::dailyRewardClock() {
    for (;;) {
        if (m_ && m_->dailyRewardOpenFlag) refresh();
        co_await eng::nextFrame();
    }
}

void DailyRewardCalendar::dailyRewPanelOpen() {
    if (!m_ || !dailyRewPanel) return;
    m_->dailyRewardOpenFlag = true;
    dailyRewPanel->setActive(true);
    if (auto* w = dailyRewPanel->getComponent<eng::Widget>()) m_->tweens().fade(*w, 1, kFadeIn);
    refresh();
    m_->wallet().refreshLabels();
    if (!m_->isRoutineRunning("dailyRewardClock"))
        m_->startRoutine("dailyRewardClock", dailyRewardClock());
    if (auto* menu = m_->findScript<MainMenuScript>(obj::kMainMenuButtonsPanel)) menu->dailyAc();
}

void DailyRewardCalendar::dailyRewPanelClose() {
    if (!m_ || !dailyRewPanel) return;
    m_->dailyRewardOpenFlag = false;
    m_->panelDeaktif(dailyRewPanel.get());
    if (auto* w = dailyRewPanel->getComponent<eng::Widget>()) m_->tweens().fade(*w, 0, kFadeOut);
}

} // namespace game
