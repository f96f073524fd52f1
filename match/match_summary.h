#pragma once
// MatchSummary on the result screen's summary: when the result screen opens it shows what the
// ball's MatchStats counted in the match just decided. Touches, shots on goal and the longest
// possession stand as bars split between Blue and Red with the numbers at their ends; the goals
// stand as dots on a line of the match's length, with their times.

#include "platform/core/script.h"

#include <array>
#include <string>
#include <vector>

namespace eng {
class Label;
class Panel;
} // namespace eng

namespace game {

class MainScript;

class MatchSummary : public eng::Script {
  public:
    static constexpr float kBarWidth = 190, kTimelineWidth = 300;
    static constexpr size_t kRows = 3;  // touches, shots on goal, longest possession
    static constexpr size_t kDots = 8;  // goal dots per side; later goals are only counted
    static constexpr size_t kTimes = 5; // goal times written per side
    /// The longest line of goal times: 5 times of up to 6 characters, their gaps and a count.
    static constexpr size_t kGoalTextRoom = 48;

    MatchSummary() { goalText_.reserve(kGoalTextRoom); }

    /// Scene data, set by the builder (match/match_summary_part.cpp).
    struct Row {
        eng::Ref<eng::Label> blueValue, redValue;
        eng::Ref<eng::Panel> blueBar, redBar;
    };
    std::array<Row, kRows> rows;
    std::array<eng::Ref<eng::Label>, 2> goalTimes;                   // Blue's, Red's
    std::array<std::array<eng::Ref<eng::Panel>, kDots>, 2> goalDots; // Blue's, Red's

    /// Fills the summary from the match's counts.
    void show();
    /// "1:05" for 65 seconds.
    static std::string clockText(double seconds);

  protected:
    void onEnable() override { show(); }

  private:
    void showRow(Row& row, double blue, double red, const std::string& blueText,
                 const std::string& redText);
    void showGoals(size_t side, const std::vector<double>& times, double length);

    /// Where a line of goal times is put together, its room made with the summary.
    std::string goalText_;
};

} // namespace game
