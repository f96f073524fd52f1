// "MainObj": the match controller and, beside it, the customization script, given the scene
// data they hold (car templates, spawn points, the screens' move curves, the arenas); the
// small UI the controller itself touches (quit countdown, side names, scores); and "PluginDeposu",
// which carries the advert placement and the two kick drivers (their start gates stay closed
// in car play).

#include "match/match_parts.h"

#include "ads/ads_manager.h"
#include "characters/player_ai.h"
#include "characters/player_ai2.h"
#include "customization/customization.h"
#include "match/main_script.h"
#include "platform/core/scene.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"
#include "scene/ui_parts.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game {

namespace {

constexpr float kTimeScale = 1;

// Red spawn point per arena; Blue spawns mirrored.
constexpr std::array<eng::Vec3, 6> kCarSpawnPoints = {{
    {12, -3, 0},
    {12, -3, 0},
    {12, -3, 0},
    {12, -3, 0},
    {12, -3, 0},
    {12, -3, 0},
}};

struct LabelDesc {
    std::string_view name;
    eng::Vec2 position;
    float fontSize;
    const char* text;
};
constexpr LabelDesc kSideNames[] = {
    {obj::kPlayerInfoBlue, {-420, 318}, 28, ""},
    {obj::kPlayerInfoRed, {420, 318}, 28, ""},
};
// The pause and result screens' buttons move in overshooting a little and settle, and move
// out picking up speed.
const eng::AnimationCurve kEaseCurveIn{{0, 0, 0, 2.6f}, {0.72f, 1.05f, 0, 0}, {1, 1, 0, 0}};
const eng::AnimationCurve kEaseCurveOut{{0, 0, 0, 0}, {1, 1, 2.2f, 0}};

constexpr LabelDesc kBlueScore{obj::kBlueScoreLabel, {-420, 270}, 52, "0"};
constexpr LabelDesc kRedScore{obj::kRedScoreLabel, {420, 270}, 52, "0"};

eng::Label& addLabel(eng::GameObject& parent, const LabelDesc& desc) {
    auto& o = parent.scene().create(std::string(desc.name), &parent);
    o.setLocalPosition({desc.position, 0});
    auto& label = o.addComponent<eng::Label>();
    label.text = desc.text;
    label.fontSize = desc.fontSize;
    label.size = {400, desc.fontSize * 1.4f};
    label.effect = eng::TextEffect::Outline;
    return label;
}

void buildQuitPanel(eng::GameObject& canvas) {
    auto& panel = addPanel(canvas, obj::kQuitPanel.data(), 0);
    panel.showBackground = true;
    panel.color = {0, 0, 0, 0};
    panel.size = {560, 200};
    addLabel(panel.gameObject(), {"quitMessage", {0, 40}, 30, "PRESS BACK AGAIN TO QUIT"});
    addLabel(panel.gameObject(), {obj::kQuitTimerCounter, {0, -40}, 64, "3"});
}

/// The car templates "BlueCar0", "BlueCar1", ... and "RedCar0", ... in order.
std::vector<eng::Ref<eng::GameObject>> carTemplates(eng::Scene& scene, std::string_view side) {
    std::vector<eng::Ref<eng::GameObject>> stock;
    for (int i = 0;; ++i) {
        eng::GameObject* car = scene.findRoot(std::string(side) + std::to_string(i));
        if (!car) return stock;
        stock.push_back(car);
    }
}

/// The controller's scene data; it finds the objects it works with by name when it wakes.
void giveSceneData(eng::Scene& scene, MainScript& m) {
    m._timeScale = kTimeScale;
    m.stockBlueCars = carTemplates(scene, "BlueCar");
    m.stockRedCars = carTemplates(scene, "RedCar");
    m.carSpawnPoints.assign(kCarSpawnPoints.begin(), kCarSpawnPoints.end());
    m.easeCurveIn = kEaseCurveIn;
    m.easeCurveOut = kEaseCurveOut;
    wireArenaReferences(scene, m);
}

void buildPluginDeposu(eng::Scene& scene) {
    auto& plugins = scene.create(std::string(obj::kPluginDeposu));
    plugins.addComponent<adsManager>();
    plugins.addComponent<Player_AI>();
    plugins.addComponent<Player_AI2>();
}

} // namespace

void buildMainObj(eng::Scene& scene) {
    eng::GameObject& canvas = canvasRoot(scene);
    buildQuitPanel(canvas);
    for (const LabelDesc& desc : kSideNames) addLabel(canvas, desc);
    addLabel(canvas, kBlueScore);
    addLabel(canvas, kRedScore);
    canvas.setLayerRecursive(layer::kUi);

    buildPluginDeposu(scene);
    auto& main = scene.create(std::string(obj::kMainObj));
    auto& m = main.addComponent<MainScript>();
    giveSceneData(scene, m);
    main.addComponent<Customization>(); // its catalogue comes from customization/
}

} // namespace game
