#pragma once
// The menus' parts of the scene: the main menu, the key help, the settings panel and the online
// panels, each built with its script by its own builder, and the menu's overlays built last.

namespace eng {
class Scene;
}

namespace game {

void buildKeyHelp(eng::Scene& scene);       // menus/key_help_part.cpp
void buildMainMenu(eng::Scene& scene);      // menus/main_menu_part.cpp
void buildSettingsPanel(eng::Scene& scene); // menus/settings_part.cpp
void buildOnlinePanels(eng::Scene& scene);  // menus/online_part.cpp
void buildMenuOverlays(eng::Scene& scene);  // menus/main_menu_part.cpp

} // namespace game
