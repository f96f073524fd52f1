#pragma once
// The scene contract: the names, tags and layers by which the game's scripts find each other
// and tell the pitch's pieces apart. Every feature's builder creates its objects under these
// names and every script looks them up through them, so a name is written once, here.

#include <string_view>

namespace game {

/// Physics and drawing layers.
namespace layer {
inline constexpr int kUi = 5;
inline constexpr int kBlueCar = 8;    // every body of "RaceCar_1"
inline constexpr int kRedCar = 10;    // every body of "RaceCar_2"
inline constexpr int kInertBall = 14; // the ball behind the menu: goals do not count
inline constexpr int kLiveBall = 20;  // the ball in play
} // namespace layer

/// Tags of the pitch's pieces.
namespace tag {
inline constexpr std::string_view kGround = "Ground";
inline constexpr std::string_view kRedGoalTrigger = "redGoalTrigger";
inline constexpr std::string_view kBlueGoalTrigger = "blueGoalTrigger";
inline constexpr std::string_view kRedAutTrigger = "redAutTrigger";
inline constexpr std::string_view kBlueAutTrigger = "blueAutTrigger";
inline constexpr std::string_view kKaleDirekUst = "kaleDirekUst"; // a goal's top bar
inline constexpr std::string_view kEffectSourceBall = "effectSourceBall";
} // namespace tag

/// Names of scene objects that scripts look up.
namespace obj {
inline constexpr std::string_view kMainObj = "MainObj";
inline constexpr std::string_view kMainCamera = "Main Camera";
inline constexpr std::string_view kEffectSource = "effectSource";
inline constexpr std::string_view kEffectSourceBall = "effectSourceBall";
inline constexpr std::string_view kPluginDeposu = "PluginDeposu";
inline constexpr std::string_view kControlButtonsPanel = "ControlButtonsPanel";
inline constexpr std::string_view kMainMenuButtonsPanel = "MainMenuButtonsPanel";
inline constexpr std::string_view kCanvas = "Canvas";
inline constexpr std::string_view kTop = "Top";                           // the ball
inline constexpr std::string_view kCarCrashParticle = "carCrashParticle"; // sparks of a crash
inline constexpr std::string_view kStoreNotice = "StoreNotice"; // the store's trouble, shown
inline constexpr std::string_view kBlueCar = "RaceCar_1";
inline constexpr std::string_view kRedCar = "RaceCar_2";
inline constexpr std::string_view kBluePota = "BluePota"; // goal mouths
inline constexpr std::string_view kRedPota = "RedPota";
inline constexpr std::string_view kKale1 = "Kale_1"; // goal bodies of the active arena
inline constexpr std::string_view kKale2 = "Kale_2";

// The match controller's own UI (match/main_obj_part.cpp).
inline constexpr std::string_view kQuitPanel = "quitPanel";
inline constexpr std::string_view kQuitTimerCounter = "quittimercounter";
inline constexpr std::string_view kPlayerInfoBlue = "playerinfo_Blue"; // side names
inline constexpr std::string_view kPlayerInfoRed = "playerinfo_Red";
inline constexpr std::string_view kBlueScoreLabel = "blueScoreLabel";
inline constexpr std::string_view kRedScoreLabel = "redScoreLabel";
} // namespace obj

// Every name below is written by one feature's builder and read by a script or builder in
// another file; a name used inside one file only stays in that file. tests/scene/
// contract_test.cpp reads this header and checks each name against the game's scene by its
// namespace (layer, tag, obj, sprites, handler, routine); a namespace of a new kind needs its
// rule there.

/// Tags of the weather effects; the match controller reports the shown one by its tag.
namespace tag {
inline constexpr std::string_view kRain = "rain";
inline constexpr std::string_view kSnow = "snow";
inline constexpr std::string_view kWind = "wind";
inline constexpr std::string_view kLightning = "lightning";
} // namespace tag

/// The pitch's named points (match/pitch_part.cpp), where the match flow puts things.
namespace obj {
inline constexpr std::string_view kBluePlayer1SpawnPoint = "BluePlayer1SpawnPoint";
inline constexpr std::string_view kRedPlayer1SpawnPoint = "RedPlayer1SpawnPoint";
inline constexpr std::string_view kBlueKaleSpawnPoint = "BlueKaleSpawnPoint"; // mouth in play
inline constexpr std::string_view kRedKaleSpawnPoint = "RedKaleSpawnPoint";
inline constexpr std::string_view kBlueKaleOutPoint = "BlueKaleOutPoint"; // mouth parked
inline constexpr std::string_view kRedKaleOutPoint = "RedKaleOutPoint";
inline constexpr std::string_view kBallOutPoint = "BallOutPoint"; // where the menu ball drops
inline constexpr std::string_view kBallSaverTop = "BallSaverTop";
inline constexpr std::string_view kBallSaverRight = "BallSaverRight";
inline constexpr std::string_view kBallSaverLeft = "BallSaverLeft";
} // namespace obj

/// The arenas and what stands in them (match/ and vehicles/ builders).
namespace obj {
inline constexpr std::string_view kMaps = "Maps"; // the six arenas, "Arena1".."Arena6"
inline constexpr std::string_view kEdgeCoverLeft = "edgeCoverLeft";
inline constexpr std::string_view kEdgeCoverRight = "edgeCoverRight";
inline constexpr std::string_view kAreaEffectorLeft = "areaEffectorLeft"; // dampers in the mouths
inline constexpr std::string_view kAreaEffectorRight = "areaEffectorRight";
inline constexpr std::string_view kShootersMainObj = "ShootersMainObj"; // tyre launchers
inline constexpr std::string_view kShooterLeft = "shooterLeft";
inline constexpr std::string_view kShooterRight = "shooterRight";
inline constexpr std::string_view kShooterGlow = "New Sprite"; // a launcher's glow
inline constexpr std::string_view kShooterLeftTyre = "shooter_LastikMaviDuz";
inline constexpr std::string_view kShooterRightTyre = "shooter_LastikKirmiziDuz";
inline constexpr std::string_view kSkies = "Skies";
inline constexpr std::string_view kSpotlights = "Spotlights";
inline constexpr std::string_view kWeather = "Weather";
inline constexpr std::string_view kClouds = "Clouds";
inline constexpr std::string_view kLightCheerObjs = "lightCheerObjs";
inline constexpr std::string_view kRedGoalFireworks = "redGoalFireworks";
inline constexpr std::string_view kBlueGoalFireworks = "blueGoalFireworks";
inline constexpr std::string_view kCrowdFlashCelebObj = "crowdFlashCelebObj";
inline constexpr std::string_view kBallWatchdog = "BallWatchdog";
} // namespace obj

/// Sound objects besides the two effect controllers (field/sound_part.cpp).
namespace obj {
inline constexpr std::string_view kMusicSource = "musicSource";
inline constexpr std::string_view kBlueEngineSound = "blueEngineSound";
inline constexpr std::string_view kRedEngineSound = "redEngineSound";
} // namespace obj

/// The car templates "BlueCar0".."11" and "RedCar0".."11" and the parts of every car
/// (vehicles/car_templates_part.cpp).
namespace obj {
inline constexpr std::string_view kBlueCarTemplate = "BlueCar"; // followed by the model number
inline constexpr std::string_view kRedCarTemplate = "RedCar";
inline constexpr std::string_view kFrontWheelPivot = "FrontWheelPivot";
inline constexpr std::string_view kBackWheelPivot = "BackWheelPivot";
inline constexpr std::string_view kFrontWheel = "FrontWheel"; // under its pivot
inline constexpr std::string_view kBackWheel = "BackWheel";
inline constexpr std::string_view kExhaustParticle = "exhaustParticle";
} // namespace obj

/// The ten control layouts under "ControlButtonsPanel" and the buttons others press
/// (vehicles/controls_part.cpp).
namespace obj {
inline constexpr std::string_view kOnePlayerOneButtonMode = "onePlayer_oneButtonMode";
inline constexpr std::string_view kOnePlayerTwoButtonsMode = "onePlayer_twoButtonsMode";
inline constexpr std::string_view kTwoPlayersOneButtonMode = "twoPlayers_oneButtonMode";
inline constexpr std::string_view kTwoPlayersTwoButtonsMode = "twoPlayers_TwoButtonsMode";
inline constexpr std::string_view kCpuVsCpuModeButtons = "cpuvscpuModeButtons";
inline constexpr std::string_view kPenaltyModeOneButtonMode = "penaltyMode_oneButtonMode";
inline constexpr std::string_view kMultiplayerRedOneButtonMode = "multiplayer_RedoneButtonMode";
inline constexpr std::string_view kMultiplayerRedTwoButtonsMode = "multiplayer_RedtwoButtonsMode";
inline constexpr std::string_view kMultiplayerBlueOneButtonMode = "multiplayer_BlueoneButtonMode";
inline constexpr std::string_view kMultiplayerBlueTwoButtonsMode = "multiplayer_BluetwoButtonsMode";
inline constexpr std::string_view kOneplayerRedLeftButton = "oneplayerRedLeftButton";
inline constexpr std::string_view kOneplayerRedRightButton = "oneplayerRedRightButton";
inline constexpr std::string_view kOneplayerRedJumpButton = "oneplayerRedJumpButton";
inline constexpr std::string_view kTwoPlayersRedLeftButton = "twoPlayersRedLeftButton";
inline constexpr std::string_view kTwoPlayersRedRightButton = "twoPlayersRedRightButton";
inline constexpr std::string_view kTwoPlayersRedJumpButton = "twoPlayersRedJumpButton";
inline constexpr std::string_view kTwoPlayersBlueLeftButton = "twoPlayersBlueLeftButton";
inline constexpr std::string_view kTwoPlayersBlueRightButton = "twoPlayersBlueRightButton";
inline constexpr std::string_view kTwoPlayersBlueJumpButton = "twoPlayersBlueJumpButton";
inline constexpr std::string_view kOneplayerOneButton = "oneplayerOneButton";
inline constexpr std::string_view kPenaltyOneButton = "penaltyOneButton";
inline constexpr std::string_view kTwoPlayersRedOneButton = "twoPlayersRedOneButton";
inline constexpr std::string_view kTwoPlayersBlueOneButton = "twoPlayersBlueOneButton";
} // namespace obj

/// The match's panels on the canvas (match/match_panels_part.cpp), which the controller
/// fades and moves.
namespace obj {
inline constexpr std::string_view kGoalPanel = "GoalPanel";
inline constexpr std::string_view kGoalSprite = "goalSprite";
inline constexpr std::string_view kAutPanel = "AutPanel";
inline constexpr std::string_view kAutSprite = "autSprite";
inline constexpr std::string_view kEndGamePanel = "EndGamePanel";
inline constexpr std::string_view kBlueWins = "BlueWins";
inline constexpr std::string_view kRedWins = "RedWins";
inline constexpr std::string_view kMenuButtonEndGame = "menuButtonEndGame";
inline constexpr std::string_view kRematchButtonEndGame = "rematchButtonEndGame";
inline constexpr std::string_view kFbShareButtonEndGame = "fbShareButtonEndGame";
inline constexpr std::string_view kInGamePanel = "InGamePanel";
inline constexpr std::string_view kResumeButton = "resumeButton";
inline constexpr std::string_view kRematchButton = "rematchButton";
inline constexpr std::string_view kMenuButton = "menuButton";
} // namespace obj

/// What the power-ups change besides the ball (powerups/): the indicator holders of every car
/// (vehicles/car_templates_part.cpp), and the goal mouths' scoring areas and the areas above
/// their bars, which grow, shrink and move with the goals (match/pitch_part.cpp).
namespace obj {
inline constexpr std::string_view kCarPowerUp = "carPowerUp";
inline constexpr std::string_view kCarPowerDown = "carPowerDown";
inline constexpr std::string_view kBlueOnlyPota = "BlueonlyPota_";
inline constexpr std::string_view kRedOnlyPota = "RedonlyPota_";
inline constexpr std::string_view kBlueOnlyPotaOutparts = "BlueonlyPota_outparts_";
inline constexpr std::string_view kRedOnlyPotaOutparts = "RedonlyPota_outparts_";
} // namespace obj

/// The settings panel and its switches' markers (menus/settings_part.cpp).
namespace obj {
inline constexpr std::string_view kMenuSettingsButton = "menuSettingsButton"; // opens it
inline constexpr std::string_view kSettingsPanel = "settingsPanel";
inline constexpr std::string_view kSettingsPanelLook = "SettingsPanel"; // faded in and out
inline constexpr std::string_view kMusicToggleSprite = "musicToggleSprite";
inline constexpr std::string_view kEffectsToggleSprite = "effectsToggleSprite";
inline constexpr std::string_view kReplaysToggleSprite = "replaysToggleSprite";
inline constexpr std::string_view kTwoButtonsToggleSprite = "twoButtonsToggleSprite";
inline constexpr std::string_view kEndlessToggleSprite = "endlessToggleSprite";
} // namespace obj

/// The online panels on the canvas (menus/online_part.cpp), found by the controller's online
/// panels by name.
namespace obj {
inline constexpr std::string_view kMenuOnlineButton = "menuOnlineButton"; // on the menu
inline constexpr std::string_view kMuliplayerMenuPanel = "MuliplayerMenuPanel";
inline constexpr std::string_view kFindRoomButton = "findRoomButton";
inline constexpr std::string_view kStartingMultiplayerMatch = "startingMultiplayerMatch";
inline constexpr std::string_view kJoinRoomPanel = "joinRoomPanel";
inline constexpr std::string_view kAreYouSureExit = "areyousureexit";
inline constexpr std::string_view kAreYouSureExitYesButton = "areyousureexitYesButton";
inline constexpr std::string_view kFirstRegisterScreenPanel = "firstRegisterScreenPanel";
inline constexpr std::string_view kMultiRematchRequestPanel = "MultiRematchRequestPanel";
inline constexpr std::string_view kFirstNetworkErrorPanel = "firstnetworkErrorPanel";
inline constexpr std::string_view kServerErrorOccurred = "ServerErrorOccurred";
inline constexpr std::string_view kNetworkErrorPanel = "networkErrorPanel";
inline constexpr std::string_view kNetworkErrorOkButton = "networkErrorOkButton";
} // namespace obj

/// The country picker (career/country_part.cpp). Each flag button is named by its country's
/// code, as is its sprite.
namespace obj {
inline constexpr std::string_view kMenuCupButton = "menuCupButton"; // on the menu
inline constexpr std::string_view kCountrypickPanel = "countrypickPanel";
} // namespace obj

/// The tournaments' screens (career/tournament_part.cpp): the chooser, the fixture with its
/// bracket and the panels after a tournament match, and the message panels.
namespace obj {
/// The chooser; activated with its look "chooseTournamentPanel" faded in.
inline constexpr std::string_view kTournamentPanel = "tournamentPanel";
inline constexpr std::string_view kChooseTournamentPanel = "chooseTournamentPanel";
inline constexpr std::string_view kCup = "cup"; // the cup buttons, 1 to 3 follow
inline constexpr std::string_view kCupLock = "cupLock";
inline constexpr std::string_view kInProgressTournament = "inProgressTournament"; // 0 to 3
inline constexpr std::string_view kFixturPanel = "fixturPanel";
inline constexpr std::string_view kFixtureTitle = "fixtureTitle"; // the cup's name
inline constexpr std::string_view kCflagRow = "cflag_row";        // the bracket's flags, 0 to 3
inline constexpr std::string_view kFiksturStartbuttonMatch1 = "fiksturStartbuttonMatch1";
inline constexpr std::string_view kFiksturStartbuttonMatch2 = "fiksturStartbuttonMatch2";
inline constexpr std::string_view kGetRewardButton = "getRewardButton";
inline constexpr std::string_view kGetRewardText = "getRewardText";
inline constexpr std::string_view kGetRewardTextAfterEndTournament =
    "getRewardText_afterEndTournament";
inline constexpr std::string_view kGetRewardTextAfterEndTournamentSecLoss =
    "getRewardText_afterEndTournamentSecLoss";
inline constexpr std::string_view kGetRewardTextAfterEndTournamentFirstLoss =
    "getRewardText_afterEndTournamentFirstLoss";
inline constexpr std::string_view kChampLabel = "champLabel";
inline constexpr std::string_view kRunnerupLabel = "runnerupLabel";
inline constexpr std::string_view kFixCupSprite = "fixCupSprite";
inline constexpr std::string_view kFiksturbackButton = "fiksturbackButton";
inline constexpr std::string_view kStartSecondMatchAfterFirstWininTournament =
    "startSecondMatchAfterFirstWininTournament";
inline constexpr std::string_view kBackMenuButtonAfterWin = "backMenuButtonAfterWin";
inline constexpr std::string_view kGetRewardAfterFirstLoseinTournament =
    "getRewardAfterFirstLoseinTournament";
inline constexpr std::string_view kGetRewardAfterSecondWininTournament =
    "getRewardAfterSecondWininTournament";
inline constexpr std::string_view kGetRewardAfterSecondLoseinTournament =
    "getRewardAfterSecondLoseinTournament";
inline constexpr std::string_view kAfterrewCount1 = "afterrewCount1";
inline constexpr std::string_view kAfterrewCount2 = "afterrewCount2";
inline constexpr std::string_view kAfterrewCount3 = "afterrewCount3";
inline constexpr std::string_view kNeedAmateurPanel = "needAmateurPanel";
inline constexpr std::string_view kNeedSeniorPanel = "needSeniorPanel";
inline constexpr std::string_view kYoucantrestartPanel = "youcantrestartPanel";
inline constexpr std::string_view kTournamentSurePanel = "tournamentSurePanel";
/// Buttons the keys, the pad and the soak press.
inline constexpr std::string_view kClaimButtonAfterMatch = "claimAfterMatchButton"; // 1 to 3
inline constexpr std::string_view kSureQuitLeaveButton = "tournamentLeaveButton";
} // namespace obj

/// The gold panels, the coin sprites and the daily-reward calendar (career/gold_part.cpp),
/// which the wallet and the calendar find when the controller wakes.
namespace obj {
inline constexpr std::string_view kClickGoldPanel = "ClickGoldPanel";
inline constexpr std::string_view kInsuffPanel = "InsuffPanel";
inline constexpr std::string_view kInsuffGoldinFormPanel = "InsuffGoldinFormPanel";
inline constexpr std::string_view kEndGameWinSprite = "endGameWinSprite"; // 1 to 3 follow
inline constexpr std::string_view kRewAfterAfter = "rewAfterAfter";
inline constexpr std::string_view kDailygoldSpriteWin = "dailygoldSpriteWin";
inline constexpr std::string_view kTournamentgoldSpriteWin = "tournamentgoldSpriteWin";
inline constexpr std::string_view kDailyRewPanel = "DailyRewPanel";
inline constexpr std::string_view kDailyDayCard = "dailyDayCard"; // the day number follows
inline constexpr std::string_view kDailyDayAmount = "dailyDayAmount";
inline constexpr std::string_view kDailyCountdown = "dailyCountdown";
inline constexpr std::string_view kDailyGotLabel = "dailyGotLabel";
} // namespace obj

/// The garage's preview figures (customization/garage_part.cpp).
namespace obj {
inline constexpr std::string_view kGaragePreviews = "GaragePreviews";
} // namespace obj

/// The garage and match-settings panels (customization/garage_panel_part.cpp,
/// customization/match_settings_part.cpp), which the menu opens and leads through.
namespace obj {
inline constexpr std::string_view kBlueCustPanel = "blueCustPanel"; // the garage
inline constexpr std::string_view kMatchSettingsPanel = "MatchSettingsPanel";
inline constexpr std::string_view k1playerStartButton = "_1playerStartButton"; // ready buttons
inline constexpr std::string_view k2playersStartButton = "_2playersStartButton";
inline constexpr std::string_view kStartMatchButton = "startAfterMatchSettingsButton";
inline constexpr std::string_view kCloseCustomizeButton = "closeCustomizeButton";
} // namespace obj

/// The garage's and the match settings' handlers: those the menu calls (registered by
/// Customization), the two the menu answers (readyToGo..., StartAfter...), and the panels'
/// own buttons.
namespace handler {
inline constexpr std::string_view kOpenCustomize = "openCustomize";
inline constexpr std::string_view kSuccessCloseCustomize = "successcloseCustomize";
inline constexpr std::string_view kMatchSettingsPanelIn = "MatchSettingsPanelPanelIn";
inline constexpr std::string_view kMatchSettingsPanelOut = "MatchSettingsPanelPanelOut";
inline constexpr std::string_view kReadyToGoMatchSettingsScreen = "readyToGoMatchSettingsScreen";
inline constexpr std::string_view kStartAfterMatchSettings = "StartAfterMatchSettings";
inline constexpr std::string_view kCloseCustomize = "closeCustomize";
inline constexpr std::string_view kRedpivotTab = "redpivot";
inline constexpr std::string_view kBluepivotTab = "bluepivot";
inline constexpr std::string_view kRedguardTab = "redguard";
inline constexpr std::string_view kBlueguardTab = "blueguard";
inline constexpr std::string_view kBluepivotRight = "bluepivotRight";
inline constexpr std::string_view kBluepivotLeft = "bluepivotLeft";
inline constexpr std::string_view kBlueguardRight = "blueguardRight";
inline constexpr std::string_view kBlueguardLeft = "blueguardLeft";
inline constexpr std::string_view kRedpivotRight = "redpivotRight";
inline constexpr std::string_view kRedpivotLeft = "redpivotLeft";
inline constexpr std::string_view kRedguardRight = "redguardRight";
inline constexpr std::string_view kRedguardLeft = "redguardLeft";
inline constexpr std::string_view kBuyFormbluepivot = "BuyFormbluepivot";
inline constexpr std::string_view kBuyFormblueguard = "BuyFormblueguard";
inline constexpr std::string_view kBuyFormredpivot = "BuyFormredpivot";
inline constexpr std::string_view kBuyFormredguard = "BuyFormredguard";
inline constexpr std::string_view kPowerUpButtonRight = "powerUpButtonRight";
inline constexpr std::string_view kPowerUpButtonLeft = "powerUpButtonLeft";
inline constexpr std::string_view kWeatherButtonRight = "WeatherButtonRight";
inline constexpr std::string_view kWeatherButtonLeft = "WeatherButtonLeft";
inline constexpr std::string_view kBackgroundButtonRight = "backgroundButtonRight";
inline constexpr std::string_view kBackgroundButtonLeft = "backgroundButtonLeft";
inline constexpr std::string_view kCpuLevelButtonRight = "cpuLevelButtonRight";
inline constexpr std::string_view kCpuLevelButtonLeft = "cpuLevelButtonLeft";
inline constexpr std::string_view kRedHairRight = "redHairChangeRightButton";
inline constexpr std::string_view kRedHairLeft = "redHairChangeLeftButton";
inline constexpr std::string_view kBlueHairRight = "blueHairChangeRightButton";
inline constexpr std::string_view kBlueHairLeft = "blueHairChangeLeftButton";
inline constexpr std::string_view kRedShirtRight = "redShirtChangeRightButton";
inline constexpr std::string_view kRedShirtLeft = "redShirtChangeLeftButton";
inline constexpr std::string_view kBlueShirtRight = "blueShirtChangeRightButton";
inline constexpr std::string_view kBlueShirtLeft = "blueShirtChangeLeftButton";
inline constexpr std::string_view kRedShoesRight = "redShoesChangeRightButton";
inline constexpr std::string_view kRedShoesLeft = "redShoesChangeLeftButton";
inline constexpr std::string_view kBlueShoesRight = "blueShoesChangeRightButton";
inline constexpr std::string_view kBlueShoesLeft = "blueShoesChangeLeftButton";
} // namespace handler

/// Sprites that one file draws and another swaps.
namespace sprites {
inline constexpr std::string_view kRedJumpButton = "ButonKirmizi";
inline constexpr std::string_view kRedJumpButtonPressed = "ButonKirmiziBasili";
inline constexpr std::string_view kBlueJumpButton = "ButonMavi";
inline constexpr std::string_view kBlueJumpButtonPressed = "ButonMaviBasili";
inline constexpr std::string_view kRedGoalBanner = "redGoal";
inline constexpr std::string_view kBlueGoalBanner = "blueGoal";
inline constexpr std::string_view kRedAutBanner = "redAut";
inline constexpr std::string_view kBlueAutBanner = "blueAut";
inline constexpr std::string_view kBlueGoalBanners[] = {kBlueGoalBanner};
inline constexpr std::string_view kBlueAutBanners[] = {kBlueAutBanner};
/// The balance's coin turning, frame by frame.
inline constexpr std::string_view kGoldFrames[] = {"gold1", "gold2", "gold3", "gold4",
                                                   "gold5", "gold6", "gold7", "gold8"};
} // namespace sprites

/// Handlers that the scene's buttons call by name, registered by the match controller.
namespace handler {
inline constexpr std::string_view kStopFunction = "stopFunction"; // pause
inline constexpr std::string_view kContiuneFunction = "contiuneFunction";
inline constexpr std::string_view kRematchButtonFunctionInGame = "rematchButtonFunction_InGame";
inline constexpr std::string_view kReturnMenuinGame = "returnMenuinGame";
inline constexpr std::string_view kRematchButtonFunctionEndGame = "rematchButtonFunction_EndGame";
inline constexpr std::string_view kWhoWinsOutFunction = "whoWins_OutFunction";
inline constexpr std::string_view kFaceShare = "faceShare";
inline constexpr std::string_view kQuitBackFunction = "quitBackFunction"; // the quit's cancel
inline constexpr std::string_view kInGoldPanelOpen = "inGoldPanelOpen";
inline constexpr std::string_view kInGoldPanelClose = "inGoldPanelClose";
inline constexpr std::string_view kInsuffGoldClose = "insuffGoldClose";
inline constexpr std::string_view kInsuffGoldFormClose = "insuffGold_formClose";
inline constexpr std::string_view kDailyRewPanelOpen = "dailyRewPanelOpen";
inline constexpr std::string_view kCloseDailyFull = "closeDailyFull";
inline constexpr std::string_view kDailyRewardClaim = "dailyRewardClaim";
inline constexpr std::string_view kDailyRewardDay = "dailyRewardDay"; // the day number follows
} // namespace handler

/// Buttons of the advertising surfaces (ads/ads_part.cpp) that the pad presses.
namespace obj {
inline constexpr std::string_view kHouseVideoCloseButton = "houseVideoCloseButton";
inline constexpr std::string_view kPromotionInstall = "promotionInstall";
inline constexpr std::string_view kPromotionClose = "promotionClose";
} // namespace obj

/// Handlers of the advertising surfaces (ads/): the cross-promotion panel's two buttons and the
/// house video's close button.
namespace handler {
inline constexpr std::string_view kReklamKapa = "reklamKapa";
inline constexpr std::string_view kLinkOpeningOnStore = "linkOpeningOnStore";
inline constexpr std::string_view kHouseVideoClose = "houseVideoClose";
} // namespace handler

/// The settings panel's handlers (menus/settings.cpp).
namespace handler {
inline constexpr std::string_view kMusicToggleFunction = "musicToggleFunction";
inline constexpr std::string_view kEffectToggleFunction = "effectToggleFunction";
inline constexpr std::string_view kReplaysToggleFunction = "replaysToggleFunction";
inline constexpr std::string_view kTwoButtonsToggleFunction = "twoButtonsToggleFunction";
inline constexpr std::string_view kEndlessToggleFunction = "endlessToggleFunction";
inline constexpr std::string_view kSettingsMenuIn = "settingsMenuIn";
inline constexpr std::string_view kSettingsMenuOut = "settingsMenuOut";
inline constexpr std::string_view kMuliplayerMenuIn = "MuliplayerMenuIn"; // the online menu
} // namespace handler

/// The country picker's handlers (career/country_picker.cpp).
namespace handler {
inline constexpr std::string_view kChooseCountryOpen = "chooseCountryOpen";
inline constexpr std::string_view kChooseCountryClose = "chooseCountryClose";
} // namespace handler

/// The tournaments' handlers (career/tournaments.cpp).
namespace handler {
inline constexpr std::string_view kTournamentChooserOpen = "tournamentChooserOpen";
inline constexpr std::string_view kTournamentChooserClose = "tournamentChooserClose";
inline constexpr std::string_view kTournamentPrefix = "tournament_"; // the cup 1 to 3 follows
inline constexpr std::string_view kFixturBack = "fixturBack";
inline constexpr std::string_view kFiksturstartmatch1 = "fiksturstartmatch1";
inline constexpr std::string_view kFiksturstartmatch2 = "fiksturstartmatch2";
inline constexpr std::string_view kStartSecondMatchAfterFirstWin = "startSecondMatchAfterFirstWin";
inline constexpr std::string_view kBackMenuafterWinGameButtonFunc =
    "backMenuafterWinGameButtonFunc"; // the controller's
inline constexpr std::string_view kGetRewardAfterFirstLose = "getRewardAfterFirstLose";
inline constexpr std::string_view kGetRewardAfterSecondWin = "getRewardAfterSecondWin";
inline constexpr std::string_view kGetRewardAfterSecondLose = "getRewardAfterSecondLose";
inline constexpr std::string_view kGetRewardClaimTournament = "getRewardClaimTournament";
inline constexpr std::string_view kAmateurNeedClose = "amateurNeedClose";
inline constexpr std::string_view kSeniorNeedClose = "seniorNeedClose";
inline constexpr std::string_view kYouCantRestartClose = "youCantRestartClose";
inline constexpr std::string_view kTournamentSureQuitClose = "tournamentSureQuitClose";
inline constexpr std::string_view kTournamentSureQuitCloseLEAVEGAME =
    "tournamentSureQuitCloseLEAVEGAME";
} // namespace handler

/// The controls panel (controls/controls_part.cpp), opened by a button of the settings panel
/// (menus/settings_part.cpp).
namespace obj {
inline constexpr std::string_view kSettingsControlsButton = "settingsControlsButton";
} // namespace obj
namespace handler {
inline constexpr std::string_view kControlsMenuIn = "controlsMenuIn";
} // namespace handler

/// The main menu (menus/main_menu_part.cpp): the control arrows of a match's start, numbered 1
/// to 4 (Blue's two, then Red's two), the calendar's screen that a claim fades, and the quit
/// panel's cancel button.
namespace obj {
inline constexpr std::string_view kControlArrow = "controlArrow";
inline constexpr std::string_view kDailyCalendarScreen = "dailyCalendarScreen";
inline constexpr std::string_view kQuitCancelButton = "quitCancelButton";
} // namespace obj

/// The main menu's handlers (menus/main_menu_script.cpp): the mode buttons, penalty practice,
/// the tournament chooser (the garage's ready and the match settings' start are above).
namespace handler {
inline constexpr std::string_view kOnePlayerStart = "onePlayerStart";
inline constexpr std::string_view kTwoPlayerStart = "twoPlayerStart";
inline constexpr std::string_view kCpuvscpuPlayerStart = "cpuvscpuPlayerStart";
inline constexpr std::string_view kPenaltyMode = "penaltyMode";
inline constexpr std::string_view kTurnToMainMenu = "turnToMainMenu";
inline constexpr std::string_view kPlayerTournamentMode = "playerTournamentMode";
inline constexpr std::string_view kCloseTournamentModeScreen = "closeTournamentModeScreen";
} // namespace handler

/// The goal replay (replays/replays_part.cpp).
namespace obj {
inline constexpr std::string_view kReplayDirector = "ReplayDirector";
inline constexpr std::string_view kReplayTag = "ReplayTag";
inline constexpr std::string_view kReplaySkipButton = "replaySkipButton";
} // namespace obj
namespace handler {
inline constexpr std::string_view kReplaySkip = "replaySkip";
} // namespace handler

/// The marker of the ball out of view (field/ball_marker_part.cpp).
namespace obj {
inline constexpr std::string_view kBallMarker = "BallMarker";
} // namespace obj

/// The match summary on the result screen (match/match_summary_part.cpp).
namespace obj {
inline constexpr std::string_view kMatchSummary = "MatchSummary";
} // namespace obj

/// Routines that one script starts on another by name.
namespace routine {
inline constexpr std::string_view kRedGoalIn = "redGoal_InFunction"; // on MainScript
inline constexpr std::string_view kBlueGoalIn = "blueGoal_InFunction";
inline constexpr std::string_view kRedAutIn = "redAut_InFunction";
inline constexpr std::string_view kBlueAutIn = "blueAut_InFunction";
inline constexpr std::string_view kJumpControl = "jumpControl"; // a car's, on the button panel
} // namespace routine

} // namespace game
