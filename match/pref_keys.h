#pragma once
// Every key of the preference store, in one place. Keys are case-sensitive; several end in an
// underscore. Booleans are stored as integers; a missing key reads 0 or "".

#include <string>
#include <string_view>

namespace game::keys {

// Match flow and match settings.
inline constexpr std::string_view firstStartStatus = "firstStartStatus";
inline constexpr std::string_view musicToggleStatus = "musicToggleStatus";     // non-zero = off
inline constexpr std::string_view effectToggleStatus = "effectToggleStatus";   // non-zero = off
inline constexpr std::string_view replaysToggleStatus = "replaysToggleStatus"; // exactly 1 = on
inline constexpr std::string_view twoButtonsToggleStatus =
    "twoButtonsToggleStatus"; // non-zero = one-button
inline constexpr std::string_view endlessToggleStatus = "endlessToggleStatus"; // non-zero = endless
inline constexpr std::string_view mapStatus = "mapStatus_";                    // arena 0-5
inline constexpr std::string_view weatherStatus = "weatherStatus_"; // 0 normal .. 4 lightning
inline constexpr std::string_view powerUpStatus = "powerUpStatus_"; // 0 = on, 1 = off
inline constexpr std::string_view cpuLevel = "cpuLevel_"; // 0 = normal, 1 = easy, 2 = hard
inline constexpr std::string_view isMultiplayer = "isMultiplayer_";
inline constexpr std::string_view isThisTournamentMatch = "isThisTournamentMatch";
inline constexpr std::string_view turnuvaReadymatch1Start = "turnuvaReadymatch1Start";
inline constexpr std::string_view turnuvaReadymatch2Start = "turnuvaReadymatch2Start";
inline constexpr std::string_view blueScorePref = "blueScorePref";
inline constexpr std::string_view redScorePref = "redScorePref";
inline constexpr std::string_view playedGameCount = "playedGameCount";
inline constexpr std::string_view turnedMenuCount = "turnedMenuCount";
inline constexpr std::string_view siraCustomizePanel = "sira_customizePanel";
inline constexpr std::string_view myUserNickName = "myUserNickName"; // string
inline constexpr std::string_view netStatus = "netStatus_";          // string
inline constexpr std::string_view currentSide = "currentSide";

// Gold, daily reward and advertising.
inline constexpr std::string_view currentGold = "currentGold_";
inline constexpr std::string_view adsFree = "adsFree";
inline constexpr std::string_view adsShowd = "adsShowd";
inline constexpr std::string_view lastReward = "LastReward";
inline constexpr std::string_view lastRewardTime = "LastRewardTime"; // string

// Tournaments and country.
inline constexpr std::string_view isInTournament = "is_in_tournament";
inline constexpr std::string_view whichTournament = "whichTournament";
inline constexpr std::string_view tournamentMatchStatus = "tournamentMatchStatus";
inline constexpr std::string_view tournamentFirstMatchStatus = "tournament_firstMatch_Status";
inline constexpr std::string_view tournamentSecondMatchStatus = "tournament_secondMatch_Status";
inline constexpr std::string_view tournament1Completed = "tournament_1completed_1time";
inline constexpr std::string_view tournament2Completed = "tournament_2completed_1time";
inline constexpr std::string_view sagAltKazanan = "sagAltKazanan";
inline constexpr std::string_view countrySelected = "CountrySelected";
inline constexpr std::string_view currentCountry = "currentCountry"; // string
inline constexpr std::string_view currentCountryId = "currentCountry_id";
inline constexpr std::string_view oppCountryId1 = "oppCountry_id1";
inline constexpr std::string_view oppCountryId2 = "oppCountry_id2";
inline constexpr std::string_view oppCountryId3 = "oppCountry_id3";

// Customization.
inline constexpr std::string_view firstLogin = "FirstLogin";
inline constexpr std::string_view siraBluePivot = "sira_bluepivot";
inline constexpr std::string_view siraRedPivot = "sira_redpivot";
inline constexpr std::string_view siraBlueGuard = "sira_blueguard";
inline constexpr std::string_view siraRedGuard = "sira_redguard";
inline constexpr std::string_view siraBluePivot2 = "sira_bluepivot2";
inline constexpr std::string_view siraRedPivot2 = "sira_redpivot2";
inline constexpr std::string_view siraBlueGuard2 = "sira_blueguard2";
inline constexpr std::string_view siraRedGuard2 = "sira_redguard2";
// The drivers' free pictures: the number of the picture of each side.
inline constexpr std::string_view red1hair = "red1hair";
inline constexpr std::string_view blue1hair = "blue1hair";
inline constexpr std::string_view red1shirt = "red1shirt";
inline constexpr std::string_view blue1shirt = "blue1shirt";
inline constexpr std::string_view red1shoes = "red1shoes";
inline constexpr std::string_view blue1shoes = "blue1shoes";

/// "formalarLockStatus" + side ("Blue"/"Red") + slot ("Pivot"/"Guard") + index 0-39.
inline std::string formalarLockStatus(std::string_view side, std::string_view slot, int index) {
    return "formalarLockStatus" + std::string(side) + std::string(slot) + std::to_string(index);
}

// Remappable controls (controls/): the key name bound to each side's action, per slot.
/// "controls" + side ("Blue"/"Red") + action ("DriveLeft"/"DriveRight"/"Jump") + slot
/// ("Key"/"Pad"), holding a key's name as eng::keyName writes it (string).
inline std::string controlBinding(std::string_view side, std::string_view action,
                                  std::string_view slot) {
    return "controls" + std::string(side) + std::string(action) + std::string(slot);
}

} // namespace game::keys
