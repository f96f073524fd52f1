#include "menus/menu_keys.h"

#include "scene/contract.h"

#include <string>
#include <utility>

namespace game {

namespace {

// The tournaments' screens: 1, 2, 3 press the cups; 1 also whatever the open screen offers
// next (a match to start, a prize to claim, the leave of the quit question).
constexpr MenuKey kTournamentKeys[] = {
    {eng::Key::Num1, "cup1"},
    {eng::Key::Num2, "cup2"},
    {eng::Key::Num3, "cup3"},
    {eng::Key::Num1, obj::kFiksturStartbuttonMatch1},
    {eng::Key::Num1, obj::kFiksturStartbuttonMatch2},
    {eng::Key::Num1, obj::kGetRewardButton},
    {eng::Key::Num1, obj::kStartSecondMatchAfterFirstWininTournament},
    {eng::Key::Num1, "claimAfterMatchButton1"},
    {eng::Key::Num1, "claimAfterMatchButton2"},
    {eng::Key::Num1, "claimAfterMatchButton3"},
    {eng::Key::Num1, obj::kSureQuitLeaveButton},
};

constexpr MenuKey kOpeners[] = {
    {eng::Key::S, obj::kMenuSettingsButton},    {eng::Key::N, obj::kMenuOnlineButton},
    {eng::Key::T, obj::kMenuCupButton},         {eng::Key::Num1, "musicToggleButton"},
    {eng::Key::Num2, "effectsToggleButton"},    {eng::Key::Num3, "replaysToggleButton"},
    {eng::Key::Num4, "twoButtonsToggleButton"}, {eng::Key::Num5, "endlessToggleButton"},
    {eng::Key::Num1, obj::kFindRoomButton},     {eng::Key::Num2, "startOnlineButton"},
    {eng::Key::Num3, "leaderboardButton"},      {eng::Key::Num4, "registerButton"},
    {eng::Key::Num5, "leaveOnlineButton"},
};

// The pad: Y settings, X online, B tournament (and B leaves the country picker, whose flags
// Enter and A pick); the d-pad and A work the focus.
constexpr MenuKey kPadOpeners[] = {
    {eng::Key::PadY, obj::kMenuSettingsButton}, {eng::Key::PadX, obj::kMenuOnlineButton},
    {eng::Key::PadB, obj::kMenuCupButton},      {eng::Key::PadB, "countryCloseButton"},
    {eng::Key::PadB, "tournamentCloseButton"},
};

// On the pad, X is the tournaments' 1 and Y and the right shoulder press cups 2 and 3.
constexpr std::pair<eng::Key, eng::Key> kTournamentPadKeys[] = {
    {eng::Key::Num1, eng::Key::PadX},
    {eng::Key::Num2, eng::Key::PadY},
    {eng::Key::Num3, eng::Key::PadRightShoulder},
};

std::vector<MenuKey> allBindings() {
    std::vector<MenuKey> all(std::begin(kOpeners), std::end(kOpeners));
    all.insert(all.end(), std::begin(kTournamentKeys), std::end(kTournamentKeys));
    return all;
}

const std::vector<MenuKey>& bindings() {
    static const std::vector<MenuKey> all = allBindings();
    return all;
}

} // namespace

std::span<const MenuKey> menuKeyBindings() {
    return bindings();
}

void bindMenuKeys(eng::Input& input) {
    for (const MenuKey& b : bindings()) input.unbindKey(b.key);
    for (const MenuKey& b : bindings()) input.bindKey(b.key, std::string(b.button));
}

std::vector<eng::PadBinding> menuPadBindings() {
    std::vector<eng::PadBinding> pads;
    for (const MenuKey& b : kPadOpeners) pads.push_back({0, b.key, std::string(b.button)});
    for (const MenuKey& b : kTournamentKeys)
        for (auto [key, pad] : kTournamentPadKeys)
            if (b.key == key) pads.push_back({0, pad, std::string(b.button)});
    return pads;
}

} // namespace game
