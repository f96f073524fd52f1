// The garage's catalogue: one preview car per side holding every car model in the garage
// order (the order of the car templates); a driver per side, whose skin parts take the
// guard's colour, in the first of the free hair, shirt and shoe pictures; the picture lists,
// the skin colours, the price curve and the counter labels of the four slots. The previews
// stay hidden until the garage screen shows them.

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
    eng::Vec3 carAt, driverAt;
    float mirror;
};
constexpr SideDesc kSides[] = {
    {SlotId::BluePivot,
     SlotId::BlueGuard,
     "dummybluepivot",
     "dummyblueguard",
     "bluepivot_Counterform",
     "blueguard_Counterform",
     "car_body_blue_",
     {-5, 1.5f, 0},
     {-2, 1.5f, 0},
     1},
    {SlotId::RedPivot,
     SlotId::RedGuard,
     "dummyredpivot",
     "dummyredguard",
     "redpivot_Counterform",
     "redguard_Counterform",
     "car_body_red_",
     {5, 1.5f, 0},
     {2, 1.5f, 0},
     -1},
};

eng::GameObject& sprite(eng::GameObject& parent, std::string_view name, std::string sprite,
                        eng::Vec3 at, eng::Vec2 size, int order) {
    auto& o = parent.scene().create(std::string(name), &parent);
    o.setLocalPosition(at);
    auto& r = o.addComponent<eng::SpriteRenderer>(std::move(sprite), order);
    r.size = size;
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
std::vector<eng::Ref<eng::GameObject>> buildDriver(eng::GameObject& figure) {
    sprite(figure, "shirt", "shirt_0", {0, 0, 0}, {0.8f, 0.8f}, 40);
    sprite(figure, "legs", "square", {0, -0.6f, 0}, {0.4f, 0.5f}, 39);
    sprite(figure, "shoes", "shoes_0", {0.05f, -0.9f, 0}, {0.5f, 0.5f}, 40);
    sprite(figure, "hair", "hair_0", {0, 0.72f, 0}, {0.6f, 0.6f}, 42);
    return {&sprite(figure, "head", "circle", {0, 0.62f, 0}, {0.5f, 0.5f}, 41),
            &sprite(figure, "handLeft", "circle", {-0.4f, -0.05f, 0}, {0.18f, 0.18f}, 41),
            &sprite(figure, "handRight", "circle", {0.4f, -0.05f, 0}, {0.18f, 0.18f}, 41)};
}

void buildSide(eng::GameObject& previews, eng::GameObject& counters, Customization& garage,
               int models, const SideDesc& side) {
    auto& pivot = previews.scene().create(std::string(side.pivotName), &previews);
    pivot.setLocalPosition(side.carAt);
    pivot.setLocalScale({side.mirror, 1, 1});
    for (int n = 0; n < models; ++n)
        sprite(pivot, "previewCar" + std::to_string(n), side.carSprite + std::to_string(n),
               {0, 0, 0}, {}, 30);
    auto& guard = previews.scene().create(std::string(side.guardName), &previews);
    guard.setLocalPosition(side.driverAt);

    Customization::Slot& p = garage.slot(side.pivot);
    p.dummy = &pivot;
    p.tenParcalari = {&sprite(pivot, "driverHead", "circle", {0.1f, 0.75f, 0}, {0.4f, 0.4f}, 29)};
    Customization::Slot& g = garage.slot(side.guard);
    g.dummy = &guard;
    // The drivers' places are scene values; the cars' are read when the garage starts.
    garage.startDummyPositions[static_cast<size_t>(side.guard)] = side.driverAt;
    g.tenParcalari = buildDriver(guard);

    auto counter = [&counters](std::string_view name, float y) {
        auto& o = counters.scene().create(std::string(name), &counters);
        o.setLocalPosition({0, y, 0});
        auto& label = o.addComponent<eng::Label>();
        label.fontSize = 30;
        label.size = {200, 42};
        return eng::Ref<eng::Label>(&label);
    };
    p.counterform = counter(side.pivotCounter, side.mirror * 40);
    g.counterform = counter(side.guardCounter, side.mirror * 40 - 80);
}

} // namespace

void buildGarageCatalogue(eng::Scene& scene) {
    auto* main = scene.findRoot(obj::kMainObj);
    auto* garage = main ? main->getComponent<Customization>() : nullptr;
    auto* m = main ? main->getComponent<MainScript>() : nullptr;
    if (!garage || !m) return scene.engine().log().line("no MainObj for the garage catalogue");
    int models = static_cast<int>(m->stockBlueCars.size());

    auto& previews = scene.create(std::string(obj::kGaragePreviews));
    // The garage screen's counters stand on a hidden panel until the screen is built.
    auto& counters = addPanel(canvasRoot(scene), "GarageCounters", 0).gameObject();
    for (const SideDesc& side : kSides) buildSide(previews, counters, *garage, models, side);
    counters.setLayerRecursive(layer::kUi);
    counters.setActive(false);
    previews.setActive(false);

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
