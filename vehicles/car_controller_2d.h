#pragma once
// CarController2D: the car body's script. It wires the body, the two sprung wheel pivots and
// the two hinged wheels together when the car is created, turns the four driver flags into
// wheel force, wheel torque and in-air rotation every physics step, and every frame runs the
// engine level and hum, the exhaust plume, the air steering push, the jump refill, the jump
// button's look, and the car-against-car push with its crash sounds.

#include "platform/core/script.h"

#include <vector>

namespace eng {
class AudioSource;
class Rigidbody2D;
class CircleCollider2D;
class Collider2D;
class ConstantForce2D;
} // namespace eng

namespace game {

class MainScript;

struct AngularControlData {
    bool AlwaysControl = false;
    float AngularVelocityForce = 80; // cap on the spin built by rotation input, deg/s
    bool DeadZone = false;
    eng::Vec2 DeadZoneAngle{90, 270};
    float TimeToDeath = 3;
};

class CarController2D final : public eng::Script {
  public:
    enum class DriveTyp { FrontWheelDrive = 0, BackWheelDrive = 1, AllWheelDrive = 2 };

    struct Wheel {
        eng::Ref<eng::GameObject> WheelObj;
        eng::Ref<eng::GameObject> WheelPivot;
        bool IsGrounded = false;
        eng::Vec2 VectorForce;
        float CurWheelTorque = 0;
        float WheelStoredForce = 0;
        float DefaultMass = 0;
        eng::Ref<eng::Rigidbody2D> body;          // the wheel's rigid body
        eng::Ref<eng::CircleCollider2D> collider; // the wheel's circle
    };

    bool Enabled = true;
    float standardEngineSoundLevel = 0.1f;
    bool autoBrakeHmm = false;
    bool ontekeryerdemi = false;   // front wheel touches something
    bool arkatekeryerdemi = false; // back wheel touches something
    DriveTyp DriveType = DriveTyp::FrontWheelDrive;
    float DamperSize = 0.1f;
    float DamperStiffness = 6;
    float Acceleration = 100;
    float MaxSpeed = 30;
    float BrakingForce = 20;
    bool AutoBrake = false;
    float BackwardAccelerationFactor = 0.75f;
    float BackwardMaxSpeedFactor = 0.5f;
    bool AngularVelocityControl = false;
    AngularControlData AngularControlSettings;
    float VelocityLimit = 100;
    float CurrentEngineAcceleration = 0;
    bool IsGrounded = false;
    eng::Ref<eng::GameObject> FrontWheelObj, BackWheelObj;
    Wheel FrontWheel, BackWheel;
    float _deathTimer = 0;
    bool canJump = false, canJump2 = false;
    eng::Ref<eng::GameObject> thisJumpButton;
    eng::Ref<eng::GameObject> thiscarExhaust, egzos, thisjumpExhaust;
    bool exhaustEnable = true;
    float jumpForce = 0;
    float engineLevel = 0;
    eng::Ref<MainScript> m;
    bool canResetJump = false;
    bool canForceFromShooters = true;
    bool firstHitGround = false;
    bool canApplyForce = true;
    std::vector<eng::Ref<eng::GameObject>> thisCarExhaustEffect;
    bool canForceByHits = true;
    bool canAngleOnAir = false;
    bool carFirstHitGround = false;
    bool isAvailableCrashSound = true;
    bool airHmmControlStarted = false;
    float lastWheelGroundTime = 0;
    float _lastAngularVelocity = 0;
    eng::Ref<eng::GameObject> turtleCollider;
    float ver = 0, hor = 0, jump = 0;
    bool arac1_sagbutonbasilimi = false, arac1_solbutonbasilimi = false; // Blue right / left
    bool arac2_sagbutonbasilimi = false, arac2_solbutonbasilimi = false; // Red right / left

    // Operations used by other scripts.
    /// Timed routine, run on the button panel's script: spends the first jump, arms the refill
    /// after 1 s.
    eng::Routine jumpControl();
    void resetJump();
    void appliedForce();
    void applyForceEachOthers(eng::Vec3 point);
    void fixerCrashSound();
    void freezePlayer();
    void unfreezePlayer();
    eng::Rigidbody2D* body() const;
    bool anyWheelGrounded() const { return FrontWheel.IsGrounded || BackWheel.IsGrounded; }

  protected:
    void awake() override;
    void update() override;
    void fixedUpdate() override;
    void onCollisionEnter(const eng::Collision2D& c) override;
    void onCollisionStay(const eng::Collision2D& c) override;
    void onCollisionExit(const eng::Collision2D& c) override;

  private:
    /// Which pair of driver flags the car obeys, by its object name.
    enum class Driver { None, Blue, Red };
    Driver driver() const;
    bool rightHeld(Driver d) const;
    bool leftHeld(Driver d) const;

    // Per-frame work feeding the physics step.
    void capSpeed();
    void airControlTimer();
    // Per-frame work of the jumps, the engine and the effects.
    void updateEngineLevel(Driver d);
    void updateEngineSound(Driver d);
    void driveEngineSource(eng::AudioSource& source) const;
    void updateExhaustPlume();
    void airSteeringPush(Driver d);
    void refillJumps();
    void showJumpButton(Driver d);
    void crashInto(const eng::Collision2D& c);
    void playCarCrash();
    void setFrozen(bool frozen);

    // The physics step's pieces.
    void readInputs(Driver d, float& drive, float& turn);
    void driveWheels(float drive);
    void driveOneAxle(Wheel& wheel, float drive);
    void inAirRotation(float turn);
    void restoreWheelMasses();

    void Inits();
    void ConfigureWheels();
    void SetJoints(eng::GameObject& wheel, eng::GameObject& pivot);
    void AddWheelForce(Wheel& wheel, eng::Vec2 direction, float input);
    void AddWheelTorque(Wheel& wheel, float input);
    void Break(Wheel& wheel);
    void AddAngularForce(float input);
    void LimitVelocity();

    eng::Routine applyForceNumerator();
    eng::Routine crashParticleControl();
    eng::Routine fixerCrashSoundNum();
    eng::Routine fixerForcebyHit();
    eng::Routine shooterFlagController();
    eng::Routine exhaustNum();

    eng::Ref<eng::Rigidbody2D> body_;
    eng::Ref<eng::ConstantForce2D> airPush_;
};

} // namespace game
