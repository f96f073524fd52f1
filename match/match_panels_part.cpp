// The match's panels on the canvas: the goal and out banners, the result screen and the pause
// panel (their buttons waiting out of view until the match controller moves them in), and the
// pause button of the match view in the offline control layouts. Buttons call the
// controller's handlers by name.
#include "match/match_parts.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"
#include "scene/ui_parts.h"

#include <string>
#include <string_view>

namespace game {

namespace {

constexpr eng::Color kShade{0, 0, 0, 0.45f};

// Positions out of view; the controller moves them in.
constexpr TextButtonDesc kPauseButtons[] = {
    {obj::kResumeButton, {0, 537}, "RESUME", handler::kContiuneFunction},
    {obj::kRematchButton, {0, 638}, "REMATCH", handler::kRematchButtonFunctionInGame},
    {obj::kMenuButton, {0, 740}, "MENU", handler::kReturnMenuinGame},
};
constexpr TextButtonDesc kResultButtons[] = {
    {obj::kMenuButtonEndGame, {0, 803}, "MENU", handler::kWhoWinsOutFunction},
    {obj::kRematchButtonEndGame, {0, 603}, "REMATCH", handler::kRematchButtonFunctionEndGame},
    {obj::kFbShareButtonEndGame, {0, 701}, "SHARE", handler::kFaceShare},
};

struct BannerDesc {
    std::string_view name;
    std::string_view sprite;
    eng::Vec2 position;
    eng::Vec2 size;
    std::string_view text;
    float textSize;
    float textY; // the middle of the art's plate, from the sprite's centre
    float scale; // the controller scales the goal and out banners in from nothing
    std::span<const std::string_view> alsoShows = {}; // the other side's look
};
constexpr BannerDesc kGoalBanner{
    obj::kGoalSprite,         sprites::kRedGoalBanner, {0, 40}, {600, 100}, "GOAL!", 44, 6, 0,
    sprites::kBlueGoalBanners};
constexpr BannerDesc kAutBanner{
    obj::kAutSprite,         sprites::kRedAutBanner, {0, 40}, {480, 130}, "OUT!", 68, 0, 0,
    sprites::kBlueAutBanners};
constexpr BannerDesc kWinBanners[] = {
    {obj::kBlueWins, "BlueWins", {0, 700}, {720, 220}, "BLUE WINS!", 64, -32, 1},
    {obj::kRedWins, "RedWins", {0, 700}, {720, 220}, "RED WINS!", 64, -32, 1},
};

// The control layouts of the offline modes get the pause button, so that it shows and hides
// with the match's controls.
constexpr std::string_view kLayoutsWithPause[] = {
    obj::kOnePlayerOneButtonMode,   obj::kOnePlayerTwoButtonsMode, obj::kTwoPlayersOneButtonMode,
    obj::kTwoPlayersTwoButtonsMode, obj::kCpuVsCpuModeButtons,     obj::kPenaltyModeOneButtonMode};
constexpr eng::Vec2 kPausePosition{0, 300};
constexpr float kPauseSize = 76;

/// A translucent backdrop over the game; the panel's own alpha fades it with the rest.
void addShade(eng::GameObject& panel) {
    auto& shade = addPanel(panel, "shade", 1);
    shade.showBackground = true;
    shade.color = kShade;
}

void addBanner(eng::GameObject& parent, const BannerDesc& desc) {
    auto& o = addUiSprite(parent, desc.name, desc.sprite, desc.position, desc.size);
    o.getComponent<eng::UiSprite>()->alsoShows = desc.alsoShows;
    o.setLocalScale({desc.scale, desc.scale, desc.scale});
    addTextLabel(o, desc.text, desc.textSize, desc.size.x, desc.textY);
}

eng::GameObject& buildBanner(eng::GameObject& canvas, std::string_view name,
                             const BannerDesc& banner) {
    auto& panel = addPanel(canvas, name, 0).gameObject();
    addBanner(panel, banner);
    return panel;
}

eng::GameObject& buildResultPanel(eng::GameObject& canvas) {
    auto& panel = addPanel(canvas, obj::kEndGamePanel, 0).gameObject();
    addShade(panel);
    for (const BannerDesc& b : kWinBanners) addBanner(panel, b);
    addTextButtons(panel, kResultButtons);
    panel.setActive(false);
    return panel;
}

eng::GameObject& buildPausePanel(eng::GameObject& canvas) {
    auto& panel = addPanel(canvas, obj::kInGamePanel, 0).gameObject();
    addShade(panel);
    addTextButtons(panel, kPauseButtons);
    panel.setActive(false);
    return panel;
}

void addPauseButtons(eng::Scene& scene) {
    eng::GameObject* controls = scene.find(obj::kControlButtonsPanel);
    if (!controls) return scene.engine().log().line("no control layouts for the pause button");
    for (std::string_view name : kLayoutsWithPause) {
        eng::GameObject* layout = controls->findChild(name);
        if (!layout) continue;
        auto& o = addUiSprite(*layout, "pauseButton", "ui_pause", kPausePosition,
                              {kPauseSize, kPauseSize});
        o.setLayer(layer::kUi);
        auto& button = o.addComponent<eng::Button>();
        button.size = {kPauseSize, kPauseSize};
        button.clickHandlers = {std::string(handler::kStopFunction)};
    }
}

} // namespace

void buildMatchPanels(eng::Scene& scene) {
    eng::GameObject& canvas = canvasRoot(scene);
    eng::GameObject* panels[] = {
        &buildBanner(canvas, obj::kGoalPanel, kGoalBanner),
        &buildBanner(canvas, obj::kAutPanel, kAutBanner),
        &buildResultPanel(canvas),
        &buildPausePanel(canvas),
    };
    for (eng::GameObject* panel : panels) panel->setLayerRecursive(layer::kUi);
    addPauseButtons(scene);
}

} // namespace game
