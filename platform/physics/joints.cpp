/*
 * Ties the body on a joint's own object to a connected body, or to the world's ground body,
 * through one Box2D joint per component. Enabling registers with Physics and calls connect(),
 * which checks both bodies, works out the anchors and angle in a Frame and hands it to the
 * subclass's create(). Setters store their value first, then either change the live Box2D joint in
 * place or call remake() to build it again. Everything hinges on joint_: while it is null, setters
 * only store and readings give 0.
 */
#include "platform/physics/joints.h"

#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

#include <box2d/box2d.h>

#include <utility>

namespace eng {

namespace {

b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}

/// A world point in the frame of an object's body: its position and rotation, not its scale.
Vec2 inBodyFrame(const GameObject& o, Vec2 world) {
    // The scale is left out because Box2D bodies have none; transformPoint has already applied it
    // to the world point. With the object at (2, 0) turned 90 degrees, world (2, 3) gives the
    // difference (0, 3), and turning that back gives (3, 0).
    return rotate(world - o.position().xy(), -o.rotation());
}

void fillBase(b2JointDef& def, b2Body* a, b2Body* b, bool collide) {
    def.bodyA = a;
    def.bodyB = b;
    def.collideConnected = collide;
}

} // namespace

// ---- Joint2D --------------------------------------------------------------------------------

// A copy and a kept copy made fresh again take the settings in one place, so they cannot drift.
Joint2D::Joint2D(const Joint2D& o) : Component(o) {
    *this = o;
}

// The Box2D joint stays with the source: sharing the pointer would let two components destroy it.
// The target's own pointers are dropped without a release, so it must not hold a live joint.
Joint2D& Joint2D::operator=(const Joint2D& o) {
    Component::operator=(o);
    connected_ = o.connected_;
    hasConnected_ = o.hasConnected_;
    anchor_ = o.anchor_;
    connectedAnchor_ = o.connectedAnchor_;
    autoAnchor_ = o.autoAnchor_;
    collide_ = o.collide_;
    joint_ = nullptr;
    physics_ = nullptr;
    complained_ = false;
    return *this;
}

// After onDisable() or forgetWorld() physics_ is null and both steps do nothing.
Joint2D::~Joint2D() {
    release();
    if (physics_) physics_->removeJoint(*this);
}

void Joint2D::onEnable() {
    physics_ = &engine().physics();
    physics_->addJoint(*this);
    connect();
}

void Joint2D::onDisable() {
    // Must run while physics_ is still set, since release() reaches the world through it.
    release();
    if (physics_) physics_->removeJoint(*this);
    physics_ = nullptr;
}

void Joint2D::setConnectedBody(Rigidbody2D* body) {
    connected_ = body;
    // Remembers that a body was asked for, so connect() can tell one that has since gone from none
    // at all and doesn't pin the joint to the world instead.
    hasConnected_ = body != nullptr;
    complained_ = false;
    remake();
}

void Joint2D::setAnchor(Vec2 local) {
    anchor_ = local;
    remake();
}

void Joint2D::setConnectedAnchor(Vec2 local) {
    connectedAnchor_ = local;
    // Cleared before remake(), or connect() would measure the anchor again and overwrite this one.
    autoAnchor_ = false;
    remake();
}

void Joint2D::setEnableCollision(bool on) {
    collide_ = on;
    remake();
}

// Without a live joint there is nothing to replace; the stored settings are read when connect()
// next succeeds.
void Joint2D::remake() {
    if (!joint_) return;
    release();
    connect();
}

void Joint2D::complain(const char* problem) {
    if (complained_) return;
    complained_ = true;
    engine().log().line("joint on " + gameObject().name() + ": " + problem);
}

// Does nothing when already joined or disabled, so it can be called repeatedly. Setup mistakes are
// logged, while a body that doesn't exist yet is an ordinary wait and returns silently.
void Joint2D::connect() {
    if (joint_ || !physics_) return;
    Rigidbody2D* own = gameObject().getComponent<Rigidbody2D>();
    if (!own) return complain("needs a Rigidbody2D on its object");
    Rigidbody2D* other = connected_.get();
    if (hasConnected_ && !other) return complain("its connected body is gone");
    if (other == own) return complain("is connected to its own body");
    if (!own->body_ || (other && !other->body_)) return; // made when both bodies are there

    Vec2 worldB = gameObject().transformPoint(anchor_);
    if (autoAnchor_) {
        connectedAnchor_ = other ? other->gameObject().inverseTransformPoint(worldB) : worldB;
        // Measured once only: a later remake() keeps the stored anchor even if the bodies have
        // drifted apart since.
        autoAnchor_ = false;
    }
    Frame f;
    f.a = other ? other->body_ : &physics_->ground();
    f.b = own->body_;
    f.worldA = other ? other->gameObject().transformPoint(connectedAnchor_) : connectedAnchor_;
    f.worldB = worldB;
    // For the ground body, world coordinates serve directly as its local frame.
    f.anchorA = other ? inBodyFrame(other->gameObject(), f.worldA) : f.worldA;
    f.anchorB = inBodyFrame(gameObject(), worldB);
    float angleA = other ? other->gameObject().rotation() : 0;
    // An own rotation of 90 degrees against a connected one of 30 gives 60 degrees, about 1.047
    // radians.
    f.referenceAngle = (gameObject().rotation() - angleA) * kDegToRad;
    f.collide = collide_;
    joint_ = create(physics_->world(), f);
    // Leads from the Box2D joint back to this component; each newly made joint needs it set again.
    joint_->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(this);
}

