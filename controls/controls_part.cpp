// The controls panel "ControlsPanel": for each side (Blue on the left, Red on the right, as on
// the pitch) a row per action with its key box and its pad box, a message line, and SET KEYS,
// SET PADS, DEFAULTS and BACK; while a key is awaited the row of buttons gives way to CANCEL.
// Built after the settings panel, so that it lies in front of it.
#include "controls/controls_panel.h"
#include "controls/controls_parts.h"
#include "match/main_script.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"
#include "scene/ui_parts.h"

#include <string>

namespace game {

namespace {

constexpr float kTitleY = 268, kSideY = 198, kHeaderY = 150, kFirstRowY = 88, kRowStep = 80;
constexpr float kBlockX = 290, kLabelX = -160, kKeyX = 30, kPadX = 195;
constexpr eng::Vec2 kBoxSize{150, 62}, kRowButtonSize{240, 80};
constexpr float kMessageY = -150, kButtonsY = -232;

struct RowButton {
    std::string_view name;
    float x;
    std::string_view text;
    std::string_view handler;
};
constexpr RowButton kRowButtons[] = {
    {"controlsSetKeysButton", -375, "SET KEYS", "controlsSetKeys"},
    {"controlsSetPadsButton", -125, "SET PADS", "controlsSetPads"},
    {"controlsDefaultsButton", 125, "DEFAULTS", "controlsDefaults"},
    {"controlsBackButton", 375, "BACK", "controlsMenuOut"},
};

// Keys and pad buttons that press the panel's buttons (and the settings panel's CONTROLS).
// Enter and pad A are left to the focus, which presses the framed box or button; the back key
// and pad B go back.
struct Press {
    eng::Key key;
    std::string_view button;
};
constexpr Press kKeyPresses[] = {
    {eng::Key::Num6, obj::kSettingsControlsButton},
    {eng::Key::Num1, "controlsSetKeysButton"},
    {eng::Key::Num2, "controlsSetPadsButton"},
    {eng::Key::Num3, "controlsDefaultsButton"},
};
constexpr Press kPadPresses[] = {
    {eng::Key::PadX, obj::kSettingsControlsButton},
    {eng::Key::PadY, "controlsSetPadsButton"},
    {eng::Key::PadX, "controlsDefaultsButton"},
    {eng::Key::PadB, "controlsBackButton"},
};

eng::GameObject& addButton(eng::GameObject& parent, std::string_view name, eng::Vec2 at,
                           eng::Vec2 size, std::string_view sprite, std::string_view text,
                           std::string handler, float textSize) {
    auto& o = addUiSprite(parent, name, sprite, at, size);
    auto& button = o.addComponent<eng::Button>();
    button.size = size;
    button.clickHandlers = {std::move(handler)};
    addLabel(o, "text", text, {0, 0}, textSize, size.x - 12);
    return o;
}

const char* actionText(ControlAction a) {
    switch (a) {
    case ControlAction::DriveLeft:
        return "DRIVE LEFT";
    case ControlAction::DriveRight:
        return "DRIVE RIGHT";
    case ControlAction::Jump:
        break;
    }
    return "JUMP";
}

void addSide(eng::GameObject& look, Side side) {
    const float x = side == Side::Red ? kBlockX : -kBlockX;
    addLabel(look, "text", side == Side::Red ? "[ff6a5a]RED CAR[-]" : "[6aa8ff]BLUE CAR[-]",
             {x, kSideY}, 36, 400);
    addLabel(look, "text", "KEY", {x + kKeyX, kHeaderY}, 22, kBoxSize.x);
    addLabel(look, "text", "PAD", {x + kPadX, kHeaderY}, 22, kBoxSize.x);
    float y = kFirstRowY;
    for (ControlAction a : ControlBindings::kAllActions) {
        addLabel(look, "text", actionText(a), {x + kLabelX, y}, 26, 200);
        for (auto [slot, dx] : {std::pair{BindingSlot::Key, kKeyX}, {BindingSlot::Pad, kPadX}}) {
            const std::string box = ControlsPanel::boxName(side, a, slot);
            addButton(look, box, {x + dx, y}, kBoxSize, "controls_box", "", box + "Press", 22);
        }
        y -= kRowStep;
    }
}

void bindPresses(eng::Input& input) {
    // Unbound first, so that a reload of the scene does not bind them twice.
    for (const Press& p : kKeyPresses) input.unbindButton(p.button);
    for (const Press& p : kPadPresses) input.unbindButton(p.button);
    for (const Press& p : kKeyPresses) input.bindKey(p.key, std::string(p.button));
    // The menus answer the first pad, which plays Red.
    for (const Press& p : kPadPresses) input.bindPad(0, p.key, std::string(p.button));
}

} // namespace

void buildControlsPanel(eng::Scene& scene) {
    eng::GameObject& canvas = canvasRoot(scene);
    auto& holder = scene.create("ControlsPanel", &canvas);
    auto& panel = holder.addComponent<ControlsPanel>();

    auto& look = addPanel(holder, "ControlsPanelLook", 0).gameObject();
    look.addComponent<eng::AlphaGroup>();
    addShade(look);
    addUiSprite(look, "plate", "ui_plate", {0, -10}, {1140, 660});
    addLabel(look, "text", "CONTROLS", {0, kTitleY}, 48, 600);
    for (Side side : {Side::Blue, Side::Red}) addSide(look, side);
    eng::Label& message = addLabel(look, "text", "", {0, kMessageY}, 26, 1080);
    message.color = {1.0f, 0.88f, 0.3f, 1};

    auto& row = scene.create("controlsButtons", &look);
    for (const RowButton& b : kRowButtons)
        addButton(row, b.name, {b.x, kButtonsY}, kRowButtonSize, "ui_button", b.text,
                  std::string(b.handler), 32);
    auto& cancel = addButton(look, "controlsCancelButton", {0, kButtonsY}, kRowButtonSize,
                             "ui_button", "CANCEL", "controlsCancel", 32);

    panel.look = &look;
    panel.buttonRow = &row;
    panel.cancelButton = &cancel;
    panel.message = &message;
    holder.setLayerRecursive(layer::kUi);
    look.setActive(false);
    bindPresses(scene.engine().input());
}

} // namespace game
