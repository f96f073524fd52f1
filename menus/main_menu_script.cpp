/*
 * Takes a press in the main menu through to a running match. A mode's handler runs openGarage,
 * which prepares the garage and its stored keys; the ready handler swaps the garage for the match
 * settings; StartAfterMatchSettings then runs the mode's go function, spawns the cars and names
 * the sides. The steps share the mode flags on the MainScript m, the garage's currentStartStatus
 * ("1" or "2") and the panel number in the prefs. Every frame, update reads those flags to notice
 * an abandoned start, hide the arrows and decide whether the menu's buttons take touches.
 */
#include "menus/main_menu_script.h"

#include "ads/ads_manager.h"
#include "customization/customization.h"
#include "match/main_script.h"
#include "match/pref_keys.h"
#include "platform/core/app.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/store/prefs.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

constexpr std::string_view kBalanceCoin = "goldBarCoin";

/// Where the arrows stand for each team and button layout: over the buttons the person holds,
/// Blue's two (arrows 1 and 2) and Red's two (3 and 4), above the bottom row.
constexpr float kArrowY = -140;
// Arrow i stands at x[i - 1], so x[2] belongs to arrow 3. The zeros in the one-player rows are
// never seen, because arrowActivator keeps arrows 1 and 2 hidden for team 1.
struct ArrowPlaces {
    int team;
    bool oneButton;
    float x[4];
};
constexpr ArrowPlaces kArrowPlaces[] = {
    {1, false, {0, 0, -475, 555}}, // one player: the drive pair at the left, the jump at the right
    {1, true, {0, 0, 555, 555}},
    {2, false, {-475, -230, 230, 475}},
    {2, true, {-555, -555, 555, 555}},
};

/// A stored car number may name a car this build has no template for.
int availableCar(int id, size_t templates) {
    // With 5 templates, 7 becomes 4 and -1 becomes 0. The count is cast to int before the
    // subtraction so that zero templates give -1 instead of wrapping; max then lifts the bound to
    // 0, since clamp needs an upper bound no lower than its lower one.
    return std::clamp(id, 0, std::max(0, static_cast<int>(templates) - 1));
}

// Walks depth first, testing the object itself before its children, and appends to out without
// clearing it, so the caller must empty the list first.
void collectNamed(eng::GameObject& o, std::string_view name,
                  std::vector<eng::Ref<eng::GameObject>>& out) {
    if (o.name() == name) out.push_back(&o);
    for (size_t i = 0; i < o.childCount(); ++i) collectNamed(*o.child(i), name, out);
}

} // namespace

void MainMenuScript::awake() {
    // Must come before registerBackKeyRows, which needs the controller at once; the handlers look
    // at m only when they run.
    m = findScript<MainScript>(obj::kMainObj);
    registerHandlers();
    registerBackKeyRows();
}

void MainMenuScript::registerHandlers() {
    struct Entry {
        std::string_view name;
        void (MainMenuScript::*run)();
    };
    static constexpr Entry kHandlers[] = {
        {handler::kOnePlayerStart, &MainMenuScript::onePlayerStart},
        {handler::kTwoPlayerStart, &MainMenuScript::twoPlayerStart},
        {handler::kCpuvscpuPlayerStart, &MainMenuScript::cpuvscpuPlayerStart},
        {handler::kReadyToGoMatchSettingsScreen, &MainMenuScript::readyToGoMatchSettingsScreen},
        {handler::kStartAfterMatchSettings, &MainMenuScript::StartAfterMatchSettings},
        {handler::kPenaltyMode, &MainMenuScript::penaltyMode},
        {handler::kTurnToMainMenu, &MainMenuScript::turnToMainMenu},
        {handler::kPlayerTournamentMode, &MainMenuScript::playerTournamentMode},
        {handler::kCloseTournamentModeScreen, &MainMenuScript::closeTournamentModeScreen},
    };
    // The member pointer is captured by value, so the stored handler does not depend on the loop's
    // variable.
    for (const Entry& e : kHandlers)
        ui().registerHandler(
            std::string(e.name), [this, run = e.run] { (this->*run)(); }, *this);
}

