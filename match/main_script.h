#pragma once
// MainScript: the match controller on "MainObj". It holds the mode flags, the scores and the
// goal-allowed flags, the references to the current cars, ball and goals, and runs the
// start-up, the per-frame loop (back-key routing, goal limit), kick-offs and resets, goals and
// outs, the end of a match, pause and quit, and the arena, weather and sky. It finds the
// objects it works with by their contract names (scene/contract.h) when it wakes. Other
// scripts find it on "MainObj" and read or write its public fields directly.
//
// The definition is split by topic: main_script.cpp (start-up and loop), main_script_escape.cpp
// (back key), main_script_rounds.cpp (spawning, kick-off, resets), main_script_goals.cpp
// (goals, outs, celebrations), main_script_end.cpp (result, rematch, pause, quit),
// main_script_arena.cpp (arena, weather, sky). The state and logic of distinct concerns live
// in member objects with their own headers: the control layouts (match/control_layouts.h),
// the back-key router (match/back_key_router.h), the gold wallet (career/wallet.h), the
// settings panel (menus/settings.h), the online panels (menus/online_panels.h), the country
// picker (career/country_picker.h) and the tournaments (career/tournaments.h).

#include "career/country_picker.h"
#include "career/daily_reward_calendar.h"
#include "career/tournaments.h"
#include "career/wallet.h"
#include "match/back_key_router.h"
#include "match/control_layouts.h"
#include "menus/online_panels.h"
#include "menus/settings.h"
#include "platform/core/script.h"
#include "platform/tweens/ease.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {
class AudioSource;
class Label;
} // namespace eng

namespace game {

class powerUps_;
class adsManager;

enum class Side { Blue, Red };

class MainScript : public eng::Script {
  public:
    // ---- Mode flags --------------------------------------------------------------------
    bool _1player = false, _2players = false, _penaltymode = false, _cpuvscpumode = false;
    bool replayMode = false, oneButtonMode = false, endlessMode = false, cpuMode = false;
    bool powerUps = false;

    // ---- Match state -------------------------------------------------------------------
    bool canGoal = true, canAutTrig = true, gameEndFlag = false, macBittimi = false;
    float _timeScale = 1; // scene setting: the normal game speed
    int blueTeamScore = 0, redTeamScore = 0, goalThreshold = 0, totalGoalCount = 0;
    int totalBoundCount = 0;
    int redTeamNearGoal = 0, blueTeamNearGoal = 0, redTeamTotalKick = 0, blueTeamTotalKick = 0;
    bool sira_Red = false;
    bool stoppedFlag = false, quitFlag = false, goalWidgetEnable = false;
    bool playersUpdateReset = false, canClickBack = true, escCanClickable = true;
    bool escapeButtonStatusEnabled = false;
    bool multiRematchSpamFlag = false, mpRoomEnterSpamFlag = false;
    float currentBackButtonPositionX = 0, currentBackButtonShadowPositionX = 0;
    bool everyPlayButtonOnRight = false;

    // ---- Panel-open flags (the back key is routed by them) ------------------------------
    bool tournamentOpenFlag = false, youcantrestartFlag = false, tournamentSureQuitFlag = false;
    bool dailyRewardOpenFlag = false, dailyRewardcanClosable = false;
    bool inSelectCountryOpenFlag = false, insufficientGoldOpenFlag = false;
    bool insufficientGoldFormOpenFlag = false, inClickGoldOpenFlag = false;
    bool inFixtureOpenFlag = false, inNeedCompleteAmateur = false, inNeedCompleteSenior = false;
    bool firstRegistertoMultiplayer = false, redCostimizeEnable = false;
    bool blueCostimizeEnable = false, matchSettingsEnable = false, settingsOpenFlag = false;
    bool multiplayerOpenFlag = false, connectionErrorOpenFlag = false, joinRoomFlag = false;
    bool firstconnectionErrorOpenFlag = false, areyousureexitPanel = false;
    bool inMultiOppSearching = false, inBigLeaderBoardFlag = false, serverErrorOccurred = false;
    bool leaderBoardFullFlag = false, multiRematchRequestFlag = false, canClaimGold = false;

