#pragma once
// PlayerButtonControls on "ControlButtonsPanel": turns presses of the on-screen buttons into
// the driver flags and jumps of the two cars. Every handler is registered with the UI under
// its own name, so that the scene's buttons can call it as data.
//
// Each side has two drive buttons: mode1 drives toward the opponent's goal (Blue right, Red
// left), mode2 toward the side's own goal. A hold handler sets only its own flag; its release
// clears it.
//
// A one-button layout gives a side one button for everything: held, it drives toward the
// opponent's goal (as mode1); each press jumps, and a press in the air is the double jump.

#include "platform/core/script.h"

namespace game {

class MainScript;
class CarController2D;
enum class Side;

class PlayerButtonControls : public eng::Script {
  public:
    eng::Ref<eng::GameObject> car_1, car_2;

    void oneplayerRed_twobuttonsmode1KickHold();
    void oneplayerRed_twobuttonsmode2KickHold();
    void oneplayerRed_twobuttonsmode1KickRelease();
    void oneplayerRed_twobuttonsmode2KickRelease();
    void oneplayersRed_twobuttonsjump();
    void twoplayersRed_twobuttonsmode1KickHold();
    void twoplayersRed_twobuttonsmode2KickHold();
    void twoplayersRed_twobuttonsmode1KickRelease();
    void twoplayersRed_twobuttonsmode2KickRelease();
    void twoplayersRed_twobuttonsjump();
    void twoplayersBlue_twobuttonsmode1KickHold();
    void twoplayersBlue_twobuttonsmode2KickHold();
    void twoplayersBlue_twobuttonsmode1KickRelease();
    void twoplayersBlue_twobuttonsmode2KickRelease();
    void twoplayersBlue_twobuttonsjump();
    // One-button layouts: the person's Red car in a one-player match, each side's in two.
    void oneplayer_onebuttonmodeKickHold();
    void twoplayersRed_onebuttonmodeKickHold();
    void twoplayersBlue_onebuttonmodeKickHold();
    void oneplayer_onebuttonmodeKickRelease();
    void twoplayersRed_onebuttonmodeKickRelease();
    void twoplayersBlue_onebuttonmodeKickRelease();
    // The online layouts have no play.
    void multiplayer_onebuttonBluemodeKickHold() {}
    void multiplayer_onebuttonBluemodeKickRelease() {}
    void multiplayerBlue_twobuttonsmode1KickHold() {}
    void multiplayerBlue_twobuttonsmode2KickHold() {}
    void multiplayerBlue_twobuttonsmode1KickRelease() {}
    void multiplayerBlue_twobuttonsmode2KickRelease() {}
    void multiplayer_onebuttonRedmodeKickHold() {}
    void multiplayer_onebuttonRedmodeKickRelease() {}
    void multiplayerRed_twobuttonsmode1KickHold() {}
    void multiplayerRed_twobuttonsmode2KickHold() {}
    void multiplayerRed_twobuttonsmode1KickRelease() {}
    void multiplayerRed_twobuttonsmode2KickRelease() {}

    /// The keyboard test controls, run at the start of each car's physics step: A and D steer
    /// the Red car, Space presses the Red jump; only in a one- or two-player match.
    void keyboardTestControls(CarController2D& car);

  protected:
    void awake() override;
    void start() override;
    void update() override;

  private:
    enum class Mode { Mode1, Mode2 };
    void drive(Side side, Mode mode, bool held);
    /// The one button going down (drive toward the opponent's goal and jump) or up (stop).
    void oneButton(Side side, bool down);
    CarController2D* controllerOf(Side side) const;
    /// A first jump, else a double jump, else nothing.
    void jump(eng::GameObject* car);
    void launch(CarController2D& car);
    eng::Ref<MainScript> m;
};

} // namespace game