void MainMenuScript::registerBackKeyRows() {
    if (!m) return log("no MainScript on MainObj for the menu's back key");
    // The match settings' condition keeps this plain pointer, so the row must not be asked once
    // the controller is gone.
    MainScript* main = m.get();
    using R = BackKeyRouter::Row;
    BackKeyRouter& rows = m->backKeys();
    // The garage's own row closes the garage, the tournaments' their screens; from the match
    // settings the way back is the menu's, to the garage of the flow under way.
    rows.add(R{backkey::kMatchSettings, [main] { return main->matchSettingsEnable; },
               [this] { backToGarage(); }},
             *this);
    // This condition always holds, so the menu's row is the one left when no panel claims the key;
    // refreshButtons relies on that when it compares the owner with kMenu.
    rows.add(R{backkey::kMenu, [] { return true; }, [this] { quitStep(); }}, *this);
}

void MainMenuScript::start() {
    findSceneObjects();
    startRoutine("goldSpriteTurner", goldSpriteTurner());
}

void MainMenuScript::findSceneObjects() {
    if (!m) return;
    c = m->gameObject().getComponent<Customization>();
    // The ready buttons are taken only together with the panel: if a panel is already assigned,
    // its buttons are expected to be assigned too.
    if (c && !blueCustPanel) {
        blueCustPanel = c->blueCustPanel;
        _1playerStartButton = c->_1playerStartButton;
        _2playersStartButton = c->_2playersStartButton;
    }
    red1JumpButton = m->oneplayerRedJumpButton;
    blue2JumpButton = m->twoPlayersBlueJumpButton;
    red2JumpButton = m->twoPlayersRedJumpButton;
    eng::GameObject* canvas = scene().findRoot(obj::kCanvas);
    if (!canvas) return;
    // Both lists are emptied before filling, so a second run does not double their entries.
    goldSpriteObj.clear();
    collectNamed(*canvas, kBalanceCoin, goldSpriteObj);
    arrowIcons.clear();
    // A result is pushed even when the arrow is not found, which keeps the slots aligned: arrow 3
    // stays at index 2 whether or not arrow 2 exists.
    for (int i = 1; i <= 4; ++i)
        arrowIcons.push_back(
            canvas->findDescendant(std::string(obj::kControlArrow) + std::to_string(i)));
    if (!Canvas) Canvas = canvas->findDescendant(obj::kDailyCalendarScreen);
    if (eng::GameObject* cancel = canvas->findDescendant(obj::kQuitCancelButton))
        quitCancel_ = cancel->getComponent<eng::Button>();
}

// Tells that a mode is set, not that play is under way: a paused match counts, and so does the
// computer's match from the moment openGarage sets its flag.
bool MainMenuScript::matchRunning() const {
    return m && (m->_1player || m->_2players || m->_penaltymode || m->_cpuvscpumode);
}

// ---- Opening the garage ------------------------------------------------------------------