    // ---- Scene references --------------------------------------------------------------
    // Found by name when the controller wakes; the car templates, spawn points, the screens'
    // move curves and the arena lists are scene data, set by the builder (main_obj_part.cpp).
    eng::Ref<eng::GameObject> Car_1, Car_2;      // "RaceCar_1" (Blue), "RaceCar_2" (Red)
    eng::Ref<eng::GameObject> Kale_1, Kale_2;    // goal bodies of the active arena
    eng::Ref<eng::GameObject> blueKale, redKale; // goal mouths moved on and off the pitch
    eng::Ref<eng::GameObject> _Top, activeTop;   // the ball
    eng::Ref<powerUps_> u;
    eng::Ref<eng::GameObject> takenObj; // the burst where the ball takes a pick-up
    std::vector<eng::Ref<eng::GameObject>> stockBlueCars, stockRedCars; // car templates
    std::vector<eng::Vec3> carSpawnPoints; // Red spawn point per arena; Blue is mirrored
    eng::Ref<eng::GameObject> oneplayerRedJumpButton, twoPlayersBlueJumpButton,
        twoPlayersRedJumpButton;
    eng::Ref<eng::AudioSource> blueEngineSource, redEngineSource;
    eng::Ref<eng::GameObject> carCrashParticle;
    std::vector<eng::Ref<eng::GameObject>> mapList, shooterLefts, shooterRights;
    std::vector<eng::Vec3> shooterLeftsPos, shooterRightsPos;
    eng::Ref<eng::GameObject> ShootersMainObj;
    std::vector<eng::Ref<eng::GameObject>> edgeCoversLeft, edgeCoversRight;
    std::vector<eng::Vec3> edgeCoversLeftPosition, edgeCoversRightPosition;
    std::vector<eng::Ref<eng::GameObject>> weatherSourceObjs, skyObjs, spotlightMainList;
    std::string spotSpriteGunduz, spotSpriteGunBatimi, spotSpriteGece;
    std::string MapStatus_, weatherStatus_;
    std::vector<eng::Ref<eng::GameObject>> lightCheerObjs;
    eng::Ref<eng::GameObject> redGoalFireworks, blueGoalFireworks, crowdFlashCelebObj;
    std::vector<eng::Ref<eng::Label>> blueScoreStatusLabel, redScoreStatusLabel;
    std::vector<eng::Ref<eng::GameObject>> backButtons;
    eng::Ref<eng::GameObject> settingsButton, settingsButtonShadow;
    /// Shapes of the pause and result screens' moves into view and out of it.
    eng::AnimationCurve easeCurveIn, easeCurveOut;
    eng::Ref<eng::GameObject> settingsPanel, ingamePanel, endgamePanel, mainMenuPanel;
    std::string multiLoggedin;
    /// Country codes (each names a flag button and its sprite) and the countries' names, in
    /// the same order: scene data of the country picker.
    std::vector<std::string> countriesIOC, countries;

    /// Development aids on a hardware keyboard (keypad plus wipes the store, G pushes the ball,
    /// O moves it); off unless the game is started for development, so that no player can
    /// lose their gold by a stray key.
    bool devKeys = false;
    /// Where each screen registers its back-key row (see match/back_key_router.h).
    BackKeyRouter& backKeys() { return backKeys_; }
    const BackKeyRouter& backKeys() const { return backKeys_; }
    /// True once the start-up routine has read the settings back and spawned the menu cars.
    bool startUpDone() const { return startUpDone_; }

    // ---- Ball inert / live, back-key switch, panel helper --------------------------------
    void topAktifles();
    void topPasifles();
    void escapeButtonStatusEnable() { escapeButtonStatusEnabled = true; }
    void escapeButtonStatusDisable() { escapeButtonStatusEnabled = false; }
    void backButtonInFunction() { canClickBack = true; }
    void backButtonOutFunction() { canClickBack = false; }
    /// Deactivates the panel after 0.3 s, once its fade-out has finished.
    void panelDeaktif(eng::GameObject* panel);
    /// Calls off a panelDeaktif still waiting for the panel, which is being opened again.
    void keepPanel(eng::GameObject* panel);
    /// Fades the widget on the named object (active objects only); logs a missing one.
    void fadeNamed(std::string_view object, float alpha, float seconds);
    /// Sets the text of the label on the named object; logs a missing one.
    void setLabelText(std::string_view object, std::string_view text);
    /// The same for text a player or a file set: shown as written, never read as colour tags,
    /// and cut to fit the label.
    void setUserLabelText(std::string_view object, std::string_view text);
    /// Lets go of both sides' held one-button kicks.
    void releaseKickHolds();
    /// How many cars the menu offers: the garage's preview cars, else the car templates.
    int menuCarCount() const;

