// The match's panels on the canvas: the stand-in main menu, the goal and out banners, the
// result screen and the pause panel (their buttons waiting out of view until the match
// controller moves them in), and the pause button of the match view. Buttons call the
// handlers registered under the names below.
#include "menus/main_menu_script.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/widgets.h"
#include "scene/match_scene.h"
#include "scene/ui_parts.h"

#include <span>

namespace game {

namespace {

constexpr eng::Vec2 kButtonSize{320, 90};
constexpr float kButtonText = 36;
constexpr eng::Color kShade{0, 0, 0, 0.45f};

struct ButtonSpec {
    const char* name;
    eng::Vec2 position; // the menu's in view; the panels' out of view
    const char* text;
    const char* handler;
};

constexpr ButtonSpec kMenuButtons[] = {
    {"onePlayerButton", {0, 80}, "1 PLAYER", "quickStartOnePlayer"},
    {"twoPlayersButton", {0, -30}, "2 PLAYERS", "quickStartTwoPlayers"},
    {"cpuVsCpuButton", {0, -140}, "CPU vs CPU", "quickStartCpuVsCpu"},
};
constexpr ButtonSpec kPauseButtons[] = {
    {"resumeButton", {0, 537}, "RESUME", "contiuneFunction"},
    {"rematchButton", {0, 638}, "REMATCH", "rematchButtonFunction_InGame"},
    {"menuButton", {0, 740}, "MENU", "returnMenuinGame"},
};
constexpr ButtonSpec kResultButtons[] = {
    {"menuButtonEndGame", {0, 803}, "MENU", "whoWins_OutFunction"},
    {"rematchButtonEndGame", {0, 603}, "REMATCH", "rematchButtonFunction_EndGame"},
    {"fbShareButtonEndGame", {0, 701}, "SHARE", "faceShare"},
};

struct BannerSpec {
    const char* name;
    const char* sprite;
    eng::Vec2 position;
    eng::Vec2 size;
    const char* text;
    float textSize;
    float textY; // the middle of the art's plate, from the sprite's centre
    float scale; // the controller scales the goal and out banners in from nothing
};
constexpr BannerSpec kGoalBanner{"goalSprite", "redGoal", {0, 40}, {600, 100}, "GOAL!", 44, 6, 0};
constexpr BannerSpec kAutBanner{"autSprite", "redAut", {0, 40}, {480, 130}, "OUT!", 68, 0, 0};
constexpr BannerSpec kWinBanners[] = {
    {"BlueWins", "BlueWins", {0, 700}, {720, 220}, "BLUE WINS!", 64, -32, 1},
    {"RedWins", "RedWins", {0, 700}, {720, 220}, "RED WINS!", 64, -32, 1},
};

// The control layouts of the offline modes get the pause button, so that it shows and hides
// with the match's controls.
constexpr const char* kLayoutsWithPause[] = {
    "onePlayer_oneButtonMode",   "onePlayer_twoButtonsMode", "twoPlayers_oneButtonMode",
    "twoPlayers_TwoButtonsMode", "cpuvscpuModeButtons",      "penaltyMode_oneButtonMode"};
constexpr eng::Vec2 kPausePosition{0, 300};
constexpr float kPauseSize = 76;

/// A translucent backdrop over the game; the panel's own alpha fades it with the rest.
void addShade(eng::GameObject& panel) {
    auto& shade = addPanel(panel, "shade", 1);
    shade.showBackground = true;
    shade.color = kShade;
}

void addLabel(eng::GameObject& parent, const char* text, float size, float width, float y = 0) {
    auto& o = parent.scene().create("text", &parent);
    o.setLocalPosition({0, y, 0});
    auto& label = o.addComponent<eng::Label>();
    label.text = text;
    label.fontSize = size;
    label.size = {width, size * 1.4f};
    label.effect = eng::TextEffect::Outline;
}

eng::GameObject& addSprite(eng::GameObject& parent, const char* name, const char* sprite,
                           eng::Vec2 position, eng::Vec2 size) {
    auto& o = parent.scene().create(name, &parent);
    o.setLocalPosition({position, 0});
    auto& look = o.addComponent<eng::UiSprite>();
    look.sprite = sprite;
    look.size = size;
    return o;
}

void addButton(eng::GameObject& parent, const ButtonSpec& desc) {
    auto& o = addSprite(parent, desc.name, "ui_button", desc.position, kButtonSize);
    auto& button = o.addComponent<eng::Button>();
    button.size = kButtonSize;
    button.clickHandlers = {desc.handler};
    addLabel(o, desc.text, kButtonText, kButtonSize.x);
}

void addButtons(eng::GameObject& parent, std::span<const ButtonSpec> buttons) {
    for (const ButtonSpec& b : buttons) addButton(parent, b);
}

void addBanner(eng::GameObject& parent, const BannerSpec& desc) {
    auto& o = addSprite(parent, desc.name, desc.sprite, desc.position, desc.size);
    o.setLocalScale({desc.scale, desc.scale, desc.scale});
    addLabel(o, desc.text, desc.textSize, desc.size.x, desc.textY);
}

void buildMainMenu(eng::GameObject& canvas) {
    auto& menu = addPanel(canvas, "MainMenuButtonsPanel", 1).gameObject();
    menu.addComponent<MainMenuScript>();
    auto& title = canvas.scene().create("menuTitle", &menu);
    title.setLocalPosition({0, 220, 0});
    addLabel(title, "AXLE BALL", 84, 800);
    addButtons(menu, kMenuButtons);
}

void buildBanners(eng::GameObject& canvas) {
    addBanner(addPanel(canvas, "GoalPanel", 0).gameObject(), kGoalBanner);
    addBanner(addPanel(canvas, "AutPanel", 0).gameObject(), kAutBanner);
}

void buildResultPanel(eng::GameObject& canvas) {
    auto& panel = addPanel(canvas, "EndGamePanel", 0).gameObject();
    addShade(panel);
    for (const BannerSpec& b : kWinBanners) addBanner(panel, b);
    addButtons(panel, kResultButtons);
    panel.setActive(false);
}

void buildPausePanel(eng::GameObject& canvas) {
    auto& panel = addPanel(canvas, "InGamePanel", 0).gameObject();
    addShade(panel);
    addButtons(panel, kPauseButtons);
    panel.setActive(false);
}

void addPauseButtons(eng::Scene& scene) {
    eng::GameObject* controls = scene.find("ControlButtonsPanel");
    if (!controls) return scene.engine().log().line("no control layouts for the pause button");
    for (const char* name : kLayoutsWithPause) {
        eng::GameObject* layout = controls->findChild(name);
        if (!layout) continue;
        auto& o =
            addSprite(*layout, "pauseButton", "ui_pause", kPausePosition, {kPauseSize, kPauseSize});
        auto& button = o.addComponent<eng::Button>();
        button.size = {kPauseSize, kPauseSize};
        button.clickHandlers = {"stopFunction"};
    }
}

} // namespace

void buildMatchPanels(eng::Scene& scene) {
    eng::GameObject& canvas = canvasRoot(scene);
    buildMainMenu(canvas);
    buildBanners(canvas);
    buildResultPanel(canvas);
    buildPausePanel(canvas);
    addPauseButtons(scene);
    canvas.setLayerRecursive(kUiLayer);
}

} // namespace game
