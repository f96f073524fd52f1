#pragma once
// PlayerButtonControls on "ControlButtonsPanel": turns presses of the on-screen buttons into
// the driver flags and jumps of the two cars. Every handler is registered with the UI under
// its own name, so that the scene's buttons can call it as data.

#include "platform/script.h"

namespace game {

class MainScript;
class CarController2D;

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
    // The one-button layouts drive nothing; their handlers only read "isMultiplayer_".
    void oneplayer_onebuttonmodeKickHold();
    void twoplayersRed_onebuttonmodeKickHold();
    void twoplayersBlue_onebuttonmodeKickHold();
    void oneplayer_onebuttonmodeKickRelease() {}
    void twoplayersRed_onebuttonmodeKickRelease() {}
    void twoplayersBlue_onebuttonmodeKickRelease() {}

    /// The keyboard test controls, run at the start of each car's physics step.
    void keyboardTestControls(CarController2D& car);

  protected:
    void awake() override;
    void start() override;
    void update() override;

  private:
    void jump(eng::GameObject* car);
    eng::Ref<MainScript> m;
};

} // namespace game