    // ---- Control layouts (fade in / out over 0.1 s) --------------------------------------
    /// Not in an online match.
    void oneplayer_onebuttonIn();
    void oneplayer_onebuttonOut() { layouts_.fadeOut(ControlLayout::OnePlayerOneButton); }
    void oneplayer_twobuttonsIn() { layouts_.fadeIn(ControlLayout::OnePlayerTwoButtons); }
    void oneplayer_twobuttonsOut() { layouts_.fadeOut(ControlLayout::OnePlayerTwoButtons); }
    void twoplayers_onebuttonIn() { layouts_.fadeIn(ControlLayout::TwoPlayersOneButton); }
    void twoplayers_onebuttonOut() { layouts_.fadeOut(ControlLayout::TwoPlayersOneButton); }
    void twoplayers_twobuttonsIn() { layouts_.fadeIn(ControlLayout::TwoPlayersTwoButtons); }
    void twoplayers_twobuttonsOut() { layouts_.fadeOut(ControlLayout::TwoPlayersTwoButtons); }
    void penaltyMode_oneButtonIn() { layouts_.fadeIn(ControlLayout::PenaltyOneButton); }
    void penaltyMode_oneButtonOut() { layouts_.fadeOut(ControlLayout::PenaltyOneButton); }
    void cpuvscpuIn() { layouts_.fadeIn(ControlLayout::CpuVsCpu); }
    void cpuvscpuOut() { layouts_.fadeOut(ControlLayout::CpuVsCpu); }
    void multiplayer_red_onebuttonIn() { layouts_.fadeIn(ControlLayout::MultiplayerRedOneButton); }
    void multiplayer_red_onebuttonOut() {
        layouts_.fadeOut(ControlLayout::MultiplayerRedOneButton);
    }
    void multiplayer_red_twobuttonsIn() {
        layouts_.fadeIn(ControlLayout::MultiplayerRedTwoButtons);
    }
    void multiplayer_red_twobuttonsOut() {
        layouts_.fadeOut(ControlLayout::MultiplayerRedTwoButtons);
    }
    void multiplayer_blue_onebuttonIn() {
        layouts_.fadeIn(ControlLayout::MultiplayerBlueOneButton);
    }
    void multiplayer_blue_onebuttonOut() {
        layouts_.fadeOut(ControlLayout::MultiplayerBlueOneButton);
    }
    void multiplayer_blue_twobuttonsIn() {
        layouts_.fadeIn(ControlLayout::MultiplayerBlueTwoButtons);
    }
    void multiplayer_blue_twobuttonsOut() {
        layouts_.fadeOut(ControlLayout::MultiplayerBlueTwoButtons);
    }
    /// Fades out all ten control layouts.
    void allControlPanelsOut() { layouts_.fadeAllOut(); }
    // Button targets that do nothing.
    void playersOut() {}
    void watchGoal() {}
    void openEveryPlay() {}
    void faceShare() {}
    void updateMultiPanel() {}

    // ---- Spawning, kick-off and resets ---------------------------------------------------
    void createCar(std::string_view side, int carID);
    void initsStartAICars(int car1_ID, int car2_ID);
    void spawnCars(int car1_ID, int car2_ID);
    void newRound();
    void nextRoundforRed();
    void nextRoundforBlue();
    // Timed routines: put the ball back at the kick-off spot and name the kicking side.
    eng::Routine topResetforRed() { return topReset(Side::Red); }
    eng::Routine topResetforBlue() { return topReset(Side::Blue); }
    void playersReset();
    void araba1reset();
    void araba2reset();
    void Kale_InFunction();
    void Kale_OutFunction();
    void resetAllVariablesForStart();
    void resetAllVariablesForQuit();