void Joint2D::release() {
    if (joint_ && physics_) physics_->world().DestroyJoint(joint_);
    joint_ = nullptr;
}

bool Joint2D::joins(const b2Body& body) const {
    return joint_ && (joint_->GetBodyA() == &body || joint_->GetBodyB() == &body);
}

// Drops the pointers without DestroyJoint, so a later release() or destructor touches neither
// joint nor world.
void Joint2D::forgetWorld() {
    joint_ = nullptr;
    physics_ = nullptr;
}

// ---- HingeJoint2D ---------------------------------------------------------------------------

namespace {
// The cast is unchecked; it holds because joint_ comes from this class's own create().
b2RevoluteJoint* revolute(b2Joint* j) {
    return static_cast<b2RevoluteJoint*>(j);
}
} // namespace

b2Joint* HingeJoint2D::create(b2World& world, const Frame& f) {
    b2RevoluteJointDef def;
    fillBase(def, f.a, f.b, f.collide);
    def.localAnchorA = toB2(f.anchorA);
    def.localAnchorB = toB2(f.anchorB);
    // Makes the pose at creation angle zero, and limits count from there. A remake() therefore
    // takes the pose at that moment as the new zero.
    def.referenceAngle = f.referenceAngle;
    def.enableMotor = useMotor_;
    def.motorSpeed = motorSpeed_ * kDegToRad;
    def.maxMotorTorque = maxMotorTorque_;
    def.enableLimit = useLimits_;
    def.lowerAngle = lowerAngle_ * kDegToRad;
    def.upperAngle = upperAngle_ * kDegToRad;
    return world.CreateJoint(&def);
}

void HingeJoint2D::setUseMotor(bool on) {
    useMotor_ = on;
    if (joint_) revolute(joint_)->EnableMotor(on);
}

void HingeJoint2D::setMotorSpeed(float degreesPerSecond) {
    motorSpeed_ = degreesPerSecond;
    if (joint_) revolute(joint_)->SetMotorSpeed(degreesPerSecond * kDegToRad);
}

void HingeJoint2D::setMaxMotorTorque(float torque) {
    // A negative torque becomes 0, as Box2D requires a non-negative maximum.
    maxMotorTorque_ = std::max(0.0f, torque);
    if (joint_) revolute(joint_)->SetMaxMotorTorque(maxMotorTorque_);
}

void HingeJoint2D::setUseLimits(bool on) {
    useLimits_ = on;
    if (joint_) revolute(joint_)->EnableLimit(on);
}

void HingeJoint2D::setLimits(float lowerDegrees, float upperDegrees) {
    // Sorted because Box2D asserts lower <= upper: (45, -10) is stored as -10 and 45.
    std::tie(lowerAngle_, upperAngle_) = std::minmax(lowerDegrees, upperDegrees);
    if (joint_) revolute(joint_)->SetLimits(lowerAngle_ * kDegToRad, upperAngle_ * kDegToRad);
}

float HingeJoint2D::jointAngle() const {
    return joint_ ? revolute(joint_)->GetJointAngle() * kRadToDeg : 0;
}

float HingeJoint2D::jointSpeed() const {
    return joint_ ? revolute(joint_)->GetJointSpeed() * kRadToDeg : 0;
}

// ---- SliderJoint2D --------------------------------------------------------------------------

namespace {
b2PrismaticJoint* prismatic(b2Joint* j) {
    return static_cast<b2PrismaticJoint*>(j);
}
} // namespace

b2Joint* SliderJoint2D::create(b2World& world, const Frame& f) {
    b2PrismaticJointDef def;
    fillBase(def, f.a, f.b, f.collide);
    def.localAnchorA = toB2(f.anchorA);
    def.localAnchorB = toB2(f.anchorB);
    // A unit vector in body a's frame, so the line turns with the connected body: 0 degrees gives
    // (1, 0), 90 gives (0, 1).
    Vec2 axis = rotate({1, 0}, angle_);
    def.localAxisA.Set(axis.x, axis.y);
    def.referenceAngle = f.referenceAngle;
    def.enableLimit = useLimits_;
    def.lowerTranslation = lower_;
    def.upperTranslation = upper_;
    def.enableMotor = useMotor_;
    def.motorSpeed = motorSpeed_;
    def.maxMotorForce = maxMotorForce_;
    return world.CreateJoint(&def);
}

