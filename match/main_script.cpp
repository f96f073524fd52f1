// MainScript: creation, start-up, the per-frame loop, the ball's inert / live switch and the
// panel helpers shared by the other parts of the controller.

#include "match/main_script.h"

#include "customization/customization.h"
#include "match/pref_keys.h"
#include "match/stored_values.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/prefs.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/markup.h"
#include "platform/ui/widgets.h"
#include "powerups/power_ups.h"
#include "scene/contract.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

// Both ball switches wait the same time, so two requests in a row take effect in the order they
// were made and the later one decides the ball's layer.
constexpr double kBallSwitchDelay = 0.5;
constexpr double kPanelDeactivateDelay = 0.3;
constexpr double kStartInitDelay = 0.1;
constexpr int kNormalGoalLimit = 3;
constexpr int kEndlessGoalLimit = 500;
constexpr int kStartInitGoalLimit = 5; // replaced by the loop on the first frame
constexpr eng::Vec2 kDevBallPush{0, 500};
constexpr eng::Vec3 kDevBallSpot{-13.26f, -2.05f, 0};

/// A descendant by name, inactive ones included; none under no root.
eng::GameObject* findBelow(const eng::GameObject* root, std::string_view name) {
    // Passing a null root on as a null result lets lookups be chained: with no canvas or controls
    // panel, each reference below it simply stays empty.
    return root ? root->findDescendant(name) : nullptr;
}

} // namespace

// Relies on the builder having filled the car templates and arena lists already. Each member
// object is first replaced by one bound to this controller and only then registers its handlers,
// so registration runs on the member that stays and not on the temporary.
void MainScript::awake() {
    wallet_ = Wallet(prefs(), engine().log());
    findCollaborators();
    // The smaller list sets the car count, so an index below it exists on both sides: with 8 blue
    // and 7 red templates it is 7.
    repairStoredValues(prefs(), engine().log(),
                       static_cast<int>(std::min(stockBlueCars.size(), stockRedCars.size())));
    time().targetFrameRate = 60;
    if (ShootersMainObj) ShootersMainObj->setActive(true);
    // Keeps the positions index for index with the objects. An empty reference leaves a default
    // position in its slot, so later entries do not shift.
    auto record = [](const std::vector<eng::Ref<eng::GameObject>>& from,
                     std::vector<eng::Vec3>& to) {
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i)
            if (from[i]) to[i] = from[i]->localPosition();
    };
    record(shooterLefts, shooterLeftsPos);
    record(shooterRights, shooterRightsPos);
    registerButtonTargets();
    registerBackKeyRows();
    settings_ = Settings(*this);
    settings_.registerHandlers();
    online_ = OnlinePanels(*this);
    online_.registerHandlers();
    countries_ = CountryPicker(*this);
    countries_.registerHandlers();
    tournaments_ = Tournaments(*this);
    tournaments_.registerHandlers();
    wallet_.wake(*this);
    calendar_.wake(*this);
}

void MainScript::findCollaborators() {
    activeTop = _Top = find(obj::kTop);
    if (activeTop) u = activeTop->getComponent<powerUps_>();
    blueKale = find(obj::kBluePota);
    redKale = find(obj::kRedPota);

    eng::GameObject* controls = find(obj::kControlButtonsPanel);
    layouts_ = ControlLayouts(engine(), controls);
    oneplayerRedJumpButton = findBelow(controls, obj::kOneplayerRedJumpButton);
    twoPlayersBlueJumpButton = findBelow(controls, obj::kTwoPlayersBlueJumpButton);
    twoPlayersRedJumpButton = findBelow(controls, obj::kTwoPlayersRedJumpButton);
    blueEngineSource = findScript<eng::AudioSource>(obj::kBlueEngineSound);
    redEngineSource = findScript<eng::AudioSource>(obj::kRedEngineSound);

    const eng::GameObject* canvas = scene().findRoot(obj::kCanvas);
    settingsPanel = findBelow(canvas, obj::kSettingsPanel);
    ingamePanel = findBelow(canvas, obj::kInGamePanel);
    endgamePanel = findBelow(canvas, obj::kEndGamePanel);
    mainMenuPanel = findBelow(canvas, obj::kMainMenuButtonsPanel);
    auto label = [canvas](std::string_view name) {
        eng::GameObject* o = findBelow(canvas, name);
        return o ? o->getComponent<eng::Label>() : nullptr;
    };
    // Each list gets exactly one entry, which is empty when the label is not found. Code that uses
    // the lists must test the entry, not the size.
    blueScoreStatusLabel = {label(obj::kBlueScoreLabel)};
    redScoreStatusLabel = {label(obj::kRedScoreLabel)};

    if (const eng::GameObject* lights = scene().findRoot(obj::kLightCheerObjs))
        for (size_t i = 0; i < lights->childCount(); ++i)
            lightCheerObjs.push_back(lights->child(i));
    redGoalFireworks = scene().findRoot(obj::kRedGoalFireworks);
    blueGoalFireworks = scene().findRoot(obj::kBlueGoalFireworks);
    crowdFlashCelebObj = scene().findRoot(obj::kCrowdFlashCelebObj);
    carCrashParticle = scene().findRoot(obj::kCarCrashParticle);
}

