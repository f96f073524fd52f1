// CarController2D, part one: creation, ground contact of the body, the per-frame items that
// feed the physics step, and the physics step itself (drive, brake, in-air rotation, velocity
// limit). Jumps, sounds, effects and car-against-car contact are in
// car_controller_2d_effects.cpp.

#include "vehicles/car_controller_2d.h"

#include "match/main_script.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody.h"
#include "scene/contract.h"
#include "vehicles/player_button_controls.h"
#include "vehicles/wheel_2d.h"

#include <cmath>

namespace game {

namespace {

/// Lerp with t clamped to [0, 1].
float Lerp(float a, float b, float t) {
    return eng::lerp(a, b, eng::clamp01(t));
}

/// Upward body speed and horizontal body speed allowed after a frame.
constexpr float kMaxRiseSpeed = 15;
constexpr float kMaxSideSpeed = 13.75f;
/// Spin caps of the rotation input: touching something / flying free (degrees per second).
constexpr float kSpinCapTouching = 250;
constexpr float kSpinCapAirborne = 170;
/// Both wheels off the ground this long (game seconds) before rotation input counts.
constexpr double kAirControlDelay = 0.525;
/// Spin added per step of rotation input (degrees per second).
constexpr float kSpinPerStep = 30;
/// Wheel spin (deg/s) times collider radius times this says how fast a wheel rolls, positive
/// toward +x; the drive torque stops above twice MaxSpeed of it.
constexpr float kRimSpeedFactor = -0.054f;
/// Drive torque per unit of engine acceleration (negative: positive drive turns clockwise).
constexpr float kTorquePerAcceleration = -0.15f;

/// Whether drive input opposes a body moving faster than the given speed along its own x.
bool opposesFastMotion(const eng::Rigidbody2D& body, float input, float speed) {
    // Turns the world velocity back by the body's rotation, so the sign is along the car's own
    // nose: a car lying at 180 degrees and sliding at +6 in the world counts as moving at -6 here.
    const float localX = eng::rotate(body.velocity(), -body.rotation()).x;
    return std::fabs(localX) > speed && ((input < 0 && localX > 0) || (input > 0 && localX < 0));
}

} // namespace

// Looks the component up when awake has not filled body_ yet, and gives null when the object has
// none. fixedUpdate tests this once, which is why the pieces of the physics step dereference it
// unchecked.
eng::Rigidbody2D* CarController2D::body() const {
    return body_ ? body_.get() : gameObject().getComponent<eng::Rigidbody2D>();
}

// The object's name decides which flags count, so renaming a car changes who drives it. With any
// other name both held tests answer false and the car gets no input.
CarController2D::Driver CarController2D::driver() const {
    const std::string& name = gameObject().name();
    if (name == obj::kBlueCar) return Driver::Blue;
    if (name == obj::kRedCar) return Driver::Red;
    return Driver::None;
}

bool CarController2D::rightHeld(Driver d) const {
    return d == Driver::Blue ? arac1_sagbutonbasilimi
                             : (d == Driver::Red ? arac2_sagbutonbasilimi : false);
}

bool CarController2D::leftHeld(Driver d) const {
    return d == Driver::Blue ? arac1_solbutonbasilimi
                             : (d == Driver::Red ? arac2_solbutonbasilimi : false);
}

// ---- Creation ------------------------------------------------------------------------------

void CarController2D::awake() {
    body_ = gameObject().getComponent<eng::Rigidbody2D>();
    airPush_ = gameObject().getComponent<eng::ConstantForce2D>();
    ConfigureWheels();
    // Overwrites the tuning defaults of the header, including values set on the car before awake.
    Inits();
    m = findScript<MainScript>(obj::kMainObj);
    for (size_t i = 0; i < gameObject().childCount(); ++i)
        if (eng::GameObject* c = gameObject().child(i); c->name() == obj::kExhaustParticle)
            thisCarExhaustEffect.push_back(c);
}

// Fills the two wheel records that the physics step works on. A wheel without an object or a
// parent pivot is logged and skipped: its record keeps no body, and the force, torque and brake
// methods return early for it.
void CarController2D::ConfigureWheels() {
    struct Fit {
        Wheel& record;
        eng::GameObject* wheel;
        Wheel2D::WheelTyp type;
    };
    Fit fits[] = {{FrontWheel, FrontWheelObj.get(), Wheel2D::WheelTyp::FrontWheel},
                  {BackWheel, BackWheelObj.get(), Wheel2D::WheelTyp::BackWheel}};
    for (Fit& f : fits) {
        if (!f.wheel || !f.wheel->parent()) {
            log("car " + gameObject().name() + " has no wheel or wheel pivot");
            continue;
        }
        f.record.WheelObj = f.wheel;
        f.record.WheelPivot = f.wheel->parent();
        f.record.body = f.wheel->getComponent<eng::Rigidbody2D>();
        f.record.collider = f.wheel->getComponent<eng::CircleCollider2D>();
        // Taken once, before any braking: restoreWheelMasses returns to this value after Break has
        // changed the mass.
        f.record.DefaultMass = f.record.body ? f.record.body->mass() : 0;
        if (auto* w = f.wheel->getComponent<Wheel2D>()) {
            w->WheelType = f.type;
            w->CarController = &gameObject();
        }
    }
    // The joints come in a second pass, and a pivot in the record shows that the wheel passed the
    // checks above, so both pointers can be dereferenced.
    for (Fit& f : fits)
        if (f.record.WheelPivot) SetJoints(*f.wheel, *f.record.WheelPivot);
}

// Hangs the wheel on the car in two links: the hinge lets the wheel turn on its pivot, while the
// slider and spring tie the pivot to the car body. Joints that are absent are left out.
void CarController2D::SetJoints(eng::GameObject& wheel, eng::GameObject& pivot) {
    eng::Rigidbody2D* carBody = body();
    if (auto* hinge = wheel.getComponent<eng::HingeJoint2D>())
        hinge->setConnectedBody(pivot.getComponent<eng::Rigidbody2D>());

    const Wheel2D* w = wheel.getComponent<Wheel2D>();
    const bool own = w && w->UseThisSettings;
    // The pivot's place relative to its parent becomes the anchor on the car body. Auto
    // configuration is switched off below so that it cannot replace this anchor.
    const eng::Vec2 seat = pivot.localPosition().xy();
    if (auto* slider = pivot.getComponent<eng::SliderJoint2D>()) {
        slider->setConnectedBody(carBody);
        slider->setEnableCollision(true);
        slider->setAutoConfigureConnectedAnchor(false);
        slider->setConnectedAnchor(seat);
        // The limit counts both ways from the seat: a size of 0.1 lets the pivot slide from -0.1
        // to 0.1.
        const float travel = own ? w->DamperSize : DamperSize;
        slider->setUseLimits(true);
        slider->setLimits(-travel, travel);
    }
    if (auto* spring = pivot.getComponent<eng::SpringJoint2D>()) {
        spring->setConnectedBody(carBody);
        spring->setEnableCollision(true);
        spring->setAutoConfigureConnectedAnchor(false);
        spring->setConnectedAnchor({seat.x, seat.y - DamperSize});
        spring->setFrequency(own ? w->DamperStiffness : DamperStiffness);
    }
}

void CarController2D::Inits() {
    canJump = canJump2 = true;
    Acceleration = 160;
    BrakingForce = 500;
    MaxSpeed = 10;
    jumpForce = 12500;
    standardEngineSoundLevel = 0.125f;
    autoBrakeHmm = false;
}

// ---- Ground contact of the body -------------------------------------------------------------

void CarController2D::onCollisionStay(const eng::Collision2D& c) {
    // The car's own wheels do not count as ground, or a body resting on its wheels would pass for
    // one lying on the floor.
    const eng::Collider2D* other = c.collider;
    if (other != FrontWheel.collider.get() && other != BackWheel.collider.get()) IsGrounded = true;
}

void CarController2D::onCollisionExit(const eng::Collision2D&) {
    // Cleared by the end of any contact, even if another one goes on; the next onCollisionStay for
    // that one sets it again.
    IsGrounded = false;
}

// ---- Per-frame items that feed the physics step ---------------------------------------------

void CarController2D::capSpeed() {
    eng::Rigidbody2D* rb = body();
    if (!rb) return;
    // Each test reads the velocity afresh, because the one before may have changed it: (20, 18)
    // becomes (20, 15), then (13.75, 15). Falling speed is not capped here.
    if (eng::Vec2 v = rb->velocity(); v.y >= kMaxRiseSpeed) rb->setVelocity({v.x, kMaxRiseSpeed});
    if (eng::Vec2 v = rb->velocity(); v.x >= kMaxSideSpeed) rb->setVelocity({kMaxSideSpeed, v.y});
    if (eng::Vec2 v = rb->velocity(); v.x <= -kMaxSideSpeed) rb->setVelocity({-kMaxSideSpeed, v.y});
}

void CarController2D::airControlTimer() {
    const bool grounded = anyWheelGrounded();
    // Until a wheel has touched down for the first time, the car drops in without air control,
    // however long that takes. The flag then stays set and the timer below takes over.
    if (!carFirstHitGround) {
        if (!grounded) {
            canAngleOnAir = false;
            return;
        }
        carFirstHitGround = true;
    }
    if (grounded) {
        lastWheelGroundTime = 0;
        airHmmControlStarted = false;
        canAngleOnAir = false;
        return;
    }
    const double now = time().time();
    // The first frame with both wheels off stamps the start of the flight; later frames only
    // compare with it. A flight stamped at 10.0 takes rotation input from 10.525 on.
    if (!airHmmControlStarted) {
        airHmmControlStarted = true;
        lastWheelGroundTime = static_cast<float>(now);
    }
    if (now - lastWheelGroundTime >= kAirControlDelay - 1e-6) canAngleOnAir = true;
}

void CarController2D::update() {
    // Replaces the cap in the settings every frame. AddAngularForce normally refuses input while a
    // wheel is grounded, so the higher cap mainly helps a car lying on its body to turn itself
    // over.
    AngularControlSettings.AngularVelocityForce =
        (IsGrounded || ontekeryerdemi || arkatekeryerdemi) ? kSpinCapTouching : kSpinCapAirborne;
    capSpeed();
    airControlTimer();

    const Driver d = driver();
    // The level comes first because the sound, the plume and the air push below all read it in
    // this same frame.
    updateEngineLevel(d);
    updateEngineSound(d);
    updateExhaustPlume();
    airSteeringPush(d);
    // Refilled before the button is drawn, so that it shows the new jumps without a frame's delay.
    if (d != Driver::None) refillJumps();
    showJumpButton(d);
    if (!firstHitGround && ontekeryerdemi && arkatekeryerdemi) firstHitGround = true;
}

// ---- Physics step ---------------------------------------------------------------------------

void CarController2D::fixedUpdate() {
    if (!Enabled || !body()) return;

    float drive = 0, turn = 0;
    readInputs(driver(), drive, turn);
    // Must be set before driveWheels, whose force and torque both read it. With 160 and a backward
    // factor of 0.75, drive 1 gives 160 and drive -1 gives -120.
    CurrentEngineAcceleration = drive * Acceleration;
    if (drive <= 0) CurrentEngineAcceleration *= BackwardAccelerationFactor;
    driveWheels(drive);
    // Undoes the mass that Break may have raised earlier in this call, so that it does not carry
    // over into the next step.
    restoreWheelMasses();
    if (AngularVelocityControl) inAirRotation(turn);
    LimitVelocity();
}

void CarController2D::readInputs(Driver d, float& drive, float& turn) {
    const bool right = rightHeld(d), left = leftHeld(d);
    const bool grounded = anyWheelGrounded();
    // With a wheel on the ground the buttons drive; with both off they only rotate, once
    // canAngleOnAir allows it. Left is handled after right and overwrites it, so holding both
    // gives drive -1 or turn -1.
    if (right) {
        if (grounded) {
            drive = 1;
        } else {
            drive = 0;
            turn = canAngleOnAir ? 1 : 0;
        }
    }
    if (left) {
        if (grounded) {
            drive = -1;
            turn = 0;
        } else {
            drive = 0;
            if (canAngleOnAir) turn = -1;
        }
    }
    if (!right && !left && FrontWheel.IsGrounded && BackWheel.IsGrounded && autoBrakeHmm) {
        Break(FrontWheel);
        Break(BackWheel);
    }
}

void CarController2D::driveOneAxle(Wheel& wheel, float drive) {
    // An airborne wheel keeps its rolling speed from the previous step as stored force, which
    // AddWheelForce adds to the engine's push after landing. AddWheelTorque then refreshes that
    // speed for the next step.
    if (wheel.IsGrounded)
        AddWheelForce(wheel, wheel.VectorForce, drive);
    else
        wheel.WheelStoredForce = wheel.CurWheelTorque;
    AddWheelTorque(wheel, drive);
}

void CarController2D::driveWheels(float drive) {
    switch (DriveType) {
    case DriveTyp::FrontWheelDrive:
        driveOneAxle(FrontWheel, drive);
        break;
    case DriveTyp::BackWheelDrive:
        driveOneAxle(BackWheel, drive);
        break;
    case DriveTyp::AllWheelDrive: {
        // The stored force fades faster the faster the car moves: at speed 10 and a step of 0.02 s
        // it loses a fifth per step, and at a standstill nothing.
        const float decay = time().fixedDeltaTime() * body()->velocity().length();
        for (Wheel* w : {&FrontWheel, &BackWheel}) {
            if (w->IsGrounded) {
                AddWheelForce(*w, w->VectorForce, drive);
                w->WheelStoredForce = Lerp(w->WheelStoredForce, 0, decay);
            } else {
                w->WheelStoredForce = 2 * w->CurWheelTorque;
            }
        }
        AddWheelTorque(FrontWheel, drive);
        AddWheelTorque(BackWheel, drive);
        break;
    }
    }
}

void CarController2D::restoreWheelMasses() {
    for (Wheel* w : {&FrontWheel, &BackWheel})
        if (w->body && w->body->mass() != w->DefaultMass) w->body->setMass(w->DefaultMass);
}

void CarController2D::inAirRotation(float turn) {
    const AngularControlData& a = AngularControlSettings;
    // fmod keeps the sign, so a tilt of -30 is lifted to 330 before it is compared with the dead
    // zone, whose bounds are positive.
    float angle = std::fmod(body()->rotation(), 360.0f);
    if (angle < 0) angle += 360;
    // Inside the dead zone with the body touching, rotation input is ignored and the time adds up;
    // leaving it starts the count again.
    if (a.DeadZone && angle > a.DeadZoneAngle.x && angle < a.DeadZoneAngle.y && IsGrounded) {
        _deathTimer += time().fixedDeltaTime();
    } else {
        if (a.DeadZone) _deathTimer = 0;
        AddAngularForce(turn);
    }
    _lastAngularVelocity = std::fabs(body()->angularVelocity());
}

void CarController2D::AddWheelForce(Wheel& wheel, eng::Vec2 direction, float input) {
    if (!wheel.body) return;
    // Input against the motion brakes above speed 5 instead of pushing. At 5 or below the engine
    // pushes the other way as usual.
    if (AutoBrake && opposesFastMotion(*body(), input, 5)) {
        Break(wheel);
        return;
    }
    const float limit = input < 0 ? MaxSpeed * BackwardMaxSpeedFactor : MaxSpeed;
    // The limit only withholds the push and does not slow the wheel. With MaxSpeed 10 and a
    // backward factor of 0.5 the push ends at 10 forward and at 5 in reverse.
    if (wheel.body->velocity().length() < limit)
        wheel.body->addForce(direction * (CurrentEngineAcceleration + wheel.WheelStoredForce));
}

void CarController2D::AddWheelTorque(Wheel& wheel, float input) {
    if (!wheel.body || !wheel.collider) return;
    // Worked out before the early returns, so that the stored force stays current without input
    // too. Clockwise spin is negative and comes out positive: -400 deg/s on a radius of 0.5 gives
    // 10.8.
    wheel.CurWheelTorque =
        wheel.body->angularVelocity() * wheel.collider->radius() * kRimSpeedFactor;
    if (input == 0) return;
    if (AutoBrake && opposesFastMotion(*body(), input, 2.5f)) return;
    // With MaxSpeed 10 the torque (160 * -0.15 = -24 forward) ends above 20. From there the spin
    // is eased down instead, by 4 percent per step of 0.02 s.
    if (std::fabs(wheel.CurWheelTorque) <= 2 * MaxSpeed)
        wheel.body->addTorque(CurrentEngineAcceleration * kTorquePerAcceleration);
    else
        wheel.body->setAngularVelocity(
            Lerp(wheel.body->angularVelocity(), 0, 2 * time().fixedDeltaTime()));
}

void CarController2D::Break(Wheel& wheel) {
    if (!wheel.body) return;
    const float step = time().fixedDeltaTime();
    if (wheel.IsGrounded) {
        wheel.body->addForce(wheel.body->velocity() * -BrakingForce);
        // The clamp in Lerp matters: a force of 500 and a step of 0.02 s give 10, which counts as
        // 1, so the mass goes straight to half the car body's instead of far beyond it.
        wheel.body->setMass(Lerp(wheel.body->mass(), 0.5f * body()->mass(), step * BrakingForce));
    }
    // Done in the air as well. Here the same numbers give 2.5, again clamped to 1, so the wheel
    // stops turning within one step.
    wheel.body->setAngularVelocity(
        Lerp(wheel.body->angularVelocity(), 0, step * BrakingForce * 0.25f));
}

void CarController2D::AddAngularForce(float input) {
    if (input == 0) return;
    if (!AngularControlSettings.AlwaysControl && anyWheelGrounded()) return;
    eng::Rigidbody2D& rb = *body();
    const float spin = rb.angularVelocity();
    const float cap = AngularControlSettings.AngularVelocityForce;
    // Positive input turns clockwise, toward negative spin. The cap is tested before the step is
    // added, so at a cap of 170 a spin of -169 still becomes -199, while -170 gets no more. Input
    // against the spin passes at any speed.
    if ((input > 0 && spin > -cap) || (input < 0 && spin < cap))
        rb.setAngularVelocity(spin + input * -kSpinPerStep);
}

void CarController2D::LimitVelocity() {
    eng::Rigidbody2D& rb = *body();
    const float step = time().fixedDeltaTime();
    // Pulls harder the further the speed is over the limit: with a limit of 100 and a step of 0.02
    // s, 110 becomes 108, while 150 or more lands on 100 at once. copysign keeps the direction.
    auto soften = [&](float v) {
        const float over = std::fabs(v) - VelocityLimit;
        return over > 0 ? Lerp(v, std::copysign(VelocityLimit, v), step * over) : v;
    };
    if (eng::Vec2 v = rb.velocity(); std::fabs(v.x) > VelocityLimit)
        rb.setVelocity({soften(v.x), v.y});
    if (eng::Vec2 v = rb.velocity(); std::fabs(v.y) > VelocityLimit)
        rb.setVelocity({v.x, soften(v.y)});
}

} // namespace game
