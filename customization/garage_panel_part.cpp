// The garage panel's controls, over the showroom of garage_part.cpp: the tabs of the two sides,
// the arrows and counter of each slot, the buy buttons with their price and coin, the two ready
// buttons, the back button, the balance with its coin, and the hair, shirt and shoe pickers on
// each driver. Keys and pad buttons press them by name.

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

namespace game {

namespace {

using SlotId = Customization::SlotId;

constexpr eng::Vec2 kTitleAt{0, 300};
constexpr eng::Vec2 kSmallButton{230, 76};
constexpr float kSmallText = 30;
constexpr eng::Vec2 kArrowSize{120, 120};
constexpr float kArrowX = 575, kArrowY = -10;
constexpr eng::Vec2 kLeadOnAt{0, -292}, kBuySize{400, 100};
constexpr eng::Vec2 kBalanceAt{490, 312}, kBalanceSize{240, 64};
constexpr eng::Vec2 kPickerSize{68, 68};
constexpr float kPickerX = 130;

struct SlotDesc {
    SlotId slot;
    std::string_view arrows, left, right, leftHandler, rightHandler;
    std::string_view buy, price, buyHandler;
};
constexpr SlotDesc kSlots[] = {
    {SlotId::BluePivot, "bluepivotChangeArrows", "bluepivotLeftButton", "bluepivotRightButton",
     handler::kBluepivotLeft, handler::kBluepivotRight, "BUYCURRENTFORMbluepivot",
     "priceBUYCURRENTFORMbluepivot", handler::kBuyFormbluepivot},
    {SlotId::BlueGuard, "blueguardChangeArrows", "blueguardLeftButton", "blueguardRightButton",
     handler::kBlueguardLeft, handler::kBlueguardRight, "BUYCURRENTFORMblueguard",
     "priceBUYCURRENTFORMblueguard", handler::kBuyFormblueguard},
    {SlotId::RedPivot, "redpivotChangeArrows", "redpivotLeftButton", "redpivotRightButton",
     handler::kRedpivotLeft, handler::kRedpivotRight, "BUYCURRENTFORMredpivot",
     "priceBUYCURRENTFORMredpivot", handler::kBuyFormredpivot},
    {SlotId::RedGuard, "redguardChangeArrows", "redguardLeftButton", "redguardRightButton",
     handler::kRedguardLeft, handler::kRedguardRight, "BUYCURRENTFORMredguard",
     "priceBUYCURRENTFORMredguard", handler::kBuyFormredguard},
};

/// Each side's two tabs, its car and its guard colour.
struct TabsDesc {
    std::string_view group;
    TextButtonDesc car, guard;
};
constexpr TabsDesc kTabs[] = {
    {"bluepivotTab",
     {"blueCarTabButton", {-440, 212}, "BLUE CAR", handler::kBluepivotTab},
     {"blueGuardTabButton", {-200, 212}, "GUARD", handler::kBlueguardTab}},
    {"redpivotTab",
     {"redCarTabButton", {200, 212}, "RED CAR", handler::kRedpivotTab},
     {"redGuardTabButton", {440, 212}, "GUARD", handler::kRedguardTab}},
};

/// The pickers on a driver: hair at the head, shirt at the chest, shoes at the feet.
struct PickerDesc {
    std::string_view name;
    float y;
    std::string_view left, right;
};
constexpr PickerDesc kBluePickers[] = {
    {"blueHair", 150, handler::kBlueHairLeft, handler::kBlueHairRight},
    {"blueShirt", 0, handler::kBlueShirtLeft, handler::kBlueShirtRight},
    {"blueShoes", -180, handler::kBlueShoesLeft, handler::kBlueShoesRight},
};
constexpr PickerDesc kRedPickers[] = {
    {"redHair", 150, handler::kRedHairLeft, handler::kRedHairRight},
    {"redShirt", 0, handler::kRedShirtLeft, handler::kRedShirtRight},
    {"redShoes", -180, handler::kRedShoesLeft, handler::kRedShoesRight},
};

/// The keys of the garage: browse with , and . (the shown slot's arrows are the only ones that
/// can be pressed), the tabs on 1 to 4, buy on B. The arrows and Enter work the menu's focus,
/// which reaches every button, ready among them.
struct GarageKey {
    eng::Key key;
    std::string_view button;
};
constexpr GarageKey kKeys[] = {
    {eng::Key::Comma, "bluepivotLeftButton"}, {eng::Key::Period, "bluepivotRightButton"},
    {eng::Key::Comma, "blueguardLeftButton"}, {eng::Key::Period, "blueguardRightButton"},
    {eng::Key::Comma, "redpivotLeftButton"},  {eng::Key::Period, "redpivotRightButton"},
    {eng::Key::Comma, "redguardLeftButton"},  {eng::Key::Period, "redguardRightButton"},
    {eng::Key::B, "BUYCURRENTFORMbluepivot"}, {eng::Key::B, "BUYCURRENTFORMblueguard"},
    {eng::Key::B, "BUYCURRENTFORMredpivot"},  {eng::Key::B, "BUYCURRENTFORMredguard"},
    {eng::Key::Num1, "redCarTabButton"},      {eng::Key::Num2, "redGuardTabButton"},
    {eng::Key::Num3, "blueCarTabButton"},     {eng::Key::Num4, "blueGuardTabButton"},
};
/// Keys only the garage and the match settings use, unbound before binding so that a rebuilt
/// scene does not bind them twice. The digits belong to the menu's bindings too, which the
/// menu unbinds and binds again first.
constexpr eng::Key kOwnKeys[] = {eng::Key::Comma, eng::Key::Period, eng::Key::B};

eng::Button& addButton(eng::GameObject& parent, std::string_view name, std::string_view sprite,
                       eng::Vec2 at, eng::Vec2 size, std::string_view handler) {
    auto& o = addUiSprite(parent, name, sprite, at, size);
    auto& button = o.addComponent<eng::Button>();
    button.size = size;
    button.clickHandlers = {std::string(handler)};
    return button;
}

/// A small button of the ui_button art with its text.
void addSmallButton(eng::GameObject& parent, const TextButtonDesc& d) {
    auto& b = addButton(parent, d.name, "ui_button", d.position, kSmallButton, d.handler);
    addLabel(b.gameObject(), "text", d.text, {}, kSmallText, kSmallButton.x);
}

void addSlotControls(eng::GameObject& panel, Customization& garage, const SlotDesc& d) {
    Customization::Slot& s = garage.slot(d.slot);
    auto& arrows = panel.scene().create(std::string(d.arrows), &panel);
    addButton(arrows, d.left, "button_left", {-kArrowX, kArrowY}, kArrowSize, d.leftHandler);
    addButton(arrows, d.right, "button_right", {kArrowX, kArrowY}, kArrowSize, d.rightHandler);
    arrows.setActive(false);
    s.changeArrows = &arrows;

    auto& buy = addButton(panel, d.buy, "ui_button", kLeadOnAt, kBuySize, d.buyHandler);
    addLabel(buy.gameObject(), "buyText", "BUY", {-105, 0}, 40, 150);
    addUiSprite(buy.gameObject(), "buyCoin", "coin", {10, 0}, {56, 56});
    s.buyPrice = &addLabel(buy.gameObject(), d.price, "", {105, 0}, 40, 170);
    buy.gameObject().setActive(false);
    s.buyButton = &buy.gameObject();
}

void addPickers(eng::GameObject& driver, std::span<const PickerDesc> pickers) {
    for (const PickerDesc& p : pickers) {
        std::string name(p.name);
        addButton(driver, name + "LeftButton", "button_left", {-kPickerX, p.y}, kPickerSize,
                  p.left);
        addButton(driver, name + "RightButton", "button_right", {kPickerX, p.y}, kPickerSize,
                  p.right);
    }
}

eng::GameObject& addLeadOn(eng::GameObject& panel, std::string_view name) {
    auto& b = addButton(panel, name, "ui_button", kLeadOnAt, kBuySize,
                        handler::kReadyToGoMatchSettingsScreen);
    addLabel(b.gameObject(), "text", "READY", {}, 44, kBuySize.x);
    b.gameObject().setActive(false);
    return b.gameObject();
}

void addBalance(eng::GameObject& panel, Customization& garage) {
    auto& bar = addUiSprite(panel, "garageGoldBar", "gold_bar", kBalanceAt, kBalanceSize);
    addUiSprite(bar, "garageGoldCoin", "coin", {-92, 0}, {48, 48});
    garage.goldBarLabels.push_back(&addLabel(bar, "garageGoldLabel", "0", {4, 2}, 34, 140));
}

} // namespace

void buildGaragePanel(eng::Scene& scene) {
    auto* main = scene.findRoot(obj::kMainObj);
    auto* garage = main ? main->getComponent<Customization>() : nullptr;
    eng::GameObject* panel = garage ? garage->blueCustPanel.get() : nullptr;
    if (!panel) return scene.engine().log().line("no garage panel for its controls");

    garage->customizemainlabels = {&addLabel(*panel, "customizemainlabel", "", kTitleAt, 60, 600)};
    addSmallButton(*panel,
                   {obj::kCloseCustomizeButton, {-510, 300}, "BACK", handler::kCloseCustomize});
    addBalance(*panel, *garage);
    for (const TabsDesc& t : kTabs) {
        auto& group = scene.create(std::string(t.group), panel);
        addSmallButton(group, t.car);
        addSmallButton(group, t.guard);
        group.setActive(false);
        (t.group == "redpivotTab" ? garage->redpivotTab : garage->bluepivotTab) = &group;
    }
    for (const SlotDesc& d : kSlots) addSlotControls(*panel, *garage, d);
    garage->_1playerStartButton = &addLeadOn(*panel, obj::k1playerStartButton);
    garage->_2playersStartButton = &addLeadOn(*panel, obj::k2playersStartButton);
    if (const auto& blue = garage->slot(SlotId::BlueGuard).dummy) addPickers(*blue, kBluePickers);
    if (const auto& red = garage->slot(SlotId::RedGuard).dummy) addPickers(*red, kRedPickers);
    panel->setLayerRecursive(layer::kUi);

    eng::Input& input = scene.engine().input();
    for (eng::Key k : kOwnKeys) input.unbindKey(k);
    for (const GarageKey& k : kKeys) input.bindKey(k.key, std::string(k.button));
}

std::vector<eng::PadBinding> garagePadBindings() {
    // The first pad: shoulders browse, X buys, B goes back; the d-pad and A work the focus.
    std::vector<eng::PadBinding> pads;
    for (const GarageKey& k : kKeys) {
        eng::Key pad = k.key == eng::Key::Comma    ? eng::Key::PadLeftShoulder
                       : k.key == eng::Key::Period ? eng::Key::PadRightShoulder
                       : k.key == eng::Key::B      ? eng::Key::PadX
                                                   : eng::Key::None;
        if (pad != eng::Key::None) pads.push_back({0, pad, std::string(k.button)});
    }
    pads.push_back({0, eng::Key::PadB, std::string(obj::kCloseCustomizeButton)});
    return pads;
}

} // namespace game
