#pragma once
// Rigidbody2D: puts its object into the physics world as a Box2D body. The colliders on the
// object and on children without a body of their own give it its shape; its mass is its own
// (the colliders only decide how it is spread). The body exists while the component is enabled
// on an active object, and the object follows it after every step.
// ConstantForce2D: a world force and a torque applied to the object's body on every step.

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/physics/physics_types.h"

class b2Body;

namespace eng {

class Physics;

class Rigidbody2D final : public Component {
  public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& o);
    /// Takes the other's settings and starts as a copy does, with no body: for a body out of
    /// play (a destroyed copy the scene kept).
    Rigidbody2D& operator=(const Rigidbody2D& o);
    ~Rigidbody2D() override;

    BodyType bodyType() const { return type_; }
    void setBodyType(BodyType type);
    bool isKinematic() const { return type_ == BodyType::Kinematic; }
    /// Kinematic, or dynamic again. Contacts end at once and come back over the next steps.
    void setKinematic(bool on);

    float mass() const { return mass_; }
    void setMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    /// Local centre of mass: from the colliders until set, kept across type switches.
    Vec2 centerOfMass() const;
    void setCenterOfMass(Vec2 local);
    void resetCenterOfMass();
    Vec2 worldCenterOfMass() const;
    /// Rotational inertia about the centre of mass (kg m^2).
    float inertia() const;

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    /// The velocity of a world point moving with the body.
    Vec2 pointVelocity(Vec2 worldPoint) const;
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool on);
    /// Continuous collision against other moving bodies as well; against static ones every
    /// dynamic body has it anyway.
    bool isBullet() const { return bullet_; }
    void setBullet(bool on);
    bool isAwake() const;
    void wakeUp();

    void addForce(Vec2 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
    /// Newton metres (Force) or newton metre seconds (Impulse), counter-clockwise.
    void addTorque(float torque, ForceMode mode = ForceMode::Force);

    /// Where the body is; the object is put there after every step.
    Vec2 position() const;
    /// The body's angle in degrees.
    float rotation() const;

  protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    friend class Physics;
    friend class Collider2D;
    friend class Joint2D;
    friend class ConstantForce2D;

    void createBody();
    void destroyBody();
    /// Sets the mass, centre and inertia again (Box2D recomputes them on many changes).
    void applyMass();
    /// Moves the body to its object if a script moved the object; true if its depth changed.
    bool followTransform();
    void writePose();
    void rememberPose();
    int depthInScene() const;
    void forgetWorld();

    Physics* physics_ = nullptr;
    b2Body* body_ = nullptr;
    BodyType type_ = BodyType::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    float linearDrag_ = 0;
    float angularDrag_ = 0.05f;
    Vec2 centerOfMass_;
    bool autoCenterOfMass_ = true;
    Vec2 velocity_;
    float angularVelocity_ = 0;
    bool freezeRotation_ = false;
    bool bullet_ = false;
    Vec2 lastPosition_; // the object's pose as last written or followed
    float lastRotation_ = 0;
    std::uint64_t syncedAt_ = 0; // the scene's pose clock then
    // The body's own pose when it was last written to the object, and the clock then.
    float writtenX_ = 0, writtenY_ = 0, writtenAngle_ = 0;
    std::uint64_t writtenAt_ = ~std::uint64_t{0};
    int depth_ = 0;
};

class ConstantForce2D : public Component {
  public:
    ConstantForce2D() = default;
    ConstantForce2D(const ConstantForce2D& o)
        : Component(o), force_(o.force_), torque_(o.torque_) {}
    /// For a component out of play (a destroyed copy the scene kept).
    ConstantForce2D& operator=(const ConstantForce2D& o) {
        Component::operator=(o);
        force_ = o.force_;
        torque_ = o.torque_;
        body_.reset();
        physics_ = nullptr;
        return *this;
    }
    ~ConstantForce2D() override;

    /// In world axes (newtons).
    Vec2 force() const { return force_; }
    void setForce(Vec2 force) { force_ = force; }
    /// Newton metres, counter-clockwise.
    float torque() const { return torque_; }
    void setTorque(float torque) { torque_ = torque; }

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class Physics;
    void apply();

    Vec2 force_;
    float torque_ = 0;
    Ref<Rigidbody2D> body_;
    Physics* physics_ = nullptr; // while registered
};

} // namespace eng
