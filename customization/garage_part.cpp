// The garage's catalogue and showroom: the garage panel "blueCustPanel" with a background per
// side; one preview car per side holding every car model in the garage order (the order of
// the car templates); a driver per side, whose skin parts take the guard's colour, in the
// first of the free hair, shirt and shoe pictures; the picture lists, the skin colours, the
// price curve and the counter labels of the four slots. The panel's controls are added by
// garage_panel_part.cpp.

#include "customization/customization_parts.h"

#include "customization/customization.h"
#include "match/main_script.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/render/render.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"
#include "scene/ui_parts.h"

#include <cmath>
#include <string>
#include <string_view>

namespace game {

namespace {

using SlotId = Customization::SlotId;

/// Skin colours by item number; the list repeats past its end.
const eng::Color kSkins[] = {
    {0.96f, 0.8f, 0.66f, 1},  {0.87f, 0.67f, 0.5f, 1},  {0.72f, 0.52f, 0.36f, 1},
    {0.55f, 0.38f, 0.25f, 1}, {0.38f, 0.26f, 0.18f, 1}, {0.99f, 0.87f, 0.77f, 1},
    {0.62f, 0.82f, 0.55f, 1}, {0.5f, 0.7f, 0.95f, 1},   {0.95f, 0.55f, 0.6f, 1},
    {0.8f, 0.65f, 0.95f, 1},  {0.98f, 0.9f, 0.4f, 1},   {0.7f, 0.72f, 0.75f, 1},
};

/// Item 0 is free; item 1 costs what five wins pay, and the curve climbs to a long-term goal
/// for the last items (about 6,000 for item 11, 38,000 for item 39), rounded to 50.
int priceOf(int item) {
    if (item == 0) return 0;
    constexpr double kFirst = 250, kGrowth = 1.4;
    return static_cast<int>(std::lround(kFirst * std::pow(item, kGrowth) / 50.0)) * 50;
}

struct SideDesc {
    SlotId pivot, guard;
    std::string_view pivotName, guardName, pivotCounter, guardCounter;
    const char* carSprite;
    /// Driver figure and its part names, as the outfit pickers find them.
    std::string_view hair, hairOutline, shirt, shirtOutline, shoes1, shoes2;
    bool facesLeft;
};
constexpr SideDesc kSides[] = {
    {SlotId::BluePivot, SlotId::BlueGuard, "dummybluepivot", "dummyblueguard",
     "bluepivot_Counterform", "blueguard_Counterform", "car_body_blue_", "DummyBlueHair",
     "DummyBlueHairOutline", "BLUECustomizeDummy", "BLUECustomizeDummyShirtOutline",
     "BLUECustomizeDummyShoes1", "BLUECustomizeDummyShoes2", false},
    {SlotId::RedPivot, SlotId::RedGuard, "dummyredpivot", "dummyredguard", "redpivot_Counterform",
     "redguard_Counterform", "car_body_red_", "DummyRedHair", "DummyRedHairOutline",
     "REDCustomizeDummy", "REDCustomizeDummyShirtOutline", "REDCustomizeDummyShoes1",
     "REDCustomizeDummyShoes2", true},
};

// The showroom, in canvas units: the car large on the turntable, its driver beside it.
constexpr eng::Vec2 kCarAt{-60, -10}, kCarSize{456, 228};
constexpr eng::Vec2 kWheelAt{126, -42}, kWheelSize{96, 96};
constexpr eng::Vec2 kDriverAt{330, -30};
constexpr float kDriverScale = 200;
constexpr eng::Vec2 kCounterAt{-60, -190};
constexpr eng::Vec2 kShowroomSize{eng::Canvas::kWidth, eng::Canvas::kHeight};

eng::GameObject& uiPart(eng::GameObject& parent, std::string_view name, std::string sprite,
                        eng::Vec2 at, eng::Vec2 size, bool flip = false) {
    auto& o = addUiSprite(parent, name, sprite, at, size);
    o.getComponent<eng::UiSprite>()->flipX = flip;
    return o;
}

/// The free pictures of the drivers, six of each.
constexpr int kLooks = 6;
std::vector<std::string> looks(std::string_view name) {
    std::vector<std::string> list;
    for (int i = 0; i < kLooks; ++i) list.push_back(std::string(name) + std::to_string(i));
    return list;
}

/// A standing driver in the first hair, shirt and shoes, with head and hands as the skin parts.
std::vector<eng::Ref<eng::GameObject>> buildDriver(eng::GameObject& figure, const SideDesc& d) {
    auto at = [](float x, float y) { return eng::Vec2{x * kDriverScale, y * kDriverScale}; };
    auto size = [](float w) { return eng::Vec2{w * kDriverScale, w * kDriverScale}; };
    uiPart(figure, "legs", "square", at(0, -0.6f), {0.4f * kDriverScale, 0.5f * kDriverScale});
    uiPart(figure, d.shoes1, "shoes_0", at(-0.12f, -0.9f), size(0.4f), true);
    uiPart(figure, d.shoes2, "shoes_0", at(0.12f, -0.9f), size(0.4f));
    std::vector<eng::Ref<eng::GameObject>> skin = {
        &uiPart(figure, "handLeft", "circle", at(-0.4f, -0.05f), size(0.18f)),
        &uiPart(figure, "handRight", "circle", at(0.4f, -0.05f), size(0.18f))};
    uiPart(figure, d.shirt, "shirt_0", at(0, 0), size(0.8f));
    uiPart(figure, d.shirtOutline, "shirt_outline_0", at(0, 0), size(0.8f));
    skin.push_back(&uiPart(figure, "head", "circle", at(0, 0.62f), size(0.5f)));
    uiPart(figure, d.hair, "hair_0", at(0, 0.72f), size(0.6f));
    uiPart(figure, d.hairOutline, "hair_outline_0", at(0, 0.72f), size(0.6f));
    return skin;
}

void buildSide(eng::GameObject& previews, Customization& garage, int models, const SideDesc& side) {
    auto& pivot = previews.scene().create(std::string(side.pivotName), &previews);
    const float toward = side.facesLeft ? 1.f : -1.f; // the driver's side
    pivot.setLocalPosition({toward * kCarAt.x, kCarAt.y, 0});
    // Child n is car model n; the wheels and the driver in the window come after them.
    for (int n = 0; n < models; ++n)
        uiPart(pivot, "previewCar" + std::to_string(n), side.carSprite + std::to_string(n), {},
               kCarSize, side.facesLeft);
    Customization::Slot& p = garage.slot(side.pivot);
    p.dummy = &pivot;
    p.tenParcalari = {
        &uiPart(pivot, "driverHead", "circle", {side.facesLeft ? 12.f : -12.f, 46}, {46, 46})};
    for (float x : {-kWheelAt.x, kWheelAt.x})
        uiPart(pivot, "previewWheel", "car_wheel", {x, kWheelAt.y}, kWheelSize);

    auto& guard = previews.scene().create(std::string(side.guardName), &previews);
    guard.setLocalPosition({toward * kDriverAt.x, kDriverAt.y, 0});
    Customization::Slot& g = garage.slot(side.guard);
    g.dummy = &guard;
    g.tenParcalari = buildDriver(guard, side);
    // The drivers' places are scene values; the cars' are read when the garage starts.
    garage.startDummyPositions[static_cast<size_t>(side.guard)] = guard.position();

    auto counter = [&previews, toward](std::string_view name) {
        auto& o = previews.scene().create(std::string(name), &previews);
        o.setLocalPosition({toward * kCounterAt.x, kCounterAt.y, 0});
        auto& label = o.addComponent<eng::Label>();
        label.fontSize = 44;
        label.size = {260, 60};
        label.effect = eng::TextEffect::Outline;
        return eng::Ref<eng::Label>(&label);
    };
    p.counterform = counter(side.pivotCounter);
    g.counterform = counter(side.guardCounter);
}

} // namespace

void buildGarageCatalogue(eng::Scene& scene) {
    auto* main = scene.findRoot(obj::kMainObj);
    auto* garage = main ? main->getComponent<Customization>() : nullptr;
    auto* m = main ? main->getComponent<MainScript>() : nullptr;
    if (!garage || !m) return scene.engine().log().line("no MainObj for the garage catalogue");
    int models = static_cast<int>(m->stockBlueCars.size());

    // The garage panel: hidden until a mode opens it, catching every touch while it shows.
    auto& panel = addPanel(canvasRoot(scene), obj::kBlueCustPanel, 0);
    panel.raycastTarget = true;
    garage->blueCustPanel = &panel.gameObject();
    garage->BackgroundBlue =
        &uiPart(panel.gameObject(), "BackgroundBlue", "garage_bg_blue", {}, kShowroomSize);
    garage->BackgroundRed =
        &uiPart(panel.gameObject(), "BackgroundRed", "garage_bg_red", {}, kShowroomSize);
    auto& previews = scene.create(std::string(obj::kGaragePreviews), &panel.gameObject());
    for (const SideDesc& side : kSides) buildSide(previews, *garage, models, side);
    panel.gameObject().setLayerRecursive(layer::kUi);
    panel.gameObject().setActive(false);

    const auto* cars = garage->slot(SlotId::BluePivot).dummy.get();
    garage->dummyCarListMain.clear();
    for (int n = 0; n < models; ++n) garage->dummyCarListMain.push_back(cars->child(size_t(n)));
    garage->hairs = looks("hair_");
    garage->hairs_outlines = looks("hair_outline_");
    garage->shirts = looks("shirt_");
    garage->shirts_outlines = looks("shirt_outline_");
    garage->shoes = looks("shoes_");
    for (int n = 0; n < Customization::kLockedItems; ++n) {
        garage->tenrenkleri.push_back(kSkins[size_t(n) % std::size(kSkins)]);
        garage->formaFiyatListesiGoldint.push_back(priceOf(n));
        garage->formaFiyatListesiGold.push_back(n == 0 ? "FREE" : std::to_string(priceOf(n)));
    }
    // The scene's locks hold the first launch's pattern: item 0 free, the others locked.
    for (auto& slot : garage->slots)
        for (int n = 1; n < Customization::kLockedItems; ++n) slot.locked[size_t(n)] = true;
}

} // namespace game
