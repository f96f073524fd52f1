// The stand-in main menu "MainMenuButtonsPanel": the game's title, a start button for each
// mode and the buttons of the side panels, driven by MainMenuScript, until the menu's screens
// are built.
#include "menus/main_menu_script.h"
#include "menus/menu_keys.h"
#include "menus/menu_parts.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"
#include "scene/ui_parts.h"

#include <string>

namespace game {

namespace {

constexpr TextButtonDesc kMenuButtons[] = {
    {"onePlayerButton", {0, 80}, "1 PLAYER", handler::kQuickStartOnePlayer},
    {"twoPlayersButton", {0, -30}, "2 PLAYERS", handler::kQuickStartTwoPlayers},
    {"cpuVsCpuButton", {0, -140}, "CPU vs CPU", handler::kQuickStartCpuVsCpu},
    // The side panels, until the menu's own screens come.
    {obj::kMenuSettingsButton, {-340, -250}, "SETTINGS", handler::kSettingsMenuIn},
    {obj::kMenuOnlineButton, {0, -250}, "ONLINE", handler::kMuliplayerMenuIn},
    {obj::kMenuCupButton, {340, -250}, "TOURNAMENT", handler::kTournamentChooserOpen},
    {"dailyRewardButton", {0, -330}, "DAILY REWARD", handler::kDailyRewPanelOpen},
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
    bindMenuKeys(scene.engine().input());
}

} // namespace game
