#pragma once
// The whole scene at the menu, with a garage of the test's own: the four garage handlers the
// menu calls are recorded, the garage's open flag and the match settings' flag follow them as
// the garage's screens set them, and nothing moves on by itself, so that every step of a start
// is taken by the test.

#include "menus/main_menu_script.h"
#include "platform/ui/ui.h"
#include "scene/contract.h"
#include "tests/match/match_fixture.h"

#include <string>
#include <string_view>
#include <vector>

namespace menutest {

struct MenuScene : matchtest::MatchScene {
    std::vector<std::string> garageCalls;

    explicit MenuScene(const std::function<void(eng::Prefs&)>& seed = {}) : MatchScene(seed) {
        startUp();
        auto record = [this](std::string_view name, std::function<void(game::MainScript&)> then) {
            e.ui().registerHandler(std::string(name), [this, name, then] {
                garageCalls.emplace_back(name);
                then(m());
            });
        };
        using game::MainScript;
        record(game::handler::kOpenCustomize, [](MainScript& m) { m.redCostimizeEnable = true; });
        record(game::handler::kSuccessCloseCustomize,
               [](MainScript& m) { m.redCostimizeEnable = false; });
        record("closeCustomize", [](MainScript& m) { m.redCostimizeEnable = false; });
        record(game::handler::kMatchSettingsPanelIn,
               [](MainScript& m) { m.matchSettingsEnable = true; });
        record(game::handler::kMatchSettingsPanelOut,
               [](MainScript& m) { m.matchSettingsEnable = false; });
    }

    game::MainMenuScript& menu() {
        return *find(game::obj::kMainMenuButtonsPanel)->getComponent<game::MainMenuScript>();
    }
    float menuAlpha() {
        return find(game::obj::kMainMenuButtonsPanel)->getComponent<eng::Widget>()->alpha();
    }
    void call(std::string_view handler) { e.ui().call(handler); }
    /// The three steps of a mode's start, as a person takes them, a moment apart.
    void startThroughTheGarage(std::string_view modeButton) {
        call(modeButton);
        e.advanceSeconds(0.3);
        call(game::handler::kReadyToGoMatchSettingsScreen);
        e.advanceSeconds(0.3);
        call(game::handler::kStartAfterMatchSettings);
        e.advanceFrames(1);
    }
    bool active(std::string_view name) { return find(name) != nullptr; }
    std::string text(std::string_view name) {
        eng::GameObject* o = find(name);
        return o ? o->getComponent<eng::Label>()->text : "(missing)";
    }
};

} // namespace menutest
