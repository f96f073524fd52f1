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
inline constexpr std::string_view kTop = "Top"; // the ball
inline constexpr std::string_view kBlueCar = "RaceCar_1";
inline constexpr std::string_view kRedCar = "RaceCar_2";
inline constexpr std::string_view kBluePota = "BluePota"; // goal mouths
inline constexpr std::string_view kRedPota = "RedPota";
inline constexpr std::string_view kKale1 = "Kale_1"; // goal bodies of the active arena
inline constexpr std::string_view kKale2 = "Kale_2";

// The match controller's own UI (match/main_obj_part.cpp).
inline constexpr std::string_view kSettingsPanel = "settingsPanel";
inline constexpr std::string_view kMusicToggleSprite = "musicToggleSprite";
inline constexpr std::string_view kEffectsToggleSprite = "effectsToggleSprite";
inline constexpr std::string_view kReplaysToggleSprite = "replaysToggleSprite";
inline constexpr std::string_view kTwoButtonsToggleSprite = "twoButtonsToggleSprite";
inline constexpr std::string_view kEndlessToggleSprite = "endlessToggleSprite";
inline constexpr std::string_view kQuitPanel = "quitPanel";
inline constexpr std::string_view kQuitTimerCounter = "quittimercounter";
inline constexpr std::string_view kPlayerInfoBlue = "playerinfo_Blue"; // side names
inline constexpr std::string_view kPlayerInfoRed = "playerinfo_Red";
inline constexpr std::string_view kBlueScoreLabel = "blueScoreLabel";
inline constexpr std::string_view kRedScoreLabel = "redScoreLabel";

// What the match controller finds when it wakes and drives during a match.
inline constexpr std::string_view kMusicSource = "musicSource";
inline constexpr std::string_view kBlueEngineSound = "blueEngineSound";
inline constexpr std::string_view kRedEngineSound = "redEngineSound";
inline constexpr std::string_view kOneplayerRedJumpButton = "oneplayerRedJumpButton";
inline constexpr std::string_view kTwoPlayersBlueJumpButton = "twoPlayersBlueJumpButton";
inline constexpr std::string_view kTwoPlayersRedJumpButton = "twoPlayersRedJumpButton";
inline constexpr std::string_view kInGamePanel = "InGamePanel";   // pause
inline constexpr std::string_view kEndGamePanel = "EndGamePanel"; // result
inline constexpr std::string_view kGoalPanel = "GoalPanel";
inline constexpr std::string_view kGoalSprite = "goalSprite";
inline constexpr std::string_view kAutPanel = "AutPanel";
inline constexpr std::string_view kAutSprite = "autSprite";
inline constexpr std::string_view kBlueWins = "BlueWins";
inline constexpr std::string_view kRedWins = "RedWins";
inline constexpr std::string_view kMenuButtonEndGame = "menuButtonEndGame";
inline constexpr std::string_view kRematchButtonEndGame = "rematchButtonEndGame";
inline constexpr std::string_view kFbShareButtonEndGame = "fbShareButtonEndGame";
inline constexpr std::string_view kResumeButton = "resumeButton";
inline constexpr std::string_view kRematchButton = "rematchButton";
inline constexpr std::string_view kMenuButton = "menuButton";
inline constexpr std::string_view kLightCheerObjs = "lightCheerObjs";
inline constexpr std::string_view kRedGoalFireworks = "redGoalFireworks";
inline constexpr std::string_view kBlueGoalFireworks = "blueGoalFireworks";
inline constexpr std::string_view kCrowdFlashCelebObj = "crowdFlashCelebObj";
inline constexpr std::string_view kBluePlayer1SpawnPoint = "BluePlayer1SpawnPoint";
inline constexpr std::string_view kRedPlayer1SpawnPoint = "RedPlayer1SpawnPoint";
inline constexpr std::string_view kBlueKaleSpawnPoint = "BlueKaleSpawnPoint";
inline constexpr std::string_view kRedKaleSpawnPoint = "RedKaleSpawnPoint";
inline constexpr std::string_view kBlueKaleOutPoint = "BlueKaleOutPoint";
inline constexpr std::string_view kRedKaleOutPoint = "RedKaleOutPoint";
inline constexpr std::string_view kBallOutPoint = "BallOutPoint";

// The ten control layouts under "ControlButtonsPanel".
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
} // namespace obj

} // namespace game
