// The match-settings panel: a plate sliding in over the game with a row per picker (power-ups,
// weather, arena and, for a one-player match, the computer's level), each with its arrows and
// its value, and the start button. Keys press the pickers' right arrows and the start button.

#include "customization/customization_parts.h"

#include "customization/customization.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"
#include "scene/ui_parts.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

namespace {

const eng::Color kShade{0.02f, 0.05f, 0.1f, 0.8f};
constexpr eng::Vec2 kPlateSize{860, 640};
constexpr eng::Vec2 kRowSize{700, 92}, kArrowSize{84, 84};
// x positions inside a row, measured from its centre. The value stands midway between its arrows:
// (40 + 310) / 2 = 175, so moving one arrow means moving the value too.
constexpr float kNameX = -190, kLeftX = 40, kValueX = 175, kRightX = 310;
constexpr eng::Vec2 kStartAt{0, -250}, kStartSize{400, 100};

using Texts = std::vector<eng::Ref<eng::Label>> Customization::*;

// One entry drives both halves of the work: addPicker builds the row from it, and
// buildMatchSettings binds its key. The handlers are held as names, and texts is a pointer to
// member, so the same code can fill a different label list of Customization for each picker.
struct PickerDesc {
    std::string_view name, title;
    float y;
    std::string_view left, right;
    Texts texts;
    eng::Key key; // presses the right arrow
};
// The rows step down by 105 units, which leaves 13 between plates 92 high. A fifth row at that
// step would be centred on -260 and cover the start button at -250.
const PickerDesc kPickers[] = {
    {"powerUpPicker", "POWER-UPS", 160, handler::kPowerUpButtonLeft, handler::kPowerUpButtonRight,
     &Customization::powerUpTexts, eng::Key::P},
    {"weatherPicker", "WEATHER", 55, handler::kWeatherButtonLeft, handler::kWeatherButtonRight,
     &Customization::weatherTexts, eng::Key::W},
    {"arenaPicker", "ARENA", -50, handler::kBackgroundButtonLeft, handler::kBackgroundButtonRight,
     &Customization::backgroundTexts, eng::Key::M},
    {"cpuLevelPicker", "CPU LEVEL", -155, handler::kCpuLevelButtonLeft,
     handler::kCpuLevelButtonRight, &Customization::cpuLevelTexts, eng::Key::L},
};

// The button gets the same size as its picture, so the area that takes a press matches what is
// seen.
void addArrow(eng::GameObject& row, std::string name, std::string_view sprite, float x,
              std::string_view handler) {
    auto& o = addUiSprite(row, name, sprite, {x, 0}, kArrowSize);
    auto& button = o.addComponent<eng::Button>();
    button.size = kArrowSize;
    button.clickHandlers = {std::string(handler)};
}

// The value label starts empty and is appended to the picker's list in Customization, so labels
// already in that list stay. The arrow names are built from d.name, and the key binding relies on
// the "RightButton" ending.
eng::GameObject& addPicker(eng::GameObject& plate, Customization& garage, const PickerDesc& d) {
    auto& row = addUiSprite(plate, d.name, "settings_row", {0, d.y}, kRowSize);
    addLabel(row, "title", d.title, {kNameX, 0}, 34, 300);
    addArrow(row, std::string(d.name) + "LeftButton", "button_left", kLeftX, d.left);
    (garage.*d.texts)
        .push_back(&addLabel(row, std::string(d.name) + "Value", "", {kValueX, 0}, 36, 220));
    addArrow(row, std::string(d.name) + "RightButton", "button_right", kRightX, d.right);
    return row;
}

} // namespace

// Customization must already be on the main object, because the rows store their labels in it.
// Without it the function logs a line and returns before it creates or binds anything.
void buildMatchSettings(eng::Scene& scene) {
    auto* main = scene.findRoot(obj::kMainObj);
    auto* garage = main ? main->getComponent<Customization>() : nullptr;
    if (!garage) return scene.engine().log().line("no MainObj for the match settings");

    auto& panel = addPanel(canvasRoot(scene), obj::kMatchSettingsPanel, 0);
    panel.raycastTarget = true;
    auto& shade = addPanel(panel.gameObject(), "shade", 1);
    shade.showBackground = true;
    shade.color = kShade;
    auto& plate = addUiSprite(panel.gameObject(), "plate", "ui_plate", {0, 0}, kPlateSize);
    addLabel(plate, "title", "MATCH SETTINGS", {0, 262}, 52, 700);
    for (const PickerDesc& d : kPickers) {
        auto& row = addPicker(plate, *garage, d);
        // The computer's level row is recognised by its label list and not by its place in the
        // table, so kPickers can be reordered freely.
        if (d.texts == &Customization::cpuLevelTexts) garage->cpuLevelPicker = &row;
    }
    auto& start = addUiSprite(plate, obj::kStartMatchButton, "ui_button", kStartAt, kStartSize);
    auto& button = start.addComponent<eng::Button>();
    button.size = kStartSize;
    button.clickHandlers = {std::string(handler::kStartAfterMatchSettings)};
    addLabel(start, "text", "START", {}, 44, kStartSize.x);
    garage->MatchSettingsPanel = &panel.gameObject();
    garage->easeCurveIn = eng::AnimationCurve::easeInOut(0, 0, 1, 1);
    garage->easeCurveOut = eng::AnimationCurve::easeInOut(0, 0, 1, 1);
    // The layer is set once the whole tree stands, because the call reaches only the children that
    // exist by then.
    panel.gameObject().setLayerRecursive(layer::kUi);
    panel.gameObject().setActive(false);

    eng::Input& input = scene.engine().input();
    for (const PickerDesc& d : kPickers) {
        // The key's earlier binding is dropped first, so that one press does not also do something
        // else. The new one finds the arrow by object name, so the text must equal the one made in
        // addPicker: P presses "powerUpPickerRightButton".
        input.unbindKey(d.key);
        input.bindKey(d.key, std::string(d.name) + "RightButton");
    }
}

} // namespace game