// The ball becomes inert half a second from here, while startInit resumes after 0.1 s, so the menu
// cars are spawned before the ball changes layer.
void MainScript::start() {
    startRoutine("topPasifNum", topPasifNum());
    time().keepScreenAwake = true;

    resetFlags(FlagReset::StartUp);

    clearMatchKind();

    // Remembers the X positions as the scene laid them out. Without the object the field keeps the
    // value it had.
    if (!backButtons.empty() && backButtons[0])
        currentBackButtonPositionX = backButtons[0]->localPosition().x;
    if (settingsButtonShadow)
        currentBackButtonShadowPositionX = settingsButtonShadow->localPosition().x;

    startRoutine("startInit", startInit());
    time().setTimeScale(_timeScale);
}

eng::Routine MainScript::startInit() {
    co_await eng::waitSeconds(kStartInitDelay);
    tournamentCheck();
    // The defaults must be stored before applyStored below reads the settings. Setting
    // firstStartStatus to 1 makes later launches skip this block and keep the player's own
    // choices.
    if (prefs().getInt(keys::firstStartStatus) == 0) {
        prefs().setInt(keys::twoButtonsToggleStatus, 0);
        prefs().setInt(keys::replaysToggleStatus, 1);
        prefs().setInt(keys::musicToggleStatus, 1);
        prefs().setInt(keys::firstStartStatus, 1);
    }
    // Every launch begins at the first customisation step; a mode start moves it on.
    prefs().setInt(keys::siraCustomizePanel, 0);
    settings_.applyStored();
    if (activeTop) u = activeTop->getComponent<powerUps_>();
    goalThreshold = endlessMode ? kEndlessGoalLimit : kStartInitGoalLimit;

    // The two numbers are drawn independently, so both sides can get the same one.
    int blueCar = random().range(0, menuCarCount());
    int redCar = random().range(0, menuCarCount());
    initsStartAICars(blueCar, redCar);

    // This only starts the 0.3 s wait, so the settings panel goes away about 0.4 s after start,
    // when startUpDone_ is already true.
    panelDeaktif(settingsPanel.get());
    setSky(random().range(0, 3));
    startUpDone_ = true;
}

// The templates count only when there is no Customization beside the controller. One with an empty
// preview list gives 0, not the template count.
int MainScript::menuCarCount() const {
    auto* customization = gameObject().getComponent<Customization>();
    return static_cast<int>(customization ? customization->dummyCarListMain.size()
                                          : stockBlueCars.size());
}

// The goal limit is rewritten each frame, so a value set elsewhere lasts only until the next
// update. It comes after the back key, so a change of endlessMode made there already counts in the
// same frame: 500 instead of 3.
void MainScript::update() {
    _Top = activeTop;
    developerKeys();
    if (escapeButtonStatusEnabled) handleBackKey();
    goalThreshold = endlessMode ? kEndlessGoalLimit : kNormalGoalLimit;
}

void MainScript::developerKeys() {
    if (!devKeys) return;
    if (input().keyDown(eng::Key::KeypadPlus)) {
        prefs().clearAll();
        log("prefs cleared");
    }
    // Wiping the store works without a ball; the two keys below need one.
    if (!activeTop) return;
    if (input().keyDown(eng::Key::G))
        if (auto* body = activeTop->getComponent<eng::Rigidbody2D>()) body->addForce(kDevBallPush);
    if (input().keyDown(eng::Key::O)) activeTop->setPosition(kDevBallSpot);
}

