#include "menus/garage_pass_through.h"

#include "match/main_script.h"
#include "menus/main_menu_script.h"
#include "platform/ui/ui.h"
#include "scene/contract.h"

#include <functional>
#include <string>

namespace game {

void registerGaragePassThrough(MainMenuScript& menu, MainScript& m) {
    eng::Ui& ui = menu.ui();
    auto add = [&](std::string_view name, std::function<void()> run) {
        if (!ui.hasHandler(name)) ui.registerHandler(std::string(name), std::move(run), menu);
    };
    // No garage to browse: on at once to the match settings, and from them to the match.
    add(handler::kOpenCustomize, [&ui] { ui.call(handler::kReadyToGoMatchSettingsScreen); });
    // Does nothing, but gives the name a handler to be found.
    add(handler::kSuccessCloseCustomize, [] {});
    // The handlers run later, when the controller may be gone, so they hold a reference they can
    // test.
    eng::Ref<MainScript> controller = &m;
    add(handler::kMatchSettingsPanelIn, [controller, &ui] {
        if (!controller) return;
        controller->matchSettingsEnable = true;
        ui.call(handler::kStartAfterMatchSettings);
    });
    add(handler::kMatchSettingsPanelOut, [controller] {
        if (controller) controller->matchSettingsEnable = false;
    });
}

} // namespace game
