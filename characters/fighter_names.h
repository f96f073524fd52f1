#pragma once
// The names by which the fighters' scripts find the characters and their limbs.

#include <string_view>

namespace game::fighter {

inline constexpr std::string_view kBluePlayer1 = "BluePlayer1";
inline constexpr std::string_view kBluePlayer2 = "BluePlayer2";
inline constexpr std::string_view kRedPlayer1 = "RedPlayer1";
inline constexpr std::string_view kRedPlayer2 = "RedPlayer2";

inline constexpr std::string_view kLeftLeg = "LeftLeg";
inline constexpr std::string_view kRightLeg = "RightLeg";
inline constexpr std::string_view kLeftArm = "LeftArm";
inline constexpr std::string_view kRightArm = "RightArm";
inline constexpr std::string_view kHead = "Head";
/// The puncher's forearms hang under the upper arms by these names.
inline constexpr std::string_view kForearm = "Leg1";
inline constexpr std::string_view kMouth = "Head/Mouth";

/// Tags of the pitch's floor: the kicker's feet look for the first, the puncher's legs for
/// the second.
inline constexpr std::string_view kGroundTag = "Ground";
inline constexpr std::string_view kLowerGroundTag = "ground";

} // namespace game::fighter
