// The stand-in main menu "MainMenuButtonsPanel": the game's title and a start button for each
// mode, driven by MainMenuScript, until the menu's screens are built.
#include "menus/main_menu_script.h"
#include "menus/menu_parts.h"
#include "platform/core/scene.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"
#include "scene/ui_parts.h"

#include <string>

namespace game {

namespace {

constexpr TextButtonSpec kMenuButtons[] = {
    {"onePlayerButton", {0, 80}, "1 PLAYER", handler::kQuickStartOnePlayer},
    {"twoPlayersButton", {0, -30}, "2 PLAYERS", handler::kQuickStartTwoPlayers},
    {"cpuVsCpuButton", {0, -140}, "CPU vs CPU", handler::kQuickStartCpuVsCpu},
    {"dailyRewardButton", {0, -250}, "DAILY REWARD", handler::kDailyRewPanelOpen},
};

} // namespace

void buildMainMenu(eng::Scene& scene) {
    eng::GameObject& canvas = canvasRoot(scene);
    auto& menu = addPanel(canvas, obj::kMainMenuButtonsPanel, 1).gameObject();
    menu.addComponent<MainMenuScript>();
    auto& title = scene.create("menuTitle", &menu);
    title.setLocalPosition({0, 220, 0});
    addTextLabel(title, "AXLE BALL", 84, 800);
    addTextButtons(menu, kMenuButtons);
    menu.setLayerRecursive(layer::kUi);
}

} // namespace game