void MainMenuScript::openGarage(Mode mode) {
    if (!m || !c) return log("no match controller or garage for a mode's start");
    eng::Prefs& p = prefs();
    if (mode == Mode::OnePlayer) {
        m->requestVideoAdsFunc();
    } else {
        // The computer's match makes this request later, in cpuvscpuPlayersgo.
        if (mode == Mode::TwoPlayers) m->requestVideoAdsFunc();
        // The preview cars and drivers show the stored outfits.
        c->sira_bluepivot = p.getInt(keys::siraBluePivot);
        c->sira_blueguard = p.getInt(keys::siraBlueGuard);
        c->sira_redpivot = p.getInt(keys::siraRedPivot);
        c->sira_redguard = p.getInt(keys::siraRedGuard);
        c->bluepivotStart();
        c->blueguardStart();
        c->redpivotStart();
        c->redguardStart();
    }
    const bool one = mode == Mode::OnePlayer;
    // The garage opens on the Red car's tab for one player, on the Blue car's for two.
    c->currentStartStatus = one ? "1" : "2";
    // backToGarage reads this number to know which flow to reopen: 0 leads back to one player, 2
    // to two.
    p.setInt(keys::siraCustomizePanel, one ? 0 : 2);
    // The browsing keys start from what is equipped.
    p.setInt(keys::siraBluePivot2, p.getInt(keys::siraBluePivot));
    p.setInt(keys::siraRedPivot2, p.getInt(keys::siraRedPivot));
    if (!one) {
        p.setInt(keys::siraBlueGuard2, p.getInt(keys::siraBlueGuard));
        p.setInt(keys::siraRedGuard2, p.getInt(keys::siraRedGuard));
    }
    // The flag is set this early because currentStartStatus is "2" for the computer's match as
    // well; twoPlayersgo, nameSides and backToGarage tell the two apart by it alone.
    if (mode == Mode::CpuVsCpu) {
        m->_2players = m->_1player = m->_penaltymode = false;
        m->_cpuvscpumode = true;
    }
    inStartFlow_ = true;
    // Cleared so that noticeLeftStartFlow waits until a screen has been seen open; otherwise a
    // frame before the garage reports itself open would count as leaving.
    flowScreenShown_ = false;
    if (blueCustPanel) {
        blueCustPanel->setActive(true);
        if (auto* look = blueCustPanel->getComponent<eng::Widget>())
            tweens().fade(*look, 1, kMenuFade);
    }
    ui().call(handler::kOpenCustomize);
    showReadyButton(one);
}

void MainMenuScript::showReadyButton(bool onePlayer) {
    if (_1playerStartButton) _1playerStartButton->setActive(onePlayer);
    if (_2playersStartButton) _2playersStartButton->setActive(!onePlayer);
}

void MainMenuScript::onePlayerStart() {
    openGarage(Mode::OnePlayer);
}

void MainMenuScript::twoPlayerStart() {
    openGarage(Mode::TwoPlayers);
}

void MainMenuScript::cpuvscpuPlayerStart() {
    openGarage(Mode::CpuVsCpu);
}

// ---- Ready and start ----------------------------------------------------------------------

void MainMenuScript::readyToGoMatchSettingsScreen() {
    if (!readyToGoButtonSpamFlag) return;
    ui().call(handler::kSuccessCloseCustomize);
    ui().call(handler::kMatchSettingsPanelIn);
    startRoutine("readyToGoMatchSettingsScreenSpamFlagNum",
                 readyToGoMatchSettingsScreenSpamFlagNum());
}

// Only the end of the wait lifts the lock, so stopping this routine midway would leave the ready
// button refusing presses.
eng::Routine MainMenuScript::readyToGoMatchSettingsScreenSpamFlagNum() {
    readyToGoButtonSpamFlag = false;
    co_await eng::waitSeconds(kSpamLock);
    readyToGoButtonSpamFlag = true;
}

void MainMenuScript::StartAfterMatchSettings() {
    if (!startMatchButtonSpamFlag || !m || !c || !m->matchSettingsEnable) return;
    m->matchSettingsInitialize();
    m->matchSettingsBGinit();
    int blueCar = 0, redCar = 0;
    if (c->currentStartStatus == "1") {
        onePlayergo();
        // The opponent's car is drawn from the menu's count, while the templates are counted per
        // side, so the number still goes through availableCar before spawning.
        blueCar = random().range(0, m->menuCarCount());
        redCar = prefs().getInt(keys::siraRedPivot);
    } else if (c->currentStartStatus == "2") {
        twoPlayersgo();
        blueCar = prefs().getInt(keys::siraBluePivot);
        redCar = prefs().getInt(keys::siraRedPivot);
    }
    // Cleared once the match has its mode. Left set, noticeLeftStartFlow would take the closed
    // settings for an abandoned start and drop _cpuvscpumode during the computer's match.
    inStartFlow_ = false;
    nameSides();
    m->spawnCars(availableCar(blueCar, m->stockBlueCars.size()),
                 availableCar(redCar, m->stockRedCars.size()));
    startRoutine("StartAfterMatchSettingsSpamFlagNum", StartAfterMatchSettingsSpamFlagNum());
}

