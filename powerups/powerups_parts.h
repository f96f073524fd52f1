#pragma once
// The power-ups' part of the scene (powerups_part.cpp): the twelve pick-up templates, the burst
// shown where one is taken, the indicators and the ice on every car template, and the
// last-hitter read-out; and the names and kinds that the part and the scripts share.

#include <array>
#include <string_view>

namespace eng {
class Scene;
}

namespace game {

/// Builds the part; it comes after the ball, the car templates and "MainObj".
void buildPowerUps(eng::Scene& scene);

namespace powerups {

/// Pick-up colours: yellow acts on the ball, green helps and red hurts the side that touched
/// the ball last.
inline constexpr std::string_view kYellow = "yellow", kGreen = "green", kRed = "red";

/// A pick-up's picture children, one per colour; the one of its own colour is shown.
inline constexpr std::string_view kYellowPicture = "yellowPowerUp";
inline constexpr std::string_view kGreenPicture = "greenPowerUp";
inline constexpr std::string_view kRedPicture = "redPowerUp";

/// The ice over a frozen car, a child of every car.
inline constexpr std::string_view kCarFrozen = "carFrozen";
/// The label that reads out the last hitter.
inline constexpr std::string_view kLastHitLogObj = "lastHitLogObj";

/// The twelve pick-up kinds: the template's name (also the name of every copy, by which the
/// pickup knows its kind), its colour and the icon drawn on its token.
struct PickupKind {
    std::string_view name, colour, icon;
};
inline constexpr std::array<PickupKind, 12> kPickupKinds = {{
    {"YELLOWpowerupballBiggerObj", kYellow, "powerup_icon_ball_bigger"},
    {"YELLOWpowerupballSmallerObj", kYellow, "powerup_icon_ball_smaller"},
    {"GREENpowerupPlayerJumpIncrease", kGreen, "powerup_icon_jump_up"},
    {"REDpowerupPlayerJumpDecrease", kRed, "powerup_icon_jump_down"},
    {"REDpowerupPlayerOwnFreeze", kRed, "powerup_icon_freeze"},
    {"GREENpowerupPlayerOppFreeze", kGreen, "powerup_icon_freeze"},
    {"GREENpowerupBasketOwnDecrease", kGreen, "powerup_icon_goal_smaller"},
    {"REDpowerupBasketOppDecrease", kRed, "powerup_icon_goal_smaller"},
    {"GREENpowerupBasketOppIncrease", kGreen, "powerup_icon_goal_bigger"},
    {"REDpowerupBasketOwnIncrease", kRed, "powerup_icon_goal_bigger"},
    {"GREENpowerupPlayerBigger", kGreen, "powerup_icon_car_bigger"},
    {"REDpowerupPlayerSmaller", kRed, "powerup_icon_car_smaller"},
}};

} // namespace powerups

} // namespace game
