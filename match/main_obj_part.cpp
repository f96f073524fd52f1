// "MainObj": the match controller and, beside it, the customization script, wired to the
// objects of the scene parts built before it; the small UI the controller itself touches
// (settings toggles, quit countdown, side names, scores); and "PluginDeposu", which carries
// the advert placement and the kick driver.

#include "match/main_obj_part.h"

#include "ads/ads_manager.h"
#include "customization/customization.h"
#include "match/main_script.h"
#include "platform/audio/audio.h"
#include "platform/core/scene.h"
#include "platform/ui/widgets.h"
#include "powerups/power_ups.h"
#include "scene/match_scene.h"
#include "scene/ui_parts.h"
#include "vehicles/player_ai.h"

#include <array>
#include <string>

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

constexpr const char* kToggleSprites[] = {"musicToggleSprite", "effectsToggleSprite",
                                          "replaysToggleSprite", "twoButtonsToggleSprite",
                                          "endlessToggleSprite"};

struct LabelSpec {
    const char* name;
    eng::Vec2 position;
    float fontSize;
    const char* text;
};
constexpr LabelSpec kSideNames[] = {
    {"playerinfo_Blue", {-420, 318}, 28, ""},
    {"playerinfo_Red", {420, 318}, 28, ""},
};
// The pause and result screens' buttons move in overshooting a little and settle, and move
// out picking up speed.
const eng::AnimationCurve kEaseCurveIn{{0, 0, 0, 2.6f}, {0.72f, 1.05f, 0, 0}, {1, 1, 0, 0}};
const eng::AnimationCurve kEaseCurveOut{{0, 0, 0, 0}, {1, 1, 2.2f, 0}};

constexpr LabelSpec kBlueScore{"blueScoreLabel", {-420, 270}, 52, "0"};
constexpr LabelSpec kRedScore{"redScoreLabel", {420, 270}, 52, "0"};

/// A descendant by name, inactive ones included (the control layouts start inactive).
eng::GameObject* findBelow(const eng::GameObject& root, std::string_view name) {
    for (size_t i = 0; i < root.childCount(); ++i) {
        eng::GameObject* c = root.child(i);
        if (c->name() == name) return c;
        if (eng::GameObject* deeper = findBelow(*c, name)) return deeper;
    }
    return nullptr;
}

eng::Label& addLabel(eng::GameObject& parent, const LabelSpec& desc) {
    auto& o = parent.scene().create(desc.name, &parent);
    o.setLocalPosition({desc.position, 0});
    auto& label = o.addComponent<eng::Label>();
    label.text = desc.text;
    label.fontSize = desc.fontSize;
    label.size = {400, desc.fontSize * 1.4f};
    label.effect = eng::TextEffect::Outline;
    return label;
}

/// The settings panel stays active at start-up only so that its toggles can be found by name;
/// the controller deactivates it 0.3 s later. Its look comes with the settings screen.
eng::GameObject& buildSettingsPanel(eng::GameObject& canvas) {
    auto& holder = addPanel(canvas, "settingsPanel", 1).gameObject();
    auto& inner = addPanel(holder, "SettingsPanel", 0).gameObject();
    float y = 160;
    for (const char* name : kToggleSprites) {
        auto& o = canvas.scene().create(name, &inner);
        o.setLocalPosition({120, y, 0});
        o.addComponent<eng::UiSprite>().size = {60, 60};
        y -= 80;
    }
    return holder;
}

void buildQuitPanel(eng::GameObject& canvas) {
    auto& panel = addPanel(canvas, "quitPanel", 0);
    panel.showBackground = true;
    panel.color = {0, 0, 0, 0};
    panel.size = {560, 200};
    addLabel(panel.gameObject(), {"quitMessage", {0, 40}, 30, "PRESS BACK AGAIN TO QUIT"});
    addLabel(panel.gameObject(), {"quittimercounter", {0, -40}, 64, "3"});
}

void wireScene(eng::Scene& scene, MainScript& m) {
    for (auto* stock : {&m.stockBlueCars, &m.stockRedCars}) {
        const char* side = stock == &m.stockBlueCars ? "BlueCar" : "RedCar";
        for (int i = 0;; ++i) {
            eng::GameObject* car = scene.findRoot(side + std::to_string(i));
            if (!car) break;
            stock->push_back(car);
        }
    }
    m.carSpawnPoints.assign(kCarSpawnPoints.begin(), kCarSpawnPoints.end());

    m.activeTop = m._Top = scene.find("Top");
    if (m.activeTop) m.u = m.activeTop->getComponent<powerUps_>();
    m.blueKale = scene.find("BluePota");
    m.redKale = scene.find("RedPota");
    wireArenaReferences(scene, m);

    if (eng::GameObject* controls = scene.find("ControlButtonsPanel")) {
        m.oneplayerRedJumpButton = findBelow(*controls, "oneplayerRedJumpButton");
        m.twoPlayersBlueJumpButton = findBelow(*controls, "twoPlayersBlueJumpButton");
        m.twoPlayersRedJumpButton = findBelow(*controls, "twoPlayersRedJumpButton");
    }
    auto source = [&](const char* name) -> eng::AudioSource* {
        eng::GameObject* o = scene.find(name);
        return o ? o->getComponent<eng::AudioSource>() : nullptr;
    };
    m.blueEngineSource = source("blueEngineSound");
    m.redEngineSource = source("redEngineSound");
}

void wirePanels(eng::Scene& scene, eng::GameObject& canvas, MainScript& m) {
    m.ingamePanel = findBelow(canvas, "InGamePanel");
    m.endgamePanel = findBelow(canvas, "EndGamePanel");
    m.mainMenuPanel = findBelow(canvas, "MainMenuButtonsPanel");
    m.easeCurveIn = kEaseCurveIn;
    m.easeCurveOut = kEaseCurveOut;

    if (eng::GameObject* lights = scene.findRoot("lightCheerObjs"))
        for (size_t i = 0; i < lights->childCount(); ++i)
            m.lightCheerObjs.push_back(lights->child(i));
    m.redGoalFireworks = scene.findRoot("redGoalFireworks");
    m.blueGoalFireworks = scene.findRoot("blueGoalFireworks");
    m.crowdFlashCelebObj = scene.findRoot("crowdFlashCelebObj");
}

void buildPluginDeposu(eng::Scene& scene) {
    auto& plugins = scene.create("PluginDeposu");
    plugins.addComponent<adsManager>();
    plugins.addComponent<Player_AI>();
}

} // namespace

void buildMainObj(eng::Scene& scene) {
    eng::GameObject& canvas = canvasRoot(scene);
    eng::GameObject& settings = buildSettingsPanel(canvas);
    buildQuitPanel(canvas);
    for (const LabelSpec& desc : kSideNames) addLabel(canvas, desc);
    eng::Label& blueScore = addLabel(canvas, kBlueScore);
    eng::Label& redScore = addLabel(canvas, kRedScore);
    canvas.setLayerRecursive(kUiLayer);

    buildPluginDeposu(scene);
    auto& obj = scene.create("MainObj");
    auto& m = obj.addComponent<MainScript>();
    m._timeScale = kTimeScale;
    m.settingsPanel = &settings;
    m.blueScoreStatusLabel = {&blueScore};
    m.redScoreStatusLabel = {&redScore};
    wireScene(scene, m);
    wirePanels(scene, canvas, m);

    // Until the garage lists its own preview cars, the menu cars are the car templates.
    obj.addComponent<Customization>().dummyCarListMain = m.stockBlueCars;
}

} // namespace game
