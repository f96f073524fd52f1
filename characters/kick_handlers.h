#pragma once
// The one-button kick handlers the kick drivers press, by the names the button controls
// register them under; the fighters' sandbox registers the same names for its kickers.

#include <string_view>

namespace game::kick_handler {

inline constexpr std::string_view kBlueHold = "twoplayersBlue_onebuttonmodeKickHold";
inline constexpr std::string_view kBlueRelease = "twoplayersBlue_onebuttonmodeKickRelease";
inline constexpr std::string_view kRedHold = "twoplayersRed_onebuttonmodeKickHold";
inline constexpr std::string_view kRedRelease = "twoplayersRed_onebuttonmodeKickRelease";
// An online match presses these, for the side the player was given.
inline constexpr std::string_view kOnlineBlueHold = "multiplayer_onebuttonBluemodeKickHold";
inline constexpr std::string_view kOnlineBlueRelease = "multiplayer_onebuttonBluemodeKickRelease";
inline constexpr std::string_view kOnlineRedHold = "multiplayer_onebuttonRedmodeKickHold";
inline constexpr std::string_view kOnlineRedRelease = "multiplayer_onebuttonRedmodeKickRelease";

} // namespace game::kick_handler
