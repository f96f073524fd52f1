// MainScript: the result screen of a decided match, the rematch from it and from the pause
// panel, pause and resume, and the ways back to the menu. Pausing hides the controls but does
// not stop the game: cars, ball and drivers keep moving behind the pause panel.

#include "match/main_script.h"

#include "ads/ads_manager.h"
#include "match/pref_keys.h"
#include "match/stored_values.h"
#include "menus/main_menu_script.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/store/prefs.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"
#include "vehicles/player_button_controls.h"

#include <array>
#include <string>

namespace game {

namespace {

// Local y of the result screen's and pause panel's widgets in view and out of it.
struct Place {
    std::string_view object;
    float shown, hidden;
};
constexpr Place kBlueWins{obj::kBlueWins, 178, 700};
constexpr Place kRedWins{obj::kRedWins, 178, 700};
// The three buttons of a group move for the same time over different distances, so they arrive
// together. The menu button covers 803 + 244 = 1047 units while the rematch button covers 603 + 44
// = 647, which makes the lower button the faster one.
constexpr std::array<Place, 3> kResultButtons = {{
    {obj::kMenuButtonEndGame, -244, 803},
    {obj::kRematchButtonEndGame, -44, 603},
    {obj::kFbShareButtonEndGame, -144, 701},
}};
constexpr std::array<Place, 3> kPauseButtons = {{
    {obj::kResumeButton, 97, 537},
    {obj::kRematchButton, 0, 638},
    {obj::kMenuButton, -100, 740},
}};

constexpr float kResultFadeIn = 0.7f, kResultFadeOut = 0.3f;
constexpr float kBannerIn = 1, kResultButtonsIn = 0.9f, kResultOut = 0.4f;
constexpr float kPauseFadeIn = 0.4f, kPauseFadeOut = 0.3f, kMenuWidgetsFadeOut = 0.35f;
constexpr float kPauseButtonsMove = 0.4f;
constexpr float kSideLabelFade = 0.2f;
constexpr float kMenuFadeIn = 0.55f;
// Bound for the random sky of an in-game rematch. It has to agree with the size of the table that
// setSky indexes, since an id past that table changes neither background nor spotlights.
constexpr int kSkies = 3;

using Target = void (MainScript::*)();
struct ButtonTarget {
    const char* name;
    Target run;
};
// The operations the scene's buttons call by name.
constexpr ButtonTarget kButtonTargets[] = {
    {"stopFunction", &MainScript::stopFunction},
    {"contiuneFunction", &MainScript::contiuneFunction},
    {"rematchButtonFunction_InGame", &MainScript::rematchButtonFunction_InGame},
    {"returnMenuinGame", &MainScript::returnMenuinGame},
    {"rematchButtonFunction_EndGame", &MainScript::rematchButtonFunction_EndGame},
    {"whoWins_OutFunction", &MainScript::whoWins_OutFunction},
    {"backMenuafterWinGameButtonFunc", &MainScript::backMenuafterWinGameButtonFunc},
    {"backButtonforMatchStartPanel", &MainScript::backButtonforMatchStartPanel},
    {"quitBackFunction", &MainScript::quitBackFunction},
    {"faceShare", &MainScript::faceShare},
    {"playersOut", &MainScript::playersOut},
    {"watchGoal", &MainScript::watchGoal},
    {"openEveryPlay", &MainScript::openEveryPlay},
    {"updateMultiPanel", &MainScript::updateMultiPanel},
    {"video_reklam_izle", &MainScript::video_reklam_izle}, // the gold panels' video button
};

} // namespace

void MainScript::registerButtonTargets() {
    for (const ButtonTarget& t : kButtonTargets)
        ui().registerHandler(
            t.name, [this, run = t.run] { (this->*run)(); }, *this);
}

bool MainScript::tournamentMatch() const {
    return prefs().getInt(keys::isThisTournamentMatch) != 0;
}

// Returns null, after logging, when the object or its component is absent, so callers test the
// result before each use.
adsManager* MainScript::adverts() const {
    eng::GameObject* plugins = find(obj::kPluginDeposu);
    auto* ads = plugins ? plugins->getComponent<adsManager>() : nullptr;
    if (!ads) log("no adsManager on PluginDeposu");
    return ads;
}

void MainScript::moveY(std::string_view object, float y, float seconds, bool intoView) {
    eng::GameObject* o = uiObject(object);
    if (!o) return log("no widget " + std::string(object) + " to move");
    eng::Tween move = tweens().moveLocal(*o, {o->localPosition().x, y, 0}, seconds);
    // The clock is chosen when the slide starts: at time scale 0 a game-time tween would never
    // advance, so it gets real time. Callers that change the time scale therefore do so before
    // they call moveY.
    if (time().timeScale() == 0) move.setRealTime();
    const eng::AnimationCurve& curve = intoView ? easeCurveIn : easeCurveOut;
    if (!curve.empty()) move.setCurve(curve);
}

void MainScript::fadeSideLabels(float alpha, float seconds) {
    fadeNamed(obj::kPlayerInfoBlue, alpha, seconds);
    fadeNamed(obj::kPlayerInfoRed, alpha, seconds);
}

// ---- Result screen ---------------------------------------------------------------------

void MainScript::blueWins_InFunction() {
    winsIn(Side::Blue);
}

void MainScript::redWins_InFunction() {
    winsIn(Side::Red);
}

void MainScript::winsIn(Side side) {
    if (endgamePanel) endgamePanel->setActive(true);
    fadeNamed(obj::kEndGamePanel, 1, kResultFadeIn);
    const Place& banner = side == Side::Blue ? kBlueWins : kRedWins;
    moveY(banner.object, banner.shown, kBannerIn, true);
    for (const Place& p : kResultButtons) moveY(p.object, p.shown, kResultButtonsIn, true);
    canClickBack = false;
}

void MainScript::hideResult() {
    time().setTimeScale(_timeScale);
    fadeNamed(obj::kEndGamePanel, 0, kResultFadeOut);
    // Both banners are sent out because this method is not told who won; the one already hidden
    // merely moves to where it is.
    for (const Place& p : {kBlueWins, kRedWins}) moveY(p.object, p.hidden, kResultOut, false);
    for (const Place& p : kResultButtons) moveY(p.object, p.hidden, kResultOut, false);
}

void MainScript::whoWins_OutFunctionforRematch() {
    hideResult();
    canClickBack = true;
}

// Hides the result and then takes the same route as leaving from the pause panel, so that route's
// tournament check and advert apply here too.
void MainScript::whoWins_OutFunction() {
    hideResult();
    returnMenuinGame();
    canClickBack = true;
}

// ---- Rematch ---------------------------------------------------------------------------

void MainScript::releaseKickHolds() {
    eng::GameObject* panel = find(obj::kControlButtonsPanel);
    if (auto* controls = panel ? panel->getComponent<PlayerButtonControls>() : nullptr) {
        // Both sides are released whoever was holding, since fakeBotJumperAfterSingleNum also
        // presses these controls for a computer side.
        controls->twoplayersRed_onebuttonmodeKickRelease();
        controls->twoplayersBlue_onebuttonmodeKickRelease();
    }
}

// A tournament match stops at the notice, with only the kick holds released. Otherwise the result
// is hidden before the new round starts. The advert is only requested here, not shown, and the sky
// stays as it was, unlike in the in-game rematch.
void MainScript::rematchButtonFunction_EndGame() {
    releaseKickHolds();
    if (tournamentMatch()) return youCantRestartOpen();
    panelDeaktif(endgamePanel.get());
    if (adsManager* ads = adverts()) ads->requestIntAd();
    whoWins_OutFunctionforRematch();
    canClickBack = true;
    newRound();
}

void MainScript::rematchButtonFunction_InGame() {
    releaseKickHolds();
    if (tournamentMatch()) return youCantRestartOpen();
    panelDeaktif(endgamePanel.get());
    panelDeaktif(ingamePanel.get());
    // Comes before newRound because it lifts the time scale from 0 and clears stoppedFlag; the new
    // round would otherwise begin while the match still counts as paused.
    contiuneFunction();
    setSky(random().range(0, kSkies));
    newRound();
    nameSidesAfterRematch();
}

void MainScript::nameSidesAfterRematch() {
    if (_cpuvscpumode) {
        setLabelText(obj::kPlayerInfoRed, "CPU");
        setLabelText(obj::kPlayerInfoBlue, "CPU");
        return;
    }
    int panel = prefs().getInt(keys::siraCustomizePanel);
    // Stays 0 when the stored panel is none of 0 to 3, and then neither labels nor arrows change.
    // Panels 0 and 1 are one person on Red against the computer and give 1; panels 2 and 3 are two
    // teams and give 2.
    int team = 0;
    if (panel == 0 || panel == 1) {
        std::string nick = prefs().getString(keys::myUserNickName);
        if (nick.empty())
            setLabelText(obj::kPlayerInfoRed, "YOU");
        else
            setUserLabelText(obj::kPlayerInfoRed, nick);
        setLabelText(obj::kPlayerInfoBlue, "CPU");
        team = 1;
    } else if (panel == 2 || panel == 3) {
        setLabelText(obj::kPlayerInfoRed, "RED TEAM");
        setLabelText(obj::kPlayerInfoBlue, "BLUE TEAM");
        team = 2;
    }
    if (team == 0) return;
    eng::GameObject* menu = find(obj::kMainMenuButtonsPanel);
    if (auto* script = menu ? menu->getComponent<MainMenuScript>() : nullptr)
        script->arrowActivatorTrig(team);
}

// ---- Pause -----------------------------------------------------------------------------

void MainScript::movePauseButtons(bool intoView) {
    for (const Place& p : kPauseButtons)
        moveY(p.object, intoView ? p.shown : p.hidden, kPauseButtonsMove, intoView);
}

void MainScript::stopFunction() {
    // A decided match has its result screen instead: pausing it would freeze that screen
    // behind an invisible pause panel.
    if (gameEndFlag) return;
    if (ingamePanel) ingamePanel->setActive(true);
    int online = prefs().getInt(keys::isMultiplayer);
    // canClickBack is false while already paused and during goal and out banners. This keeps a
    // second call from storing 0 in pausedTimeScale_, after which resuming would leave the match
    // frozen. An online match is never frozen here; it asks about leaving instead.
    if (online == 0 && canClickBack) {
        // The match freezes where it is: physics, game time, routines and spawns; the pause
        // screen's own fades run on real time meanwhile.
        pausedTimeScale_ = time().timeScale();
        // Set before movePauseButtons, which through moveY picks real time only if it finds the
        // scale at 0.
        time().setTimeScale(0);
        stoppedFlag = true;
        fadeNamed(obj::kInGamePanel, 1, kPauseFadeIn);
        canClickBack = false;
        allControlPanelsOut();
        movePauseButtons(true);
        fadeSideLabels(0, kSideLabelFade);
    } else if (online == 1) {
        ui().call("areyousureexitButtonIn");
    }
}

void MainScript::contiuneFunction() {
    panelDeaktif(ingamePanel.get());
    // stoppedFlag is read here before the next line clears it. After a pause the speed of that
    // moment returns; a call without a pause falls back to _timeScale rather than to an old stored
    // value.
    time().setTimeScale(stoppedFlag ? pausedTimeScale_ : _timeScale);
    stoppedFlag = false;
    fadeNamed(obj::kInGamePanel, 0, kPauseFadeOut);
    canClickBack = true;
    movePauseButtons(false);
    showModeControls();
    fadeSideLabels(1, kSideLabelFade);
}

void MainScript::showModeControls() {
    // The mode flags are tested one by one, not as alternatives, so each flag that is set brings
    // in its own controls.
    if (_1player) oneButtonMode ? oneplayer_onebuttonIn() : oneplayer_twobuttonsIn();
    if (_2players) oneButtonMode ? twoplayers_onebuttonIn() : twoplayers_twobuttonsIn();
    if (_penaltymode) penaltyMode_oneButtonIn();
    if (_cpuvscpumode) cpuvscpuIn();
}

// ---- Back to the menu ------------------------------------------------------------------

void MainScript::returnMenu_inGameWidgetsOutFunction() {
    if (ingamePanel) ingamePanel->setActive(true);
    // Uses _timeScale and not the speed saved at the pause, because the match is being left. It
    // precedes the slides so that they run on game time that is moving again.
    time().setTimeScale(_timeScale);
    fadeNamed(obj::kInGamePanel, 0, kMenuWidgetsFadeOut);
    canClickBack = true;
    movePauseButtons(false);
}

// The tournament check comes first, so opening that question neither counts a departure nor shows
// an advert. macBittimi is set by goalSounds on the deciding goal outside endless mode, so leaving
// after such a goal adds nothing to turnedMenuCount.
void MainScript::returnMenuinGame() {
    if (tournamentMatch()) return tournamentSureQuitOpen();
    // Leaving a match that is not over counts toward the after-match advert.
    if (!macBittimi) countUp(prefs(), keys::turnedMenuCount);
    if (adsManager* ads = adverts()) ads->showIntAd();
    leaveMatchForMenu();
}

void MainScript::backMenuafterWinGameButtonFunc() {
    leaveMatchForMenu();
    // Has to follow leaveMatchForMenu, which sets canClickBack to true on its way.
    canClickBack = false;
    FixturClose();
}

void MainScript::leaveMatchForMenu() {
    log("match left for the menu");
    panelDeaktif(ingamePanel.get());
    fadeNamed(obj::kMainMenuButtonsPanel, 1, kMenuFadeIn);
    returnMenu_inGameWidgetsOutFunction();
    allControlPanelsOut();
    resetAllVariablesForQuit();
}

void MainScript::backButtonforMatchStartPanel() {
    ui().call("MatchSettingsPanelPanelOut");
    // The same panel numbers as in nameSidesAfterRematch pick the screen to go back to: 0 and 1
    // the one-player start, 2 and 3 the two-player start. With another number only the settings
    // panel closes.
    int panel = prefs().getInt(keys::siraCustomizePanel);
    if (panel == 0 || panel == 1) ui().call("onePlayerStart");
    if (panel == 2 || panel == 3) ui().call("twoPlayerStart");
    matchSettingsEnable = false;
}

} // namespace game