    // ---- Goals and outs ------------------------------------------------------------------
    void goalFlagChangerTrigger();
    void autFlagChangerTrigger();
    // Timed routines, started by these names by the ball's goal script.
    eng::Routine redGoal_InFunction() { return goalSequence(Side::Red); }
    eng::Routine blueGoal_InFunction() { return goalSequence(Side::Blue); }
    eng::Routine redAut_InFunction() { return autSequence(Side::Red); }
    eng::Routine blueAut_InFunction() { return autSequence(Side::Blue); }
    void goalCheer(std::string_view side);
    void redGoalCelebrate();
    void blueGoalCelebrate();
    void crowdCelebrate();
    void fakeBotJumperAfterSingle();
    // Timed routines: ask for the interstitial advert 0.05 s after a deciding goal / after
    // every seventh goal of a side in endless mode.
    eng::Routine gameAndAdsinComing();
    eng::Routine gameAndAdsinComingEndless() { return gameAndAdsinComing(); }

    // ---- End of match, rematch, pause, quit ----------------------------------------------
    void blueWins_InFunction();
    void redWins_InFunction();
    void whoWins_OutFunction();
    void whoWins_OutFunctionforRematch();
    void rematchButtonFunction_EndGame();
    void rematchButtonFunction_InGame();
    void stopFunction();
    void contiuneFunction();
    void returnMenuinGame();
    void returnMenu_inGameWidgetsOutFunction();
    void backMenuafterWinGameButtonFunc();
    /// Timed routine: the quit countdown 3-2-1-0 on "quittimercounter".
    eng::Routine quitFunction();
    void quitBackFunction();
    void backButtonforMatchStartPanel();

    // ---- Arena, weather, sky ---------------------------------------------------------------
    void matchSettingsInitialize();
    void matchSettingsBGinit();
    void matchSettingsBGinitLeft() { matchSettingsBGinit(); }
    void matchSettingsBGinitRight() { matchSettingsBGinit(); }
    void mapDisabler();
    void repositionEdgeCovers(eng::Vec3 leftposition, eng::Vec3 rightPosition);
    void setSky(int skyID);

    // ---- Settings panel (menus/settings.h) ------------------------------------------------
    void musicToggleFunction() { settings_.toggle(Settings::Switch::Music); }
    void effectToggleFunction() { settings_.toggle(Settings::Switch::Effects); }
    void replaysToggleFunction() { settings_.toggle(Settings::Switch::Replays); }
    void twoButtonsToggleFunction() { settings_.toggle(Settings::Switch::TwoButtons); }
    void endlessToggleFunction() { settings_.toggle(Settings::Switch::Endless); }
    void settingsMenuIn() { settings_.settingsMenuIn(); }
    void settingsMenuOut() { settings_.settingsMenuOut(); }

    // ---- Online panels (menus/online_panels.h): every online entry ends in the error ------
    void MuliplayerMenuIn() { online_.MuliplayerMenuIn(); }
    void MuliplayerMenuOut() { online_.MuliplayerMenuOut(); }
    void findMatchRoom1() { online_.findMatchRoom1(); }
    void openStartMatchButtonIn() { online_.openStartMatchButtonIn(); }
    void openStartMatchButtonOut() { online_.openStartMatchButtonOut(); }
    void openBigLeaderBoardButtonIn() { online_.openBigLeaderBoardButtonIn(); }
    void openBigLeaderBoardButtonOut() { online_.openBigLeaderBoardButtonOut(); }
    void connectionErrorFirstIn() { online_.connectionErrorFirstIn(); }
    /// Reloads the scene: a fresh menu, every stored value kept.
    void connectionErrorFirstOut() { online_.connectionErrorFirstOut(); }
    void firstconnectionErrorFirstIn() { online_.firstconnectionErrorFirstIn(); }
    void firstconnectionErrorFirstOut() { online_.firstconnectionErrorFirstOut(); }
    void serverErrorOccurredFirstIn() { online_.serverErrorOccurredFirstIn(); }
    void serverErrorOccurredFirstOut() { online_.serverErrorOccurredFirstOut(); }
    void openRoomsButtonOut() { online_.openRoomsButtonOut(); }
    void openRoomsButtonOutMulti() { online_.openRoomsButtonOutMulti(); }
    void areyousureexitButtonIn() { online_.areyousureexitButtonIn(); }
    void areyousureexitButtonOut() { online_.areyousureexitButtonOut(); }
    void RematchRequestMenuOut() { online_.RematchRequestMenuOut(); }
    void firstRegisterOpen() { online_.firstRegisterOpen(); }
    void firstRegisterClose() { online_.firstRegisterClose(); }

