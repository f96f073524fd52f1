#pragma once
// Joints between the body of the joint's own object and a connected body (or the world). The
// Box2D joint exists while both bodies do: it is made as soon as they are there and removed
// when either goes away. Anchors are in each object's local space (scaled with it); a joint
// without a connected body is pinned to the world at connectedAnchor, in world coordinates.

#include "platform/core/game_object.h"
#include "platform/core/ref.h"

class b2Body;
class b2Joint;
class b2World;

namespace eng {

class Physics;
class Rigidbody2D;

class Joint2D : public Component {
  public:
    ~Joint2D() override;

    Rigidbody2D* connectedBody() const { return connected_.get(); }
    /// Null pins the joint to the world.
    void setConnectedBody(Rigidbody2D* body);
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 local);
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vec2 local);
    /// On (the default), connectedAnchor is measured when the joint is first made, so that
    /// both anchors meet where the joint's own anchor is then.
    bool autoConfigureConnectedAnchor() const { return autoAnchor_; }
    void setAutoConfigureConnectedAnchor(bool on) { autoAnchor_ = on; }
    /// Whether the two joined bodies collide with each other (off by default).
    bool enableCollision() const { return collide_; }
    void setEnableCollision(bool on);
    /// True while the Box2D joint exists.
    bool isConnected() const { return joint_ != nullptr; }

  protected:
    /// What a joint is made from: body a is the connected one (or the world's), b the own.
    struct Frame {
        b2Body* a = nullptr;
        b2Body* b = nullptr;
        Vec2 anchorA, anchorB;    ///< in each body's frame
        Vec2 worldA, worldB;      ///< the same points in the world
        float referenceAngle = 0; ///< radians, b's angle minus a's when the joint is made
        bool collide = false;
    };

    Joint2D() = default;
    Joint2D(const Joint2D& o);
    /// Takes the other's settings and starts as a copy does, unjoined: for a joint out of play
    /// (a destroyed copy the scene kept).
    Joint2D& operator=(const Joint2D& o);

    void onEnable() override;
    void onDisable() override;

    virtual b2Joint* create(b2World& world, const Frame& frame) = 0;
    /// Runs before every step while the joint exists.
    virtual void beforeStep() {}
    /// Makes the joint again, for settings Box2D cannot change in place.
    void remake();

    b2Joint* joint_ = nullptr;

  private:
    friend class Physics;
    void connect();
    void release();
    bool joins(const b2Body& body) const;
    void forgetWorld();
    void complain(const char* problem);

    Physics* physics_ = nullptr;
    Ref<Rigidbody2D> connected_;
    bool hasConnected_ = false;
    Vec2 anchor_;
    Vec2 connectedAnchor_;
    bool autoAnchor_ = true;
    bool collide_ = false;
    bool complained_ = false;
};

/// Lets the own body turn about the anchor, optionally driven by a motor and kept within
/// angle limits. Angles are the own body's turn relative to the connected one, in degrees.
class HingeJoint2D : public Joint2D {
  public:
    HingeJoint2D() = default;
    HingeJoint2D(const HingeJoint2D&) = default;

    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool on);
    /// Degrees per second; positive turns the own body counter-clockwise.
    float motorSpeed() const { return motorSpeed_; }
    void setMotorSpeed(float degreesPerSecond);
    /// Newton metres.
    float maxMotorTorque() const { return maxMotorTorque_; }
    void setMaxMotorTorque(float torque);
    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool on);
    float lowerAngle() const { return lowerAngle_; }
    float upperAngle() const { return upperAngle_; }
    void setLimits(float lowerDegrees, float upperDegrees);

    float jointAngle() const;
    float jointSpeed() const;

  protected:
    b2Joint* create(b2World& world, const Frame& frame) override;

  private:
    bool useMotor_ = false;
    float motorSpeed_ = 0;
    float maxMotorTorque_ = 10000;
    bool useLimits_ = false;
    float lowerAngle_ = 0;
    float upperAngle_ = 0;
};

/// Lets the own body slide along a line through the anchor, without turning relative to the
/// connected one. The line's angle is in degrees in the connected body's frame (world's when
/// none); translations are along it, positive in its direction.
class SliderJoint2D : public Joint2D {
  public:
    SliderJoint2D() = default;
    SliderJoint2D(const SliderJoint2D&) = default;

    float angle() const { return angle_; }
    void setAngle(float degrees);
    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool on);
    float lowerTranslation() const { return lower_; }
    float upperTranslation() const { return upper_; }
    void setLimits(float lower, float upper);
    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool on);
    /// Units per second.
    float motorSpeed() const { return motorSpeed_; }
    void setMotorSpeed(float speed);
    /// Newtons.
    float maxMotorForce() const { return maxMotorForce_; }
    void setMaxMotorForce(float force);

    float jointTranslation() const;
    float jointSpeed() const;

  protected:
    b2Joint* create(b2World& world, const Frame& frame) override;

  private:
    float angle_ = 0;
    bool useLimits_ = false;
    float lower_ = 0;
    float upper_ = 0;
    bool useMotor_ = false;
    float motorSpeed_ = 0;
    float maxMotorForce_ = 10000;
};

/// A spring between the two anchors, with a rest distance, a frequency in hertz and a damping
/// ratio. Frequency 0 makes it a rigid rod. The stiffness follows the masses of the two bodies.
class SpringJoint2D : public Joint2D {
  public:
    /// Unlike the other joints, a spring does not place its connected anchor by itself: it
    /// would land on the own anchor and make the distance zero.
    SpringJoint2D() { setAutoConfigureConnectedAnchor(false); }
    SpringJoint2D(const SpringJoint2D&) = default;

    float distance() const { return distance_; }
    void setDistance(float distance);
    /// On (the default), the distance is measured when the joint is first made.
    bool autoConfigureDistance() const { return autoDistance_; }
    void setAutoConfigureDistance(bool on) { autoDistance_ = on; }
    float frequency() const { return frequency_; }
    void setFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void setDampingRatio(float ratio);

    /// The distance between the anchors now.
    float currentDistance() const;

  protected:
    b2Joint* create(b2World& world, const Frame& frame) override;
    void beforeStep() override;

  private:
    void applyStiffness();

    float distance_ = 1;
    bool autoDistance_ = true;
    float frequency_ = 2;
    float dampingRatio_ = 0.7f;
    float massA_ = -1, massB_ = -1; // masses the stiffness was worked out for
};

} // namespace eng
