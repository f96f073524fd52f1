/*
 * Mirrors a component's settings onto a b2Body. Setters store the value in a member and pass it on
 * if a body exists, so a body created later starts from the same settings. Enabling creates the
 * body if there is none, disabling only switches it off, and destruction removes it. Poses travel
 * both ways: followTransform() carries script moves in before a step, writePose() carries results
 * out after it, and syncedAt_ with the remembered poses lets each recognise what the other did. A
 * second component adds its force and torque to the body on its own object at each step.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/engine.h"
#include "platform/physics/physics.h"

#include <box2d/box2d.h>

#include <cmath>

namespace eng {

namespace {

b2BodyType toBox2d(BodyType type) {
    switch (type) {
    case BodyType::Kinematic:
        return b2_kinematicBody;
    case BodyType::Static:
        return b2_staticBody;
    case BodyType::Dynamic:
        break;
    }
    return b2_dynamicBody;
}

b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}

Vec2 toVec(const b2Vec2& v) {
    return {v.x, v.y};
}

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

/// A body without solid colliders turns like a disc of this radius.
constexpr float kBareInertiaRadius = 0.1f;

} // namespace

// A copy and a kept copy made fresh again take the settings in one place, so they cannot drift.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o) : Component(o) {
    *this = o;
}

Rigidbody2D& Rigidbody2D::operator=(const Rigidbody2D& o) {
    Component::operator=(o);
    type_ = o.type_;
    mass_ = o.mass_;
    gravityScale_ = o.gravityScale_;
    linearDrag_ = o.linearDrag_;
    angularDrag_ = o.angularDrag_;
    centerOfMass_ = o.centerOfMass_;
    autoCenterOfMass_ = o.autoCenterOfMass_;
    velocity_ = o.velocity_;
    angularVelocity_ = o.angularVelocity_;
    freezeRotation_ = o.freezeRotation_;
    bullet_ = o.bullet_;
    // The Box2D side belongs to one component, so the copy starts without a body. The target must
    // hold none either, as the pointer is overwritten without destroying anything.
    physics_ = nullptr;
    body_ = nullptr;
    lastPosition_ = {};
    lastRotation_ = 0;
    syncedAt_ = 0;
    writtenX_ = writtenY_ = writtenAngle_ = 0;
    // Chosen to match no clock reading, so the first writePose() does not take the zeros above for
    // a pose it wrote.
    writtenAt_ = ~std::uint64_t{0};
    depth_ = 0;
    return *this;
}

Rigidbody2D::~Rigidbody2D() {
    destroyBody();
}

void Rigidbody2D::onEnable() {
    if (body_)
        body_->SetEnabled(true);
    else
        createBody();
}

void Rigidbody2D::onDisable() {
    if (!body_) return;
    // Box2D ends the body's contacts here, which only queues their exits; the flush delivers them
    // once the body is off.
    body_->SetEnabled(false);
    physics_->flushIfIdle();
}

void Rigidbody2D::onDestroy() {
    destroyBody();
}

void Rigidbody2D::createBody() {
    physics_ = &engine().physics();
    // The pose goes into the definition below, and addBody() orders by the depth set next, so both
    // come first.
    rememberPose();
    depth_ = depthInScene();
    b2BodyDef def;
    def.type = toBox2d(type_);
    def.position = toB2(lastPosition_);
    def.angle = lastRotation_ * kDegToRad;
    def.linearVelocity = toB2(velocity_);
    def.angularVelocity = angularVelocity_ * kDegToRad;
    def.linearDamping = linearDrag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    def.bullet = bullet_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body_ = physics_->world().CreateBody(&def);
    applyMass();
    physics_->addBody(*this);
}

void Rigidbody2D::destroyBody() {
    if (!body_) return;
    b2Body* leaving = body_;
    body_ = nullptr; // so that the colliders look for another body
    // Needs the b2Body alive, to find the joints and colliders attached to it. Contacts ended by
    // DestroyBody are flushed afterwards, and physics_ is dropped last because these calls go
    // through it.
    physics_->removeBody(*this, *leaving);
    physics_->world().DestroyBody(leaving);
    physics_->flushIfIdle();
    physics_ = nullptr;
}

// Called just before the world is replaced, which frees the b2Body with it, so nothing is
// destroyed here.
void Rigidbody2D::forgetWorld() {
    body_ = nullptr;
    physics_ = nullptr;
}

void Rigidbody2D::applyMass() {
    if (!body_ || type_ != BodyType::Dynamic) return;
    // Box2D's own figures at density 1 say how the colliders spread the mass.
    body_->ResetMassData();
    b2MassData shape;
    body_->GetMassData(&shape);
    b2Vec2 center = autoCenterOfMass_ ? shape.center : toB2(centerOfMass_);
    float aboutCenter = 0;
    // The colliders' inertia is moved from the body origin to their own centre and scaled to the
    // wanted mass. A centred 2 by 2 square has mass 4 and inertia about 2.67 at density 1; with
    // mass_ 3 that becomes 2.
    if (shape.mass > 0)
        aboutCenter =
            (shape.I - shape.mass * b2Dot(shape.center, shape.center)) * (mass_ / shape.mass);
    // Without solid colliders the disc stands in: mass 2 gives 0.5 * 2 * 0.01 = 0.01.
    if (!(aboutCenter > 0)) aboutCenter = 0.5f * mass_ * kBareInertiaRadius * kBareInertiaRadius;
    // Box2D takes the inertia about the body origin and asserts that what is left after
    // taking the lever arm away is positive: keep it so in float arithmetic too.
    float lever = mass_ * b2Dot(center, center);
    b2MassData data;
    data.mass = mass_;
    data.center = center;
    data.I = aboutCenter + lever;
    // A far-off centre can swallow a small inertia. With 0.01 and a lever of 1000000, floats lie
    // 0.0625 apart and the sum equals the lever; two doublings to 0.04 make the difference
    // positive. The limit of 64 ends the loop for input that never gets there.
    for (int i = 0; i < 64 && !(data.I - lever > 0); ++i) data.I = (aboutCenter *= 2) + lever;
    body_->SetMassData(&data);
    body_->SetAwake(true); // a sleeping body would not notice
}

void Rigidbody2D::setBodyType(BodyType type) {
    if (type == type_) return;
    type_ = type;
    if (!body_) return;
    // SetType drops the body's contacts at once; their exits are reported after it.
    body_->SetType(toBox2d(type));
    // SetType recomputes the mass from the fixtures, so the component's own figures are put back.
    applyMass();
    physics_->flushIfIdle();
}

void Rigidbody2D::setKinematic(bool on) {
    setBodyType(on ? BodyType::Kinematic : BodyType::Dynamic);
}

void Rigidbody2D::setMass(float mass) {
    // The negated test also refuses NaN; infinity passes it and is caught by isfinite.
    if (!(mass > 0) || !std::isfinite(mass)) {
        engine().log().line("Rigidbody2D on " + gameObject().name() +
                            ": mass must be positive, kept " + std::to_string(mass_));
        return;
    }
    mass_ = mass;
    applyMass();
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::setLinearDrag(float drag) {
    linearDrag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

Vec2 Rigidbody2D::centerOfMass() const {
    if (body_ && type_ == BodyType::Dynamic) return toVec(body_->GetLocalCenter());
    // An automatic centre depends on the colliders and cannot be told without a dynamic body, so
    // it reads zero.
    return autoCenterOfMass_ ? Vec2{} : centerOfMass_;
}

void Rigidbody2D::setCenterOfMass(Vec2 local) {
    if (!finite(local)) return;
    centerOfMass_ = local;
    autoCenterOfMass_ = false;
    applyMass();
}

void Rigidbody2D::resetCenterOfMass() {
    autoCenterOfMass_ = true;
    applyMass();
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    return body_ ? toVec(body_->GetWorldCenter()) : position();
}

float Rigidbody2D::inertia() const {
    if (!body_) return 0;
    b2MassData data;
    body_->GetMassData(&data);
    // Box2D reports inertia about the body origin. With 5, mass 2 and centre (1, 0), the value
    // about the centre is 3.
    return data.I - data.mass * b2Dot(data.center, data.center);
}

Vec2 Rigidbody2D::velocity() const {
    return body_ ? toVec(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::setVelocity(Vec2 v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(toB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

Vec2 Rigidbody2D::pointVelocity(Vec2 worldPoint) const {
    return body_ ? toVec(body_->GetLinearVelocityFromWorldPoint(toB2(worldPoint))) : velocity_;
}

void Rigidbody2D::setFreezeRotation(bool on) {
    freezeRotation_ = on;
    if (!body_) return;
    body_->SetFixedRotation(on); // recomputes the mass from the colliders
    applyMass();
}

void Rigidbody2D::setBullet(bool on) {
    bullet_ = on;
    if (body_) body_->SetBullet(on);
}

bool Rigidbody2D::isAwake() const {
    return body_ && body_->IsAwake();
}

void Rigidbody2D::wakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::addForce(Vec2 force, ForceMode mode) {
    if (!body_) return;
    if (mode == ForceMode::Impulse)
        body_->ApplyLinearImpulseToCenter(toB2(force), true);
    else
        body_->ApplyForceToCenter(toB2(force), true);
}

// Off the centre of mass this also turns the body: (3, 0) applied 2 above the centre is a torque
// of -6.
void Rigidbody2D::addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
    if (!body_) return;
    if (mode == ForceMode::Impulse)
        body_->ApplyLinearImpulse(toB2(force), toB2(worldPoint), true);
    else
        body_->ApplyForce(toB2(force), toB2(worldPoint), true);
}

void Rigidbody2D::addTorque(float torque, ForceMode mode) {
    if (!body_) return;
    if (mode == ForceMode::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

Vec2 Rigidbody2D::position() const {
    return body_ ? toVec(body_->GetPosition()) : gameObject().position().xy();
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * kRadToDeg : gameObject().rotation();
}

int Rigidbody2D::depthInScene() const {
    int depth = 0;
    for (const GameObject* o = gameObject().parent(); o; o = o->parent()) ++depth;
    return depth;
}

void Rigidbody2D::rememberPose() {
    lastPosition_ = gameObject().position().xy();
    lastRotation_ = gameObject().rotation();
    syncedAt_ = scene().poseClock();
}

bool Rigidbody2D::followTransform() {
    int depth = depthInScene();
    bool resort = depth != depth_;
    depth_ = depth;
    Vec2 p = gameObject().position().xy();
    float r = gameObject().rotation();
    // Compared exactly with the pose last seen, so an object whose clock moved but whose pose did
    // not is neither teleported nor woken.
    if (p != lastPosition_ || r != lastRotation_) {
        body_->SetTransform(toB2(p), r * kDegToRad);
        body_->SetAwake(true);
        lastPosition_ = p;
        lastRotation_ = r;
    }
    syncedAt_ = scene().poseClock();
    return resort;
}

void Rigidbody2D::writePose() {
    // Sleeping bodies too: a body under a moving parent object must not be dragged along.
    if (type_ == BodyType::Static || !body_->IsEnabled()) return;
    const b2Vec2 at = body_->GetPosition();
    const float angle = body_->GetAngle();
    // Where it was written last, with nothing followed or moved since: the object is there.
    if (at.x == writtenX_ && at.y == writtenY_ && angle == writtenAngle_ &&
        syncedAt_ == writtenAt_ && !gameObject().movedSince(syncedAt_))
        return;
    gameObject().setWorldPoseFromPhysics(toVec(at), angle * kRadToDeg);
    // Reads the pose back from the object, which may differ from the body's by rounding. Comparing
    // against that, followTransform() does not mistake this write for a script's move.
    rememberPose();
    writtenX_ = at.x;
    writtenY_ = at.y;
    writtenAngle_ = angle;
    // Once followTransform() has moved syncedAt_ on, the match above fails and the pose is written
    // afresh.
    writtenAt_ = syncedAt_;
}

// ---- ConstantForce2D --------------------------------------------------------------------------

ConstantForce2D::~ConstantForce2D() {
    if (physics_) physics_->removeForce(*this);
}

void ConstantForce2D::onEnable() {
    body_ = gameObject().getComponent<Rigidbody2D>();
    if (!body_)
        engine().log().line("ConstantForce2D on " + gameObject().name() +
                            ": no Rigidbody2D on the object, it pushes nothing");
    physics_ = &engine().physics();
    physics_->addForce(*this);
}

void ConstantForce2D::onDisable() {
    if (physics_) physics_->removeForce(*this);
    physics_ = nullptr;
}

void ConstantForce2D::apply() {
    Rigidbody2D* rb = body_.get();
    if (!rb || !rb->body_) return;
    // Zero is skipped because applying it would wake a sleeping body at each step.
    if (force_ != Vec2{}) rb->body_->ApplyForceToCenter(toB2(force_), true);
    if (torque_ != 0) rb->body_->ApplyTorque(torque_, true);
}

} // namespace eng