// ---- Ball inert / live -----------------------------------------------------------------

void MainScript::topAktifles() {
    startRoutine("topAktifNum", topAktifNum());
}

void MainScript::topPasifles() {
    startRoutine("topPasifNum", topPasifNum());
}

// The ball is looked up after the wait, so the switch applies to whichever ball is active then,
// not when it was requested.
eng::Routine MainScript::topAktifNum() {
    co_await eng::waitSeconds(kBallSwitchDelay);
    ballOnLayer(layer::kLiveBall);
}

eng::Routine MainScript::topPasifNum() {
    co_await eng::waitSeconds(kBallSwitchDelay);
    ballOnLayer(layer::kInertBall);
}

// Children change layer with the ball, so its colliders further down count as live or inert along
// with it.
void MainScript::ballOnLayer(int layer) {
    if (activeTop) activeTop->setLayerRecursive(layer);
}

// ---- Panels ----------------------------------------------------------------------------

void MainScript::oneplayer_onebuttonIn() {
    if (prefs().getInt(keys::isMultiplayer) == 0)
        layouts_.fadeIn(ControlLayout::OnePlayerOneButton);
}

// The panel's name is part of the routine's name, so keepPanel can stop this wait without touching
// other panels. Both must build the name the same way.
void MainScript::panelDeaktif(eng::GameObject* panel) {
    if (panel) startRoutine("panelDeaktif " + panel->name(), panelDeaktifNum(panel));
}

// Works only while the wait is running. It does not reactivate a panel that has already been put
// away.
void MainScript::keepPanel(eng::GameObject* panel) {
    if (panel) stopRoutines("panelDeaktif " + panel->name());
}

// Holds a reference and tests it again after the wait, because the panel may be gone by then.
eng::Routine MainScript::panelDeaktifNum(eng::Ref<eng::GameObject> panel) {
    co_await eng::waitSeconds(kPanelDeactivateDelay);
    if (panel) panel->setActive(false);
}

// The plain search comes first; the canvas search then reaches objects inside inactive panels.
eng::GameObject* MainScript::uiObject(std::string_view name) const {
    if (eng::GameObject* o = find(name)) return o;
    return findBelow(scene().findRoot(obj::kCanvas), name);
}

void MainScript::fadeNamed(std::string_view object, float alpha, float seconds) {
    eng::GameObject* o = uiObject(object);
    auto* w = o ? o->getComponent<eng::Widget>() : nullptr;
    if (!w) return log("no widget " + std::string(object) + " to fade");
    // The time scale is read once, as the fade starts, so a fade begun before a freeze stays on
    // game time.
    eng::Tween fade = tweens().fade(*w, alpha, seconds);
    // While the match is frozen, the screens over it still move.
    if (time().timeScale() == 0) fade.setRealTime();
}

void MainScript::setLabelText(std::string_view object, std::string_view text) {
    eng::GameObject* o = find(object);
    auto* label = o ? o->getComponent<eng::Label>() : nullptr;
    if (!label) return log("no label " + std::string(object));
    label->markup = true;
    label->text = text;
}

void MainScript::setUserLabelText(std::string_view object, std::string_view text) {
    // Clears the old text and logs a missing label. It also turns markup on, so markup has to be
    // switched off after this call.
    setLabelText(object, "");
    eng::GameObject* o = find(object);
    auto* label = o ? o->getComponent<eng::Label>() : nullptr;
    if (!label) return;
    // Wide capitals take about 0.6 of the font size: the most that fits the label's width.
    constexpr float kCharWidth = 0.6f;
    // A label 400 wide at font size 28 gives 400 / 16.8 = 23.8, cut down to 23 characters. The
    // floor of 4 keeps a very narrow label from losing its text entirely.
    const auto fits =
        static_cast<size_t>(std::max(4.0f, label->size.x / (label->fontSize * kCharWidth)));
    label->markup = false;
    label->text = eng::cutText(text, fits);
}

} // namespace game
