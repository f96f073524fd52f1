/*
 * Turns a match's counts into texts, bar widths and dot positions on widgets that were built
 * beforehand. show() runs whenever the component is enabled, finds the counts through the main
 * script's activeTop, and passes value pairs to showRow() and goal times to showGoals(). If it
 * finds no counts it only logs, and the widgets keep what they held.
 */
#include "match/match_summary.h"

#include "match/main_script.h"
#include "match/match_stats.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

namespace {

std::string secondsText(double seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f s", seconds);
    return buf;
}

/// Sets a bar that grows from one end of the row to the width given.
void setBar(eng::Ref<eng::Panel>& bar, float width, float fromX) {
    if (!bar) return;
    bar->size.x = width;
    eng::Vec3 at = bar->gameObject().localPosition();
    // The position is the bar's centre, hence the half width: 142.5 wide from -95 is centred at
    // -23.75.
    at.x = fromX + width / 2;
    bar->gameObject().setLocalPosition(at);
}

} // namespace

std::string MatchSummary::clockText(double seconds) {
    // Rounding comes before the split into minutes, so 59.6 gives "1:00" and not "0:60"; negative
    // times become "0:00".
    const int whole = std::max(0, static_cast<int>(std::lround(seconds)));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d", whole / 60, whole % 60);
    return buf;
}

void MatchSummary::show() {
    auto* m = findScript<MainScript>(obj::kMainObj);
    const auto* stats = m && m->activeTop ? m->activeTop->getComponent<MatchStats>() : nullptr;
    if (!stats) return log("MatchSummary: no match counted");
    const MatchStats::SideStats& b = stats->blue();
    const MatchStats::SideStats& r = stats->red();
    showRow(rows[0], b.touches, r.touches, std::to_string(b.touches), std::to_string(r.touches));
    showRow(rows[1], b.shots, r.shots, std::to_string(b.shots), std::to_string(r.shots));
    showRow(rows[2], b.longestPossession, r.longestPossession, secondsText(b.longestPossession),
            secondsText(r.longestPossession));
    // The floor of one second keeps showGoals() from dividing by zero, and a last goal later than
    // the clock stretches the line so its dot stays on it.
    double length = std::max(1.0, stats->clock());
    for (const auto* times : {&b.goalTimes, &r.goalTimes})
        if (!times->empty()) length = std::max(length, times->back());
    showGoals(0, b.goalTimes, length);
    showGoals(1, r.goalTimes, length);
}

void MatchSummary::showRow(Row& row, double blue, double red, const std::string& blueText,
                           const std::string& redText) {
    if (row.blueValue) row.blueValue->text = blueText;
    if (row.redValue) row.redValue->text = redText;
    const double total = blue + red;
    // Touches of 3 and 1 give Blue 0.75, a bar of 142.5 beside Red's 47.5; with nothing counted
    // the bar splits evenly.
    const float blueShare = total > 0 ? static_cast<float>(blue / total) : 0.5f;
    setBar(row.blueBar, kBarWidth * blueShare, -kBarWidth / 2);
    setBar(row.redBar, kBarWidth * (1 - blueShare), -kBarWidth / 2 + kBarWidth * blueShare);
}

void MatchSummary::showGoals(size_t side, const std::vector<double>& times, double length) {
    std::string& text = goalText_;
    text.clear();
    if (times.empty()) text.push_back('-');
    for (size_t i = 0; i < times.size() && i < kTimes; ++i) {
        if (i) text += "  ";
        text += clockText(times[i]);
    }
    // Seven goals show five times, then "  +2".
    if (times.size() > kTimes) {
        text += "  +";
        text += std::to_string(times.size() - kTimes);
    }
    if (goalTimes[side]) goalTimes[side]->text = text;
    for (size_t i = 0; i < kDots; ++i) {
        eng::Ref<eng::Panel>& dot = goalDots[side][i];
        if (!dot) continue;
        const bool shown = i < times.size();
        // Hiding matters as much as showing, since dots from an earlier run may still be active.
        dot->gameObject().setActive(shown);
        if (!shown) continue;
        eng::Vec3 at = dot->gameObject().localPosition();
        // A goal at 30 s of 120 lands at -150 + 300 * 0.25 = -75.
        at.x = static_cast<float>(-kTimelineWidth / 2 + kTimelineWidth * times[i] / length);
        dot->gameObject().setLocalPosition(at);
    }
}

} // namespace game
