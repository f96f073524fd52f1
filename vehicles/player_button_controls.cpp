/*
 * Turns button events and keyboard edges into drive flags and jumps on the two cars. Handlers are
 * registered by name in awake and lead into drive, oneButton or jump, which act on car_1 for Blue
 * and car_2 for Red. Those two references are refreshed from MainScript in each update, so a
 * handler works on the cars seen at the last one. Driving only sets flags on the car's
 * CarController2D, while a jump pushes the body at once.
 */
#include "vehicles/player_button_controls.h"

#include "field/effect_controller.h"
#include "match/main_script.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/ui.h"
#include "scene/contract.h"
#include "vehicles/car_controller_2d.h"
#include "vehicles/exhaust_puff.h"

namespace game {

namespace {

using Handler = void (PlayerButtonControls::*)();
struct NamedHandler {
    const char* name;
    Handler run;
};

// The registered name is the method's own name turned into a string, so renaming a handler also
// changes the name that callers must use.
#define AXLE_HANDLER(n)                                                                            \
    NamedHandler {                                                                                 \
#n, &PlayerButtonControls::n                                                               \
    }
// Every handler the scene's buttons (and other scripts) may call by name.
constexpr NamedHandler kHandlers[] = {
    AXLE_HANDLER(oneplayerRed_twobuttonsmode1KickHold),
    AXLE_HANDLER(oneplayerRed_twobuttonsmode2KickHold),
    AXLE_HANDLER(oneplayerRed_twobuttonsmode1KickRelease),
    AXLE_HANDLER(oneplayerRed_twobuttonsmode2KickRelease),
    AXLE_HANDLER(oneplayersRed_twobuttonsjump),
    AXLE_HANDLER(twoplayersRed_twobuttonsmode1KickHold),
    AXLE_HANDLER(twoplayersRed_twobuttonsmode2KickHold),
    AXLE_HANDLER(twoplayersRed_twobuttonsmode1KickRelease),
    AXLE_HANDLER(twoplayersRed_twobuttonsmode2KickRelease),
    AXLE_HANDLER(twoplayersRed_twobuttonsjump),
    AXLE_HANDLER(twoplayersBlue_twobuttonsmode1KickHold),
    AXLE_HANDLER(twoplayersBlue_twobuttonsmode2KickHold),
    AXLE_HANDLER(twoplayersBlue_twobuttonsmode1KickRelease),
    AXLE_HANDLER(twoplayersBlue_twobuttonsmode2KickRelease),
    AXLE_HANDLER(twoplayersBlue_twobuttonsjump),
    AXLE_HANDLER(oneplayer_onebuttonmodeKickHold),
    AXLE_HANDLER(twoplayersRed_onebuttonmodeKickHold),
    AXLE_HANDLER(twoplayersBlue_onebuttonmodeKickHold),
    AXLE_HANDLER(oneplayer_onebuttonmodeKickRelease),
    AXLE_HANDLER(twoplayersRed_onebuttonmodeKickRelease),
    AXLE_HANDLER(twoplayersBlue_onebuttonmodeKickRelease),
    AXLE_HANDLER(multiplayer_onebuttonBluemodeKickHold),
    AXLE_HANDLER(multiplayer_onebuttonBluemodeKickRelease),
    AXLE_HANDLER(multiplayerBlue_twobuttonsmode1KickHold),
    AXLE_HANDLER(multiplayerBlue_twobuttonsmode2KickHold),
    AXLE_HANDLER(multiplayerBlue_twobuttonsmode1KickRelease),
    AXLE_HANDLER(multiplayerBlue_twobuttonsmode2KickRelease),
    AXLE_HANDLER(multiplayer_onebuttonRedmodeKickHold),
    AXLE_HANDLER(multiplayer_onebuttonRedmodeKickRelease),
    AXLE_HANDLER(multiplayerRed_twobuttonsmode1KickHold),
    AXLE_HANDLER(multiplayerRed_twobuttonsmode2KickHold),
    AXLE_HANDLER(multiplayerRed_twobuttonsmode1KickRelease),
    AXLE_HANDLER(multiplayerRed_twobuttonsmode2KickRelease),
};
#undef AXLE_HANDLER

} // namespace

void PlayerButtonControls::awake() {
    for (const NamedHandler& h : kHandlers)
        ui().registerHandler(
            h.name, [this, run = h.run] { (this->*run)(); }, *this);
}

// Without a MainScript, update returns early in every frame, so the cars are never refreshed and
// the keyboard does nothing.
void PlayerButtonControls::start() {
    m = findScript<MainScript>(obj::kMainObj);
    if (!m) log("PlayerButtonControls: no MainScript on MainObj");
}

void PlayerButtonControls::update() {
    if (!m) return;
    // Read again each frame rather than once in start, so a car that MainScript replaces is picked
    // up here.
    car_1 = m->Car_1;
    car_2 = m->Car_2;
    // Key edges last one frame, so they are read every frame, not in the physics steps.
    if (CarController2D* red = controllerOf(Side::Red)) keyboardTestControls(*red);
}

// Null when the side has no car or its car has no CarController2D; callers must check.
CarController2D* PlayerButtonControls::controllerOf(Side side) const {
    eng::GameObject* car = (side == Side::Blue ? car_1 : car_2).get();
    return car ? car->getComponent<CarController2D>() : nullptr;
}

// Sets one held flag and leaves the opposite one alone, so two held buttons leave both flags true.
// The modes are mirrored between the sides: Mode1 is the sag flag for Blue but the sol flag for
// Red.
void PlayerButtonControls::drive(Side side, Mode mode, bool held) {
    CarController2D* car = controllerOf(side);
    if (!car) return;
    if (side == Side::Blue) {
        (mode == Mode::Mode1 ? car->arac1_sagbutonbasilimi : car->arac1_solbutonbasilimi) = held;
        return;
    }
    (mode == Mode::Mode1 ? car->arac2_solbutonbasilimi : car->arac2_sagbutonbasilimi) = held;
    // Only a Red release also clears hor, and it does so even while the other Red button is still
    // held; the Blue branch has returned by now.
    if (!held) car->hor = 0;
}

// The oneplayerRed and twoplayersRed handlers do the same work on car_2; they stay separate
// because buttons find them by name.
void PlayerButtonControls::oneplayerRed_twobuttonsmode1KickHold() {
    drive(Side::Red, Mode::Mode1, true);
}
void PlayerButtonControls::oneplayerRed_twobuttonsmode2KickHold() {
    drive(Side::Red, Mode::Mode2, true);
}
void PlayerButtonControls::oneplayerRed_twobuttonsmode1KickRelease() {
    drive(Side::Red, Mode::Mode1, false);
}
void PlayerButtonControls::oneplayerRed_twobuttonsmode2KickRelease() {
    drive(Side::Red, Mode::Mode2, false);
}
void PlayerButtonControls::oneplayersRed_twobuttonsjump() {
    jump(car_2.get());
}
void PlayerButtonControls::twoplayersRed_twobuttonsmode1KickHold() {
    drive(Side::Red, Mode::Mode1, true);
}
void PlayerButtonControls::twoplayersRed_twobuttonsmode2KickHold() {
    drive(Side::Red, Mode::Mode2, true);
}
void PlayerButtonControls::twoplayersRed_twobuttonsmode1KickRelease() {
    drive(Side::Red, Mode::Mode1, false);
}
void PlayerButtonControls::twoplayersRed_twobuttonsmode2KickRelease() {
    drive(Side::Red, Mode::Mode2, false);
}
void PlayerButtonControls::twoplayersRed_twobuttonsjump() {
    jump(car_2.get());
}
void PlayerButtonControls::twoplayersBlue_twobuttonsmode1KickHold() {
    drive(Side::Blue, Mode::Mode1, true);
}
void PlayerButtonControls::twoplayersBlue_twobuttonsmode2KickHold() {
    drive(Side::Blue, Mode::Mode2, true);
}
void PlayerButtonControls::twoplayersBlue_twobuttonsmode1KickRelease() {
    drive(Side::Blue, Mode::Mode1, false);
}
void PlayerButtonControls::twoplayersBlue_twobuttonsmode2KickRelease() {
    drive(Side::Blue, Mode::Mode2, false);
}
void PlayerButtonControls::twoplayersBlue_twobuttonsjump() {
    jump(car_1.get());
}

// One button both drives and jumps: a press sets the Mode1 flag and tries a jump, while a release
// only clears the flag. Holding it keeps the car driving without jumping again, since the next
// jump takes a new press.
void PlayerButtonControls::oneButton(Side side, bool down) {
    drive(side, Mode::Mode1, down);
    if (down) jump((side == Side::Blue ? car_1 : car_2).get());
}

void PlayerButtonControls::oneplayer_onebuttonmodeKickHold() {
    oneButton(Side::Red, true);
}
void PlayerButtonControls::twoplayersRed_onebuttonmodeKickHold() {
    oneButton(Side::Red, true);
}
void PlayerButtonControls::twoplayersBlue_onebuttonmodeKickHold() {
    oneButton(Side::Blue, true);
}
void PlayerButtonControls::oneplayer_onebuttonmodeKickRelease() {
    oneButton(Side::Red, false);
}
void PlayerButtonControls::twoplayersRed_onebuttonmodeKickRelease() {
    oneButton(Side::Red, false);
}
void PlayerButtonControls::twoplayersBlue_onebuttonmodeKickRelease() {
    oneButton(Side::Blue, false);
}

// Spends canJump first and canJump2 only when that is gone, so two presses in a row can give two
// jumps. With both spent, the press does nothing and leaves no puff. Neither flag is set again in
// this method.
void PlayerButtonControls::jump(eng::GameObject* car) {
    auto* c = car ? car->getComponent<CarController2D>() : nullptr;
    if (!c) return;
    if (c->canJump) {
        c->canJump = false;
        launch(*c);
        // Only the first jump starts this routine; the second one just uses up its flag. It runs
        // on this script, not on the car's.
        startRoutine(routine::kJumpControl, c->jumpControl());
    } else if (c->canJump2) {
        c->canJump2 = false;
        launch(*c);
    } else {
        return;
    }
    // The puff is parented to the car and placed at the exhaust point with z forced to 0. A car
    // lacking either the template or the point still jumps, just without smoke.
    if (c->egzos && c->thisjumpExhaust)
        ExhaustPuff::spawn(*c->egzos, eng::Vec3(c->thisjumpExhaust->position().xy(), 0), car);
}

// The force has the length of jumpForce whatever the tilt: an upright car, at rotation 0, gets (0,
// jumpForce). The sound is looked up separately, so it plays even for a car without a body.
void PlayerButtonControls::launch(CarController2D& car) {
    // Along the car's own up axis, so the jump follows its tilt.
    if (auto* rb = car.body()) rb->addForce(eng::rotate({0, 1}, rb->rotation()) * car.jumpForce);
    if (auto* sfx = findScript<effectController>(obj::kEffectSource)) sfx->PlayCarJump();
}

// Drives the Red car from the keyboard, in one-player and two-player matches only. A and D write
// the same flags as Red's Mode1 and Mode2 buttons, but the latest press wins because it clears the
// opposite flag; if both go down in one frame, D is handled last and wins.
void PlayerButtonControls::keyboardTestControls(CarController2D& car) {
    if (!m || !(m->_1player || m->_2players)) return;
    const eng::Input& in = input();
    if (in.keyDown(eng::Key::A)) {
        car.arac2_sagbutonbasilimi = false;
        car.arac2_solbutonbasilimi = true;
    }
    // Releasing either key clears both flags. Presses are tested before releases, so a key that
    // goes down and up within one frame does not leave its flag stuck on.
    if (in.keyUp(eng::Key::A)) car.arac2_sagbutonbasilimi = car.arac2_solbutonbasilimi = false;
    if (in.keyDown(eng::Key::D)) {
        car.arac2_sagbutonbasilimi = true;
        car.arac2_solbutonbasilimi = false;
    }
    if (in.keyUp(eng::Key::D)) car.arac2_sagbutonbasilimi = car.arac2_solbutonbasilimi = false;
    // Shares the button's handler, so keyboard jumps spend the same two jump flags.
    if (in.keyDown(eng::Key::Space)) twoplayersRed_twobuttonsjump();
}

} // namespace game