    // ---- Gold ------------------------------------------------------------------------------
    /// Every gold move goes through the wallet (career/wallet.h).
    Wallet& wallet() { return wallet_; }
    // Timed routines: a credit shown with coins (career/wallet.h).
    eng::Routine gainGoldAnim(int amounth) { return wallet_.gainGoldAnim(amounth); }
    eng::Routine gainGoldAnimAfterTournamentMatch(int amounth) {
        return wallet_.gainGoldAnimAfterTournamentMatch(amounth);
    }
    eng::Routine gainGoldAnimTournament(int amounth) {
        return wallet_.gainGoldAnimTournament(amounth);
    }
    eng::Routine gainGoldAnimDailyRew(int amounth) { return wallet_.gainGoldAnimDailyRew(amounth); }
    eng::Routine SuccessVideo_ClaimGold() { return wallet_.SuccessVideo_ClaimGold(); }
    /// A rewarded video watched to the end.
    void scclaimgold() { wallet_.scclaimgold(); }
    void inGoldPanelOpen() { wallet_.inGoldPanelOpen(); }
    void inGoldPanelClose() { wallet_.inGoldPanelClose(); }
    void insuffGoldOpen() { wallet_.insuffGoldOpen(); }
    void insuffGoldClose() { wallet_.insuffGoldClose(); }
    void insuffGold_formOpen() { wallet_.insuffGold_formOpen(); }
    void insuffGold_formClose() { wallet_.insuffGold_formClose(); }
    /// The daily-reward calendar (career/daily_reward_calendar.h).
    DailyRewardCalendar& calendar() { return calendar_; }
    void dailyRewPanelOpen() { calendar_.dailyRewPanelOpen(); }
    void dailyRewPanelClose() { calendar_.dailyRewPanelClose(); }

    // ---- Advertising (ads/main_script_ads.cpp) ------------------------------------------
    /// At match start and rematch: starts requestVideoAds, which waits a frame and ends.
    void admVidRequest();
    /// The after-match video.
    void admVidShow() { video_reklam_izle(); }
    /// The gold panels' video button: shows a video of the default placement.
    void video_reklam_izle();
    void requestVideoAdsFunc() {}

    // ---- Tournaments (career/tournaments.h) -----------------------------------------------
    Tournaments& tournaments() { return tournaments_; }
    /// Refreshes the tournament badges and the chooser from the stored tournament keys.
    void tournamentCheck() { tournaments_.tournamentCheck(); }
    void tournamentChooserOpen() { tournaments_.tournamentChooserOpen(); }
    void tournamentChooserClose() { tournaments_.tournamentChooserClose(); }
    void tournament_1() { tournaments_.tournament(1); }
    void tournament_2() { tournaments_.tournament(2); }
    void tournament_3() { tournaments_.tournament(3); }
    void FixturStarting() { tournaments_.FixturStarting(); }
    void FixturOpen() { tournaments_.FixturOpen(); }
    void FixturClose() { tournaments_.FixturClose(); }
    void fixturBack() { tournaments_.fixturBack(); }
    void fiksturbackbuttonOpen() { tournaments_.fiksturbackbuttonOpen(); }
    void fiksturbackbuttonClose() { tournaments_.fiksturbackbuttonClose(); }
    void fiksturstartmatch1() { tournaments_.fiksturstartmatch1(); }
    void fiksturstartmatch2() { tournaments_.fiksturstartmatch2(); }
    /// The tournament part of a one-player match's start (the mode entry calls it).
    void tournamentMatchBookkeeping() { tournaments_.tournamentMatchBookkeeping(); }
    /// The end of a tournament match: the person (Red) won / lost.
    void redWinsTournament_InFunction() { tournaments_.matchEnd(true); }
    void blueWinsTournament_InFunction() { tournaments_.matchEnd(false); }
    void startSecondMatchAfterFirstWin() { tournaments_.startSecondMatchAfterFirstWin(); }
    void getRewardAfterFirstLose() { tournaments_.claim(Tournaments::Claim::AfterFirstLoss); }
    void getRewardAfterSecondWin() { tournaments_.claim(Tournaments::Claim::AfterSecondWin); }
    void getRewardAfterSecondLose() { tournaments_.claim(Tournaments::Claim::AfterSecondLoss); }
    void getRewardClaimTournament() { tournaments_.claim(Tournaments::Claim::Fixture); }
    void amateurNeedOpen() { tournaments_.open(Tournaments::Message::NeedAmateur); }
    void amateurNeedClose() { tournaments_.close(Tournaments::Message::NeedAmateur); }
    void seniorNeedOpen() { tournaments_.open(Tournaments::Message::NeedSenior); }
    void seniorNeedClose() { tournaments_.close(Tournaments::Message::NeedSenior); }
    /// The panel saying that a tournament match cannot be replayed.
    void youCantRestartOpen() { tournaments_.open(Tournaments::Message::YouCantRestart); }
    void youCantRestartClose() { tournaments_.close(Tournaments::Message::YouCantRestart); }
    /// The question whether to leave the tournament match.
    void tournamentSureQuitOpen() { tournaments_.open(Tournaments::Message::SureQuit); }
    void tournamentSureQuitClose() { tournaments_.close(Tournaments::Message::SureQuit); }
    void tournamentSureQuitCloseLEAVEGAME() { tournaments_.tournamentSureQuitCloseLEAVEGAME(); }