eng::Routine MainMenuScript::StartAfterMatchSettingsSpamFlagNum() {
    startMatchButtonSpamFlag = false;
    co_await eng::waitSeconds(kSpamLock);
    startMatchButtonSpamFlag = true;
}

// Uses m and c unchecked, as StartAfterMatchSettings has tested both. The computer's match is
// asked first because its status is also "2"; it gets no arrows, having no person to guide.
void MainMenuScript::nameSides() {
    if (m->_cpuvscpumode) {
        m->setLabelText(obj::kPlayerInfoRed, "CPU");
        m->setLabelText(obj::kPlayerInfoBlue, "CPU");
    } else if (c->currentStartStatus == "1") {
        std::string nick = prefs().getString(keys::myUserNickName);
        if (nick.empty())
            m->setLabelText(obj::kPlayerInfoRed, "YOU");
        else
            m->setUserLabelText(obj::kPlayerInfoRed, nick);
        m->setLabelText(obj::kPlayerInfoBlue, "CPU");
        arrowActivatorTrig(1);
    } else if (c->currentStartStatus == "2") {
        m->setLabelText(obj::kPlayerInfoRed, "RED TEAM");
        m->setLabelText(obj::kPlayerInfoBlue, "BLUE TEAM");
        arrowActivatorTrig(2);
    }
}

// ---- Mode entries -------------------------------------------------------------------------

void MainMenuScript::fadeMenu(float alpha) {
    // Changes only the opacity and leaves the panel active; refreshButtons is what stops the faded
    // buttons from taking touches.
    if (auto* look = gameObject().getComponent<eng::Widget>())
        tweens().fade(*look, alpha, kMenuFade);
}

void MainMenuScript::leaveMenuForMatch() {
    ui().call(handler::kSuccessCloseCustomize);
    if (auto* ads = findScript<adsManager>(obj::kPluginDeposu)) ads->requestIntAd();
    fadeMenu(0);
}

void MainMenuScript::onePlayergo() {
    ui().call(handler::kMatchSettingsPanelOut);
    m->topAktifles();
    // A tournament match is played to the normal goal limit and notes which match it is.
    m->tournamentMatchBookkeeping();
    leaveMenuForMatch();
    if (m->oneButtonMode)
        m->oneplayer_onebuttonIn();
    else
        m->oneplayer_twobuttonsIn();
    m->_1player = true;
    m->_2players = m->_penaltymode = false;
    m->newRound();
    m->Kale_InFunction();
    m->cpuMode = true;
    m->releaseKickHolds();
}

// Also the way into the computer's match. The settings panel is sent out before the branch, so
// cpuvscpuPlayersgo does not do it and relies on being reached from here.
void MainMenuScript::twoPlayersgo() {
    ui().call(handler::kMatchSettingsPanelOut);
    if (m->_cpuvscpumode) return cpuvscpuPlayersgo();
    m->topAktifles();
    leaveMenuForMatch();
    if (m->oneButtonMode)
        m->twoplayers_onebuttonIn();
    else
        m->twoplayers_twobuttonsIn();
    m->_2players = true;
    m->_1player = m->_penaltymode = false;
    m->newRound();
    m->Kale_InFunction();
    m->releaseKickHolds();
}

void MainMenuScript::cpuvscpuPlayersgo() {
    m->requestVideoAdsFunc();
    m->topAktifles();
    leaveMenuForMatch();
    m->cpuvscpuIn();
    m->_2players = m->_1player = m->_penaltymode = false;
    m->_cpuvscpumode = m->cpuMode = true;
    m->newRound();
    m->Kale_InFunction();
    m->releaseKickHolds();
}

