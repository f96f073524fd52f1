// The settings panel "settingsPanel": five switches, each a row with its icon, its name and a
// box whose tick is the switch's marker, the button to the controls panel and a close button. The
// panel stays active at launch only so that the markers can be found by name; the controller
// deactivates it 0.3 s later.
#include "menus/menu_parts.h"
#include "platform/core/scene.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"
#include "scene/ui_parts.h"

#include <string>

namespace game {

namespace {

struct SwitchRow {
    std::string_view name; // the row's button
    std::string_view icon;
    std::string_view text;
    std::string_view marker;
    std::string_view handler;
};
constexpr SwitchRow kRows[] = {
    {"musicToggleButton", "icon_music", "MUSIC", obj::kMusicToggleSprite,
     handler::kMusicToggleFunction},
    {"effectsToggleButton", "icon_effects", "SOUND EFFECTS", obj::kEffectsToggleSprite,
     handler::kEffectToggleFunction},
    {"replaysToggleButton", "icon_replays", "REPLAYS", obj::kReplaysToggleSprite,
     handler::kReplaysToggleFunction},
    {"twoButtonsToggleButton", "icon_controls", "TWO BUTTONS", obj::kTwoButtonsToggleSprite,
     handler::kTwoButtonsToggleFunction},
    {"endlessToggleButton", "icon_endless", "ENDLESS MODE", obj::kEndlessToggleSprite,
     handler::kEndlessToggleFunction},
};
constexpr float kTopRowY = 150, kRowStep = 78;
constexpr eng::Vec2 kRowSize{560, 70};
constexpr float kIconX = -230, kTextX = -20, kBoxX = 230;
constexpr float kBoxSize = 56;
constexpr TextButtonDesc kClose[] = {
    {obj::kSettingsControlsButton, {-165, -262}, "CONTROLS", handler::kControlsMenuIn},
    {"settingsCloseButton", {165, -262}, "CLOSE", handler::kSettingsMenuOut}};

void addRow(eng::GameObject& panel, const SwitchRow& row, float y) {
    auto& o = addUiSprite(panel, row.name, "settings_row", {0, y}, kRowSize);
    o.addComponent<eng::Button>().size = kRowSize;
    o.getComponent<eng::Button>()->clickHandlers = {std::string(row.handler)};
    addUiSprite(o, "icon", row.icon, {kIconX, 0}, {kBoxSize, kBoxSize});
    auto& text = panel.scene().create("name", &o);
    text.setLocalPosition({kTextX, 0, 0});
    auto& label = text.addComponent<eng::Label>();
    label.text = row.text;
    label.fontSize = 30;
    label.size = {360, 42};
    label.effect = eng::TextEffect::Outline;
    addUiSprite(o, "box", "toggle_box", {kBoxX, 0}, {kBoxSize, kBoxSize});
    // The marker is the panel's own child, so the controller finds it by name alone.
    addUiSprite(panel, row.marker, "toggle_on", {kBoxX, y}, {kBoxSize, kBoxSize});
}

} // namespace

void buildSettingsPanel(eng::Scene& scene) {
    eng::GameObject& canvas = canvasRoot(scene);
    auto& holder = addPanel(canvas, obj::kSettingsPanel, 1).gameObject();
    auto& closed = holder.addComponent<eng::AlphaGroup>();
    closed.interactable = closed.blocksRaycasts = false; // until it is opened
    eng::GameObject& panel = addPanel(holder, obj::kSettingsPanelLook, 0).gameObject();
    addShade(panel);
    addUiSprite(panel, "plate", "ui_plate", {0, -20}, {660, 620});
    addTextLabel(panel, "SETTINGS", 48, 600, 238);
    float y = kTopRowY;
    for (const SwitchRow& row : kRows) {
        addRow(panel, row, y);
        y -= kRowStep;
    }
    addTextButtons(panel, kClose);
    holder.setLayerRecursive(layer::kUi);
}

} // namespace game
