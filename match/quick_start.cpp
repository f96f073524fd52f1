/*
 * Turns a mode word into a menu handler's name and calls that handler and two others by name, in a
 * fixed order. Everything that can fail is checked first, so false means that no handler was
 * called and no routine started. The calls run at once if the controller's start-up is done,
 * otherwise from a routine that looks again each frame.
 */
#include "match/quick_start.h"

#include "match/main_script.h"
#include "platform/core/engine.h"
#include "platform/ui/ui.h"
#include "scene/contract.h"

#include <optional>
#include <string>

namespace game {

namespace {

/// The menu's button of the mode.
std::optional<std::string_view> modeButton(std::string_view mode) {
    if (mode == "1p") return handler::kOnePlayerStart;
    if (mode == "2p") return handler::kTwoPlayerStart;
    if (mode == "cpu") return handler::kCpuvscpuPlayerStart;
    return std::nullopt;
}

void takeTheSteps(eng::Ui& ui, std::string_view button) {
    ui.call(button);
    ui.call(handler::kReadyToGoMatchSettingsScreen);
    ui.call(handler::kStartAfterMatchSettings);
}

// The view must stay valid across frames: it comes from modeButton's handler names, not from the
// caller's mode text.
eng::Routine stepsAfterStartUp(MainScript& m, std::string_view button) {
    while (!m.startUpDone()) co_await eng::nextFrame();
    takeTheSteps(m.ui(), button);
}

} // namespace

bool quickStart(eng::Engine& engine, std::string_view mode) {
    std::optional<std::string_view> button = modeButton(mode);
    if (!button) {
        engine.log().line("quickStart: no mode " + std::string(mode) + " (1p, 2p or cpu)");
        return false;
    }
    eng::GameObject* main = engine.scene().find(obj::kMainObj);
    auto* controller = main ? main->getComponent<MainScript>() : nullptr;
    if (!controller) {
        engine.log().line("quickStart: no MainScript on MainObj");
        return false;
    }
    if (controller->startUpDone())
        takeTheSteps(engine.ui(), *button);
    else
        controller->startRoutine("quickStart", stepsAfterStartUp(*controller, *button));
    return true;
}

} // namespace game