// ---- Penalty practice ---------------------------------------------------------------------

void MainMenuScript::penaltyMode() {
    // Also refuses while the computer's mode is merely chosen at the garage, since its flag is
    // already up.
    if (!m || matchRunning()) return;
    fadeMenu(0);
    m->penaltyMode_oneButtonIn();
    m->_penaltymode = true;
    m->_1player = m->_2players = false;
}

void MainMenuScript::turnToMainMenu() {
    if (!m) return;
    fadeMenu(1);
    // Has to read _penaltymode before the next statement clears it, or the practice layout would
    // stay.
    if (m->_penaltymode) m->penaltyMode_oneButtonOut();
    m->_1player = m->_2players = m->_penaltymode = false;
}

// ---- The tournament chooser ---------------------------------------------------------------

void MainMenuScript::playerTournamentMode() {
    if (m) m->tournamentChooserOpen();
}

void MainMenuScript::closeTournamentModeScreen() {
    if (m) m->tournamentChooserClose();
}

// ---- Back key -----------------------------------------------------------------------------

void MainMenuScript::backToGarage() {
    // Goes back by calling the mode's own start handler, so openGarage runs in full again and the
    // browsing keys return to what is equipped.
    ui().call(handler::kMatchSettingsPanelOut);
    // The computer's match has a garage of its own.
    if (m && m->_cpuvscpumode) return ui().call(handler::kCpuvscpuPlayerStart);
    // Panels 0 and 1 belong to the one-player flow, 2 and 3 to the two-player one; another number
    // opens no garage.
    int panel = prefs().getInt(keys::siraCustomizePanel);
    if (panel == 0 || panel == 1) ui().call(handler::kOnePlayerStart);
    if (panel == 2 || panel == 3) ui().call(handler::kTwoPlayerStart);
}

void MainMenuScript::quitStep() {
    if (!m) return;
    // The first press starts the countdown as a routine of the controller; a press while quitFlag
    // is up leaves the app. With quitFlag down and escCanClickable false, the press does nothing.
    if (!m->quitFlag && m->escCanClickable) {
        m->setLabelText(obj::kQuitTimerCounter, "3");
        m->startRoutine("quitFunction", m->quitFunction());
    } else if (m->quitFlag) {
        app().quit();
    }
}

// ---- Control arrows -----------------------------------------------------------------------

eng::GameObject* MainMenuScript::arrow(int i) const {
    // Arrow numbers start at 1. Numbers such as 0 or 5, or an empty list, give null, so callers
    // test the result.
    return i >= 1 && i <= static_cast<int>(arrowIcons.size()) ? arrowIcons[size_t(i - 1)].get()
                                                              : nullptr;
}

void MainMenuScript::arrowActivatorTrig(int team) {
    // An earlier countdown must end first. After a rematch 3 seconds into the old one, it would
    // hide the new arrows after 2 seconds instead of 5.
    stopRoutines("arrowActivator");
    for (int i : {3, 4, 1, 2})
        if (eng::GameObject* a = arrow(i)) a->setActive(false);
    const bool oneButton = m && m->oneButtonMode;
    // For team 2 with two buttons, arrow 2 goes to x -230 and y -140 and keeps its depth. A team
    // without a row leaves the arrows where they were.
    for (const ArrowPlaces& p : kArrowPlaces)
        if (p.team == team && p.oneButton == oneButton)
            for (int i = 1; i <= 4; ++i)
                if (eng::GameObject* a = arrow(i))
                    a->setLocalPosition({p.x[i - 1], kArrowY, a->localPosition().z});
    startRoutine("arrowActivator", arrowActivator(team));
}

