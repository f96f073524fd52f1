// The main menu "MainMenuButtonsPanel" over the running background match: the title, the four
// ways to play (the three match modes and the penalty practice), the tournaments, and the
// settings, the daily reward and the online menu along the bottom; the balance comes with the
// gold displays. Beside it, the four arrows a start points at the person's buttons and the
// penalty practice's strip; after the rest of the scene, the quit panel's cancel button and the
// keyboard and pad focus with its frame.
#include "menus/main_menu_script.h"
#include "menus/menu_focus.h"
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

// The rows keep clear of the strip where the background match's cars drive (just below the
// middle of the screen): the modes above it in the stands, the rest on the lawn below.
constexpr float kTitleY = 200, kTitleSize = 84;
constexpr TextButtonDesc kModeButtons[] = {
    {"onePlayerButton", {-345, 85}, "1 PLAYER", handler::kOnePlayerStart},
    {"twoPlayersButton", {0, 85}, "2 PLAYERS", handler::kTwoPlayerStart},
    {"cpuVsCpuButton", {345, 85}, "CPU vs CPU", handler::kCpuvscpuPlayerStart},
    {obj::kMenuCupButton, {-175, -150}, "TOURNAMENT", handler::kPlayerTournamentMode},
    {"penaltyButton", {175, -150}, "PENALTY", handler::kPenaltyMode},
};
/// What the penalty button is, under it.
constexpr eng::Vec2 kPenaltyCaptionAt{175, -210};
constexpr float kCaptionSize = 24;

constexpr float kSideButtonScale = 0.8f;
constexpr TextButtonDesc kSideButtons[] = {
    {obj::kMenuSettingsButton, {-430, -295}, "SETTINGS", handler::kSettingsMenuIn},
    {"dailyRewardButton", {0, -295}, "DAILY REWARD", handler::kDailyRewPanelOpen},
    {obj::kMenuOnlineButton, {430, -295}, "ONLINE", handler::kMuliplayerMenuIn},
};

constexpr eng::Vec2 kArrowSize{96, 120};
constexpr float kPenaltyStripY = 205;
constexpr eng::Vec2 kPenaltyMenuAt{0, 135};
constexpr eng::Vec2 kQuitCancelAt{0, -160};
constexpr float kQuitCancelScale = 0.7f;

constexpr float kCaptionWidth = 700;

void scaleButtons(eng::GameObject& parent, std::span<const TextButtonDesc> buttons, float scale) {
    for (const TextButtonDesc& b : buttons)
        if (eng::GameObject* o = parent.findChild(b.name)) o->setLocalScale({scale, scale, 1});
}

void buildArrows(eng::GameObject& canvas) {
    auto& arrows = canvas.scene().create("controlArrows", &canvas);
    for (int i = 1; i <= 4; ++i) {
        auto& a = addUiSprite(arrows, std::string(obj::kControlArrow) + std::to_string(i),
                              "control_arrow", {0, 0}, kArrowSize);
        a.setActive(false);
    }
}

eng::GameObject& buildPenaltyStrip(eng::GameObject& canvas) {
    auto& strip = canvas.scene().create("penaltyPanel", &canvas);
    addLabel(strip, "penaltyCaption", "PENALTY PRACTICE  -  GOALS DON'T COUNT", {0, kPenaltyStripY},
             34, kCaptionWidth);
    const TextButtonDesc back[] = {
        {"penaltyMenuButton", kPenaltyMenuAt, "MENU", handler::kTurnToMainMenu}};
    addTextButtons(strip, back);
    scaleButtons(strip, back, kSideButtonScale);
    strip.setActive(false);
    return strip;
}

} // namespace

void buildMainMenu(eng::Scene& scene) {
    eng::GameObject& canvas = canvasRoot(scene);
    auto& menu = addPanel(canvas, obj::kMainMenuButtonsPanel, 1).gameObject();
    auto& script = menu.addComponent<MainMenuScript>();
    auto& title = scene.create("menuTitle", &menu);
    title.setLocalPosition({0, kTitleY, 0});
    addTextLabel(title, "AXLE BALL", kTitleSize, 800);
    addTextButtons(menu, kModeButtons);
    addLabel(menu, "penaltyCaption", "free practice, no score", kPenaltyCaptionAt, kCaptionSize,
             kCaptionWidth);
    addTextButtons(menu, kSideButtons);
    scaleButtons(menu, kSideButtons, kSideButtonScale);
    buildArrows(canvas);
    script.penaltyPanel = &buildPenaltyStrip(canvas);
    for (std::string_view part : {obj::kMainMenuButtonsPanel, std::string_view("controlArrows"),
                                  std::string_view("penaltyPanel")})
        if (eng::GameObject* o = canvas.findChild(part)) o->setLayerRecursive(layer::kUi);
    bindMenuKeys(scene.engine().input());
}

void buildMenuOverlays(eng::Scene& scene) {
    eng::GameObject& canvas = canvasRoot(scene);
    if (eng::GameObject* quit = canvas.findChild(obj::kQuitPanel)) {
        const TextButtonDesc cancel[] = {
            {obj::kQuitCancelButton, kQuitCancelAt, "CANCEL", handler::kQuitBackFunction}};
        addTextButtons(*quit, cancel);
        scaleButtons(*quit, cancel, kQuitCancelScale);
    }
    // Last on the canvas, so that the focus frame is drawn over everything.
    auto& focus = scene.create("menuFocus", &canvas);
    auto& frame = addUiSprite(focus, "focusFrame", "focus_frame", {0, 0}, {100, 100});
    frame.setActive(false);
    focus.addComponent<MenuFocus>().navigator.frame = frame.getComponent<eng::UiSprite>();
    focus.setLayerRecursive(layer::kUi);
}

} // namespace game
