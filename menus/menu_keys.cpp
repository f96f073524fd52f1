#include "menus/menu_keys.h"

#include "scene/contract.h"

#include <string>

namespace game {

namespace {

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
    {eng::Key::PadY, obj::kMenuSettingsButton},
    {eng::Key::PadX, obj::kMenuOnlineButton},
    {eng::Key::PadB, obj::kMenuCupButton},
    {eng::Key::PadB, "countryCloseButton"},
};

} // namespace

std::span<const MenuKey> menuKeyBindings() {
    return kOpeners;
}

void bindMenuKeys(eng::Input& input) {
    for (const MenuKey& b : kOpeners) input.unbindKey(b.key);
    for (const MenuKey& b : kOpeners) input.bindKey(b.key, std::string(b.button));
}

std::vector<eng::PadBinding> menuPadBindings() {
    std::vector<eng::PadBinding> pads;
    for (const MenuKey& b : kPadOpeners) pads.push_back({0, b.key, std::string(b.button)});
    return pads;
}

} // namespace game