eng::Routine MainMenuScript::arrowActivator(int Whichteam) {
    for (int i = 1; i <= 4; ++i) {
        eng::GameObject* a = arrow(i);
        if (!a) continue;
        const bool red = i >= 3;
        if (Whichteam == 1) a->setActive(red);
        if (Whichteam == 2) a->setActive(true);
    }
    co_await eng::waitSeconds(kArrowSeconds);
    // The arrows are looked up afresh after the wait instead of holding plain pointers across it.
    for (int i : {3, 4, 1, 2})
        if (eng::GameObject* a = arrow(i)) a->setActive(false);
}

void MainMenuScript::arrowActivatorStop(int) {
    // Stopping the routine skips the hiding at its end, so that is done here, for all four arrows
    // whatever team is passed.
    stopRoutines("arrowActivator");
    for (int i = 1; i <= 4; ++i)
        if (eng::GameObject* a = arrow(i)) a->setActive(false);
}

// ---- The balance's coins ------------------------------------------------------------------

eng::Routine MainMenuScript::goldSpriteTurner() {
    // This wait also paces the routine during a match: the turn below is then skipped, and without
    // a pause it would restart itself over and over within one frame.
    co_await eng::endOfFrame();
    // The coins stand still while one or two people play.
    if (!(m && (m->_1player || m->_2players))) {
        // A turn takes 8 frames of 0.1 s, 0.8 s in all. The match flags are read only before it,
        // so a turn already begun runs to its last frame.
        for (int frame = 1; frame <= kGoldFrames; ++frame) {
            const std::string sprite = "gold" + std::to_string(frame);
            for (const auto& coin : goldSpriteObj)
                if (auto* look = coin ? coin->getComponent<eng::UiSprite>() : nullptr)
                    look->sprite = sprite;
            co_await eng::waitSeconds(kGoldFrameSeconds);
        }
    }
    startRoutine("goldSpriteTurner", goldSpriteTurner());
}

// ---- Every frame --------------------------------------------------------------------------

void MainMenuScript::update() {
    // Runs first because it may clear _cpuvscpumode, which matchRunning reads for the arrows and
    // the buttons in this same frame.
    noticeLeftStartFlow();
    // Leaving a match within the arrows' seconds takes them away with it.
    if (!matchRunning() && isRoutineRunning("arrowActivator")) arrowActivatorStop(0);
    refreshButtons();
    // Set after refreshButtons, so this value stands even if the button lies below the menu.
    if (quitCancel_) quitCancel_->interactable = m && m->quitFlag;
    if (penaltyPanel) {
        const bool practising = m && m->_penaltymode && !m->stoppedFlag;
        if (penaltyPanel->activeSelf() != practising) penaltyPanel->setActive(practising);
    }
}

void MainMenuScript::noticeLeftStartFlow() {
    if (!inStartFlow_ || !m) return;
    // The first frame with both flags down after a screen was seen counts as leaving, so the
    // change from garage to match settings must not leave such a gap.
    if (m->redCostimizeEnable || m->matchSettingsEnable) {
        flowScreenShown_ = true;
    } else if (flowScreenShown_) {
        // Left for the menu without a start: the computer's mode chosen at the garage step
        // is no match.
        inStartFlow_ = false;
        m->_cpuvscpumode = false;
    }
}

void MainMenuScript::refreshButtons() {
    // A menu faded out behind a match catches no touches, nor one under an open panel (the
    // back key then belongs to the panel, not to the menu's quit countdown).
    auto* look = gameObject().getComponent<eng::Widget>();
    auto panelOpen = [&] { return m && m->backKeys().owner() != backkey::kMenu; };
    bool shown = look && look->alpha() > 0 && !matchRunning() && !panelOpen();
    // The list holds plain pointers, so it is rebuilt before use whenever the hierarchy's version
    // has moved. The all-ones starting value makes the first call gather it.
    if (buttonsSeen_ != scene().hierarchyVersion()) {
        buttons_.clear();
        gameObject().getComponentsInChildren(buttons_);
        buttonsSeen_ = scene().hierarchyVersion();
    }
    // Written every frame, so a value set elsewhere on one of these buttons does not last.
    for (eng::Button* b : buttons_) b->interactable = shown;
}

} // namespace game
