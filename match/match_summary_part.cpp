// The match summary on the result screen: the counting on the ball (MatchStats) and, inside
// "EndGamePanel" so that it fades in and out with it, two cards beside the result's buttons:
// the sides' touches, shots on goal and longest possession as split bars, and the goals on a
// line of the match's length with their times.
#include "match/match_parts.h"
#include "match/match_stats.h"
#include "match/match_summary.h"
#include "platform/core/scene.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"
#include "scene/ui_parts.h"

#include <string>

namespace game {

namespace {

constexpr eng::Vec2 kCardSize{380, 340};
// The cards mirror each other about the centre: at 380 wide they cover 240 to 620 on either side,
// leaving the middle 480 free for the buttons.
constexpr eng::Vec2 kStatsPlace{-430, -110}, kGoalsPlace{430, -110};
constexpr eng::Color kCardColour{0.04f, 0.07f, 0.18f, 0.8f};
constexpr eng::Color kBlue{0.22f, 0.47f, 1, 1}, kRed{0.95f, 0.26f, 0.2f, 1};
constexpr eng::Color kLine{1, 1, 1, 0.85f};
constexpr float kTitleY = 136, kTitleText = 30;
// kValueX clears the bar, which ends 95 from the centre: an 80 wide number centred at 145 covers
// 105 to 185, still inside the card's half width of 190.
constexpr float kRowName = 22, kRowValue = 26, kBarHeight = 20, kValueX = 145;
constexpr const char* kRowNames[MatchSummary::kRows] = {"TOUCHES", "SHOTS ON GOAL",
                                                        "LONGEST POSSESSION"};
// Rows stand 80 apart. Their order, like that of kRowNames, must match the indices
// MatchSummary::show() fills.
constexpr float kRowY[MatchSummary::kRows] = {72, -8, -88};
// The goals card: each side's name and times, its dots on its side of the line.
constexpr float kSideNameY[2] = {96, -92}, kTimesY[2] = {64, -124}, kDotY[2] = {14, -30};
// The line lies midway between the two dot rows, 22 from each.
constexpr float kLineY = -8, kDotSize = 16, kSideName = 22, kTimesText = 26;
constexpr const char* kSideNames[2] = {"BLUE", "RED"};

eng::Panel& addBox(eng::GameObject& parent, std::string_view name, eng::Vec2 at, eng::Vec2 size,
                   eng::Color colour) {
    eng::Panel& box = addPanel(parent, name, 1);
    box.gameObject().setLocalPosition({at, 0});
    box.size = size;
    box.showBackground = true;
    box.color = colour;
    return box;
}

void buildStatsCard(eng::GameObject& summary, MatchSummary& view) {
    eng::GameObject& card =
        addBox(summary, "summaryStats", kStatsPlace, kCardSize, kCardColour).gameObject();
    addLabel(card, "title", "MATCH SUMMARY", {0, kTitleY}, kTitleText, kCardSize.x);
    for (size_t i = 0; i < MatchSummary::kRows; ++i) {
        eng::GameObject& row = card.scene().create(std::string("row") + std::to_string(i), &card);
        row.setLocalPosition({0, kRowY[i], 0});
        addLabel(row, "name", kRowNames[i], {0, 24}, kRowName, kCardSize.x);
        // Stores the widgets where showRow() looks for them; a reference left unset is skipped
        // there without a message.
        MatchSummary::Row& r = view.rows[i];
        // Both bars start centred and half as wide as the full bar, so they overlap until setBar()
        // gives them their width and x. It leaves y and height alone, so those are final here.
        r.blueBar = &addBox(row, "blueBar", {}, {MatchSummary::kBarWidth / 2, kBarHeight}, kBlue);
        r.redBar = &addBox(row, "redBar", {}, {MatchSummary::kBarWidth / 2, kBarHeight}, kRed);
        r.blueValue = &addLabel(row, "blueValue", "0", {-kValueX, 0}, kRowValue, 80);
        r.redValue = &addLabel(row, "redValue", "0", {kValueX, 0}, kRowValue, 80);
    }
}

void buildGoalsCard(eng::GameObject& summary, MatchSummary& view) {
    eng::GameObject& card =
        addBox(summary, "summaryGoals", kGoalsPlace, kCardSize, kCardColour).gameObject();
    addLabel(card, "title", "GOALS", {0, kTitleY}, kTitleText, kCardSize.x);
    addBox(card, "timeline", {0, kLineY}, {MatchSummary::kTimelineWidth, 4}, kLine);
    // Side 0 is Blue and 1 is Red, the same indices show() passes to showGoals().
    for (size_t side = 0; side < 2; ++side) {
        const eng::Color colour = side == 0 ? kBlue : kRed;
        addLabel(card, std::string(kSideNames[side]) + "Name", kSideNames[side],
                 {0, kSideNameY[side]}, kSideName, kCardSize.x)
            .color = colour;
        eng::Label& times = addLabel(card, std::string(kSideNames[side]) + "Times", "-",
                                     {0, kTimesY[side]}, kTimesText, kCardSize.x);
        // Room for the longest line, so that copying it in need not grow the string: five times of
        // six characters, four gaps of two and "  +" make 41, leaving seven for the count.
        times.text.reserve(MatchSummary::kGoalTextRoom);
        view.goalTimes[side] = &times;
        // All dots of a side start on one spot at the line's middle; showGoals() spreads out those
        // it needs and hides the rest.
        for (size_t i = 0; i < MatchSummary::kDots; ++i)
            view.goalDots[side][i] =
                &addBox(card, "goalDot", {0, kDotY[side]}, {kDotSize, kDotSize}, colour);
    }
}

} // namespace

// The ball and the result panel must already be in the scene, as both are looked up by name.
// Counting is attached first and does not depend on the panel: without it, the match is still
// counted but no summary is built.
void buildMatchSummary(eng::Scene& scene) {
    if (eng::GameObject* ball = scene.find(obj::kTop)) ball->addComponent<MatchStats>();
    eng::GameObject* result = canvasRoot(scene).findChild(obj::kEndGamePanel);
    if (!result) return;
    auto& summary = scene.create(std::string(obj::kMatchSummary), result);
    // The component has to exist before the cards, because their builders write widget references
    // into it.
    auto& view = summary.addComponent<MatchSummary>();
    buildStatsCard(summary, view);
    buildGoalsCard(summary, view);
}

} // namespace game
