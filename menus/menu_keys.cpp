#include "menus/menu_keys.h"

#include "scene/contract.h"

#include <string>

namespace game {

namespace {

// The close or OK button of each panel; only the open panel's can be pressed.
constexpr std::string_view kCloseButtons[] = {
    "settingsCloseButton", obj::kNetworkErrorOkButton, "firstnetworkErrorOkButton",
    "serverErrorOkButton", "joinRoomBackButton",       obj::kAreYouSureExitYesButton,
    "searchCancelButton",  "registerCloseButton",      "rematchRequestCloseButton",
    "countryCloseButton",  "fixtureCloseButton",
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
// Enter and A pick), A the open panel's close or OK.
constexpr MenuKey kPadOpeners[] = {
    {eng::Key::PadY, obj::kMenuSettingsButton},
    {eng::Key::PadX, obj::kMenuOnlineButton},
    {eng::Key::PadB, obj::kMenuCupButton},
    {eng::Key::PadB, "countryCloseButton"},
};

std::vector<MenuKey> allBindings() {
    std::vector<MenuKey> all(std::begin(kOpeners), std::end(kOpeners));
    for (std::string_view b : kCloseButtons) all.push_back({eng::Key::Enter, b});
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
    for (std::string_view b : kCloseButtons) pads.push_back({0, eng::Key::PadA, std::string(b)});
    return pads;
}

} // namespace game