    // ---- Country (career/country_picker.h) -------------------------------------------------
    void chooseCountryOpen() { countries_.chooseCountryOpen(); }
    void chooseCountryClose() { countries_.chooseCountryClose(); }
    void pickCountry(const eng::GameObject* c_ioc) { countries_.pickCountry(c_ioc); }

    /// The three resets of the flags (main_script_rounds.cpp declares which flags each one
    /// resets, group by group): at launch, at the start of a match, on leaving it.
    enum class FlagReset { StartUp, MatchStart, Quit };

  protected:
    void awake() override;
    void start() override;
    void update() override;

  private:
    eng::Routine topAktifNum();
    eng::Routine topPasifNum();
    eng::Routine panelDeaktifNum(eng::Ref<eng::GameObject> panel);
    eng::Routine startInit();
    eng::Routine playerresetupdatechanger();
    eng::Routine topReset(Side side);
    eng::Routine goalFlagChanger();
    eng::Routine autFlagChanger();
    eng::Routine goalSequence(Side scorer);
    eng::Routine autSequence(Side side);
    eng::Routine goalCheerNum();
    eng::Routine goalCelebrateNum(Side side);
    eng::Routine crowdGoalCelebrateNum();
    eng::Routine fakeBotJumperAfterSingleNum();
    eng::Routine requestVideoAds();

    /// Points the scene references at the objects of the other parts, by their names.
    void findCollaborators();
    void registerBackKeyRows();
    void handleBackKey();
    void pauseOrResume();
    void developerKeys();
    /// A named object of the UI, found also while its panel is put away (a fade or move then
    /// lands where the panel will show it next).
    eng::GameObject* uiObject(std::string_view name) const;
    void ballOnLayer(int layer);
    void resetCar(Side side);
    void nextRound(Side side);
    void clearScores();
    void resetFlags(FlagReset when);
    void clearMatchKind();
    void registerButtonTargets();
    // Goals and outs.
    void goalSounds(bool deciding);
    void showBanner(std::string_view panel, std::string_view sprite, std::string_view look,
                    eng::Vec3 scale);
    void hideBanner(std::string_view panel, std::string_view sprite);
    void playOn(Side scorer, int score);
    void decideMatch(Side winner);
    void kickHold(Side side, bool hold);
    // Result, pause and menu.
    void winsIn(Side side);
    void hideResult();
    void moveY(std::string_view object, float y, float seconds, bool intoView);
    void movePauseButtons(bool intoView);
    void fadeSideLabels(float alpha, float seconds);
    void showModeControls();
    void nameSidesAfterRematch();
    void leaveMatchForMenu();
    bool tournamentMatch() const;
    adsManager* adverts() const;

    bool startUpDone_ = false;
    ControlLayouts layouts_;
    BackKeyRouter backKeys_;
    Wallet wallet_;
    Settings settings_;
    OnlinePanels online_;
    CountryPicker countries_;
    Tournaments tournaments_;
    float pausedTimeScale_ = 1; // the game's speed when the pause froze it (a slow motion too)
    DailyRewardCalendar calendar_;
};

} // namespace game
