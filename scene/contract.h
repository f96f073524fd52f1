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
} // namespace obj

} // namespace game