void SliderJoint2D::setAngle(float degrees) {
    angle_ = degrees;
    // Box2D has no setter for a prismatic joint's axis, so the joint is made again. Translation is
    // still measured from the stored connected anchor and doesn't restart at zero.
    remake();
}

void SliderJoint2D::setUseLimits(bool on) {
    useLimits_ = on;
    if (joint_) prismatic(joint_)->EnableLimit(on);
}

void SliderJoint2D::setLimits(float lower, float upper) {
    std::tie(lower_, upper_) = std::minmax(lower, upper);
    if (joint_) prismatic(joint_)->SetLimits(lower_, upper_);
}

void SliderJoint2D::setUseMotor(bool on) {
    useMotor_ = on;
    if (joint_) prismatic(joint_)->EnableMotor(on);
}

void SliderJoint2D::setMotorSpeed(float speed) {
    motorSpeed_ = speed;
    if (joint_) prismatic(joint_)->SetMotorSpeed(speed);
}

void SliderJoint2D::setMaxMotorForce(float force) {
    maxMotorForce_ = std::max(0.0f, force);
    if (joint_) prismatic(joint_)->SetMaxMotorForce(maxMotorForce_);
}

float SliderJoint2D::jointTranslation() const {
    return joint_ ? prismatic(joint_)->GetJointTranslation() : 0;
}

float SliderJoint2D::jointSpeed() const {
    return joint_ ? prismatic(joint_)->GetJointSpeed() : 0;
}

// ---- SpringJoint2D --------------------------------------------------------------------------

namespace {
b2DistanceJoint* distanceJoint(b2Joint* j) {
    return static_cast<b2DistanceJoint*>(j);
}
} // namespace

b2Joint* SpringJoint2D::create(b2World& world, const Frame& f) {
    // Measured on the first creation only, so a remake() while the spring is stretched keeps its
    // rest length.
    if (autoDistance_) {
        distance_ = eng::distance(f.worldA, f.worldB);
        autoDistance_ = false;
    }
    b2DistanceJointDef def;
    fillBase(def, f.a, f.b, f.collide);
    def.localAnchorA = toB2(f.anchorA);
    def.localAnchorB = toB2(f.anchorB);
    def.length = distance_;
    // Box2D's own Initialize sets min = max = length, which is rigid whatever the stiffness.
    def.minLength = frequency_ > 0 ? 0 : distance_;
    // A spring needs room on both sides of its rest length: a distance of 2 may range from 0 to
    // 18. A rod has both ends at the distance itself.
    def.maxLength = frequency_ > 0 ? distance_ * 4 + 10 : distance_;
    joint_ = world.CreateJoint(&def); // applyStiffness works on joint_
    applyStiffness();
    return joint_;
}

// Needs a live joint_. Box2D turns frequency and damping ratio into stiffness using the pair's
// reduced mass, or the moving body's mass alone against a static one. Two masses of 2 reduce to 1,
// so 2 Hz with ratio 0.7 gives a stiffness of about 158 and damping of about 17.6. At frequency 0
// both stay 0 and the equal length limits hold the rod.
void SpringJoint2D::applyStiffness() {
    auto* j = distanceJoint(joint_);
    massA_ = j->GetBodyA()->GetMass();
    massB_ = j->GetBodyB()->GetMass();
    float stiffness = 0, damping = 0;
    // Works from the bodies' masses as they are now: redone whenever they change.
    if (frequency_ > 0)
        b2LinearStiffness(stiffness, damping, frequency_, dampingRatio_, j->GetBodyA(),
                          j->GetBodyB());
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
}

void SpringJoint2D::beforeStep() {
    auto* j = distanceJoint(joint_);
    // Exact comparison is enough, since the stored values are plain copies of GetMass(); unchanged
    // masses skip the recalculation.
    if (j->GetBodyA()->GetMass() != massA_ || j->GetBodyB()->GetMass() != massB_) applyStiffness();
}

void SpringJoint2D::setDistance(float distance) {
    distance_ = std::max(0.0f, distance);
    autoDistance_ = false;
    // The length limits derive from the distance too, so the whole joint is made again.
    remake();
}

void SpringJoint2D::setFrequency(float hertz) {
    // Crossing between rod and spring changes the length limits set in create(), which needs a
    // remake(). Going from 0 to 3 Hz remakes the joint; from 3 to 5 only the stiffness is updated.
    bool wasRigid = !(frequency_ > 0);
    frequency_ = std::max(0.0f, hertz);
    if (!joint_) return;
    if (wasRigid != !(frequency_ > 0))
        remake();
    else
        applyStiffness();
}

void SpringJoint2D::setDampingRatio(float ratio) {
    dampingRatio_ = std::max(0.0f, ratio);
    if (joint_) applyStiffness();
}

float SpringJoint2D::currentDistance() const {
    return joint_ ? distanceJoint(joint_)->GetCurrentLength() : 0;
}

} // namespace eng
