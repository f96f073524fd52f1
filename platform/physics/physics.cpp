/*
 * Runs one Box2D world for the engine's components and turns its raw contacts into script events.
 * Components register as plain pointers, so each must take itself out before it dies. A step feeds
 * forces, moved transforms and rebuilt colliders in, advances the world, copies poses out and then
 * dispatches. The contact callbacks only update counters and flags in pairs_ and push indices into
 * queued_; scripts run later from dispatch(), when the world is unlocked and may be changed.
 * Raycasts and overlap tests query the same world through small callback objects.
 */
#include "platform/physics/physics.h"

#include "platform/core/engine.h"
#include "platform/core/script.h"
#include "platform/physics/collider.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <string>

// Box2D times every phase of every step with gettimeofday, for a profile (b2World::GetProfile)
// the game never reads: several percent of a computer match. The library calls its timer
// through the dynamic symbol table, so these definitions take the place of its own and the
// timers cost nothing; the profile reads zero.
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const {
    return 0;
}

namespace eng {

namespace {

// The fixture's user data holds the raw address of its collider. Each fixture in this world has to
// carry one, as callers read the layer through the result without a null test.
Collider2D* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

bool onLayers(std::uint32_t mask, const Collider2D& c) {
    return (mask >> c.gameObject().layer()) & 1u;
}

bool validLayer(int layer) {
    return layer >= 0 && layer < Physics::kLayerCount;
}

Vec2 toVec(const b2Vec2& v) {
    return {v.x, v.y};
}

/// Calls the hook on every live script of the object; stops if a hook turns the object off.
template <class F> void callScripts(GameObject& o, F&& call) {
    for (size_t i = 0; i < o.componentCount(); ++i) {
        if (o.destroyPending() || !o.activeInHierarchy()) return;
        if (auto* s = o.component(i)->as<Script>(); s && s->isActiveAndEnabled()) call(*s);
    }
}

} // namespace

struct Physics::Hooks final : b2ContactListener, b2ContactFilter {
    explicit Hooks(Physics& p) : physics(p) {}

    // Box2D's category bits are only 16 wide: the 32-layer matrix replaces them.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return physics.layersCollide(colliderOf(a)->gameObject().layer(),
                                     colliderOf(b)->gameObject().layer());
    }
    void BeginContact(b2Contact* c) override { physics.contactBegan(*c); }
    void EndContact(b2Contact* c) override { physics.contactEnded(*c); }

    Physics& physics;
};

Physics::Physics(Engine& engine) : engine_(engine), hooks_(std::make_unique<Hooks>(*this)) {
    layerMasks_.fill(0xffffffffu);
    bodies_.reserve(64);
    colliders_.reserve(128);
    dirty_.reserve(32);
    joints_.reserve(32);
    forces_.reserve(16);
    pairs_.reserve(128);
    queued_.reserve(128);
    stays_.reserve(128);
    scratchPoints_.reserve(64);
    scratchRing_.reserve(64);
    createWorld();
}

// Defined here, where Hooks and b2World are complete types, as unique_ptr needs for deletion.
// Members die in reverse order, so the world goes before the hooks it points to.
Physics::~Physics() = default;

// Also used by clear(), so whatever a new world does not inherit is set again here: gravity from
// the stored value, both hooks and the ground body.
void Physics::createWorld() {
    world_ = std::make_unique<b2World>(b2Vec2(gravity_.x, gravity_.y));
    world_->SetContactListener(hooks_.get());
    world_->SetContactFilter(hooks_.get());
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
}

void Physics::clear() {
    // The scene has shut its components down by now; anything left lets go of the old world.
    for (auto* c : colliders_) c->forgetWorld();
    for (auto* b : bodies_) b->forgetWorld();
    for (auto* j : joints_) j->forgetWorld();
    colliders_.clear();
    bodies_.clear();
    joints_.clear();
    forces_.clear();
    dirty_.clear();
    pairs_.clear();
    queued_.clear();
    stays_.clear();
    stepCount_ = 0;
    // Stands for no epoch seen, so the next step looks at the transforms.
    epochSeen_ = ~std::uint64_t{0};
    // Last, because replacing the world frees its bodies, fixtures and joints, and by now the
    // components have dropped their pointers to them.
    createWorld();
}

void Physics::report(std::string_view line) const {
    engine_.log().line(line);
}

void Physics::setGravity(Vec2 g) {
    gravity_ = g;
    world_->SetGravity(b2Vec2(g.x, g.y));
}

void Physics::setLayerCollision(int a, int b, bool collide) {
    if (!validLayer(a) || !validLayer(b)) {
        report("physics: layer collision " + std::to_string(a) + "/" + std::to_string(b) +
               " ignored, layers are 0-31");
        return;
    }
    // Both directions are written to keep the matrix symmetric: switching off 3 and 5 clears bit 5
    // in row 3 and bit 3 in row 5.
    auto set = [&](int x, int y) {
        if (collide)
            layerMasks_[x] |= 1u << y;
        else
            layerMasks_[x] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
    // Box2D keeps its earlier answer for a contact that exists, so colliders already on either
    // layer have to be refiltered.
    for (auto* c : colliders_)
        if (int l = c->gameObject().layer(); l == a || l == b) c->refilter();
}

bool Physics::layersCollide(int a, int b) const {
    if (!validLayer(a) || !validLayer(b)) return false;
    return (layerMasks_[a] >> b) & 1u;
}

void Physics::onLayerChanged(GameObject& object) {
    for (auto* c : colliders_)
        if (&c->gameObject() == &object) c->refilter();
}

// ---- registration ---------------------------------------------------------------------------

void Physics::addBody(Rigidbody2D& body) {
    // Keeps bodies_ ordered by depth, with a newcomer behind its equals: depth 1 joining 0, 1, 2
    // lands before the 2. The caller must have set depth_ already.
    auto at = std::upper_bound(bodies_.begin(), bodies_.end(), body.depth_,
                               [](int d, const Rigidbody2D* b) { return d < b->depth_; });
    bodies_.insert(at, &body);
    GameObject& top = body.gameObject();
    top.countFollowed(1);
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D& c = *colliders_[i];
        if (&c.gameObject() == &top || c.gameObject().isDescendantOf(&top)) c.rehome();
    }
    for (size_t i = 0; i < joints_.size(); ++i) joints_[i]->connect();
}

// Runs while the b2Body still exists. DestroyBody would free the joints and fixtures attached to
// it and leave their components with dead pointers, so joints are released and colliders rehomed
// first.
void Physics::removeBody(Rigidbody2D& body, b2Body& leaving) {
    std::erase(bodies_, &body);
    body.gameObject().countFollowed(-1);
    for (size_t i = 0; i < joints_.size(); ++i)
        if (joints_[i]->joins(leaving)) joints_[i]->release();
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (colliders_[i]->body_ == &leaving) colliders_[i]->rehome();
}

void Physics::addCollider(Collider2D& collider) {
    colliders_.push_back(&collider);
    collider.gameObject().countFollowed(1);
}

void Physics::removeCollider(Collider2D& collider) {
    std::erase(colliders_, &collider);
    collider.gameObject().countFollowed(-1);
    std::erase(dirty_, &collider);
}

void Physics::markDirty(Collider2D& collider) {
    if (!collider.dirty_) dirty_.push_back(&collider);
    collider.dirty_ = true;
}

void Physics::addJoint(Joint2D& joint) {
    joints_.push_back(&joint);
}

void Physics::removeJoint(Joint2D& joint) {
    std::erase(joints_, &joint);
}

void Physics::addForce(ConstantForce2D& force) {
    forces_.push_back(&force);
}

void Physics::removeForce(ConstantForce2D& force) {
    std::erase(forces_, &force);
}

// During a step, step() dispatches at its end; during a dispatch, the running loop picks up new
// entries. Only outside both is there something to do here, and then without stays, since no step
// has passed.
void Physics::flushIfIdle() {
    if (!stepping_ && !dispatching_ && !queued_.empty()) dispatch(false);
}

// ---- the step -------------------------------------------------------------------------------

void Physics::step(float dt) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point begin = timing_ ? Clock::now() : Clock::time_point{};
    ++stepCount_;
    // Holds back flushIfIdle() until the poses are written, so that it runs no script in the
    // middle of the step.
    stepping_ = true;
    // Box2D clears accumulated forces after a world step, so constant ones are applied anew each
    // time.
    for (auto* f : forces_) f->apply();
    if (std::uint64_t epoch = engine_.scene().transformEpoch(); epoch != epochSeen_) {
        epochSeen_ = epoch;
        followTransforms();
    }
    for (size_t i = 0; i < dirty_.size(); ++i)
        if (dirty_[i]->dirty_) dirty_[i]->rebuild();
    dirty_.clear();
    for (auto* j : joints_)
        if (j->joint_) j->beforeStep();
    if (timing_) {
        Clock::time_point before = Clock::now();
        world_->Step(dt, kVelocityIterations, kPositionIterations);
        timing_->worldSeconds += std::chrono::duration<double>(Clock::now() - before).count();
    } else {
        world_->Step(dt, kVelocityIterations, kPositionIterations);
    }
    writePoses();
    stepping_ = false;
    dispatch(true);
    if (timing_) {
        ++timing_->steps;
        timing_->stepSeconds += std::chrono::duration<double>(Clock::now() - begin).count();
    }
}

void Physics::followTransforms() {
    // Only what moved since it was last in step with its object: for a body anything above it
    // (a parent body written back moves it too), for a collider a script's change.
    bool resort = false;
    for (auto* b : bodies_)
        if (b->gameObject().movedSince(b->syncedAt_)) resort |= b->followTransform();
    if (resort) sortBodies();
    for (auto* c : colliders_)
        if (c->gameObject().touchedSince(c->syncedAt_)) c->followTransform();
}

// Depths 0, 2, 1 take one swap to become 0, 1, 2; the strict comparison leaves equal depths in
// their order.
void Physics::sortBodies() {
    // Insertion sort: stable and allocation-free, and the list is nearly sorted already.
    for (size_t i = 1; i < bodies_.size(); ++i)
        for (size_t j = i; j > 0 && bodies_[j - 1]->depth_ > bodies_[j]->depth_; --j)
            std::swap(bodies_[j - 1], bodies_[j]);
}

void Physics::writePoses() {
    // Moving a parent carries its children along, so the parent is written first and a child
    // body's own pose is set on top afterwards.
    for (auto* b : bodies_) b->writePose();
}

// ---- contacts -------------------------------------------------------------------------------

namespace {

bool isTriggerContact(b2Contact& c) {
    return c.GetFixtureA()->IsSensor() || c.GetFixtureB()->IsSensor();
}

} // namespace

/// The contact's points, normal and body velocities; swapped when the pair's collider a is the
/// contact's fixture B.
Physics::Snapshot Physics::snapshot(b2Contact& contact, bool swapped) {
    Snapshot s;
    const b2Body* bodyA = contact.GetFixtureA()->GetBody();
    const b2Body* bodyB = contact.GetFixtureB()->GetBody();
    if (int n = contact.GetManifold()->pointCount; n > 0) {
        b2WorldManifold wm;
        contact.GetWorldManifold(&wm);
        s.count = std::min(n, 2);
        for (int i = 0; i < s.count; ++i) s.points[i] = toVec(wm.points[i]);
        // Box2D's normal runs from fixture A to fixture B. If the pair was first seen the other
        // way round it is turned, (1, 0) becoming (-1, 0), to run from a to b.
        s.normal = swapped ? -toVec(wm.normal) : toVec(wm.normal);
    }
    s.velocityA = toVec((swapped ? bodyB : bodyA)->GetLinearVelocity());
    s.velocityB = toVec((swapped ? bodyA : bodyB)->GetLinearVelocity());
    return s;
}

// Matches the two colliders in either order. Solid and trigger contacts between the same two are
// separate pairs. The keys are only compared, never dereferenced, so they still match once a
// collider is gone.
int Physics::findPair(const Collider2D* x, const Collider2D* y, bool trigger) const {
    for (size_t i = 0; i < pairs_.size(); ++i) {
        const Pair& p = pairs_[i];
        if (p.trigger == trigger && ((p.keyA == x && p.keyB == y) || (p.keyA == y && p.keyB == x)))
            return static_cast<int>(i);
    }
    return -1;
}

void Physics::queue(Pair& pair, int index) {
    // One entry per pair is enough, as delivery looks at both flags. Indices are stored because
    // pairs_ may reallocate; they hold until compactPairs().
    if (pair.queued) return;
    pair.queued = true;
    queued_.push_back(index);
}

void Physics::contactBegan(b2Contact& contact) {
    Collider2D* x = colliderOf(contact.GetFixtureA());
    Collider2D* y = colliderOf(contact.GetFixtureB());
    bool trigger = isTriggerContact(contact);
    int index = findPair(x, y, trigger);
    if (index < 0) {
        index = static_cast<int>(pairs_.size());
        Pair& p = pairs_.emplace_back();
        p.keyA = x;
        p.keyB = y;
        p.a = x;
        p.b = y;
        p.trigger = trigger;
    }
    Pair& p = pairs_[index];
    // Two colliders can meet through several fixtures. Only the change from 0 to 1 counts as an
    // enter; a second fixture contact raises touching to 2 and stops here.
    if (++p.touching != 1) return;
    if (p.exitDue) {
        // Touching again before anyone heard it had ended (a collider rebuilt, say).
        p.exitDue = false;
    } else if (!p.reported && !p.enterDue) {
        p.enterDue = true;
        // Taken now because in the usual collision phase the solver has not run yet: by dispatch
        // time the speeds of impact would be gone.
        p.first = snapshot(contact, p.keyA != x);
        queue(p, index);
    }
}

void Physics::contactEnded(b2Contact& contact) {
    int index = findPair(colliderOf(contact.GetFixtureA()), colliderOf(contact.GetFixtureB()),
                         isTriggerContact(contact));
    if (index < 0) return;
    Pair& p = pairs_[index];
    if (--p.touching != 0) return;
    // A pair that began and ended within one step has enterDue set and is not yet reported; it
    // still gets its exit, so scripts hear both.
    if (p.reported || p.enterDue) {
        p.exitDue = true;
        queue(p, index);
    }
}

void Physics::dispatch(bool afterStep) {
    dispatching_ = true;
    deliverQueued();
    if (afterStep) {
        // Stays are collected in full before the first is delivered, as a hook may destroy
        // contacts in the list being walked.
        collectStays();
        for (size_t i = 0; i < stays_.size(); ++i) deliver(stays_[i], Event::Stay);
        stays_.clear();
        deliverQueued();
    }
    dispatching_ = false;
    // Erasing shifts the indices, so it waits until queued_ and stays_ are empty.
    compactPairs();
}

void Physics::deliverQueued() {
    // Hooks may end more contacts (an object switched off, say): those join the queue.
    for (size_t i = 0; i < queued_.size(); ++i) {
        int index = queued_[i];
        // Cleared before the hooks run, so that a contact they end can queue the pair again. If
        // the enter hook ends this very pair, the exit goes out a few lines below and the second
        // queue entry finds no flag set. The pair is looked up by index each time because a hook
        // can add pairs and move the storage.
        pairs_[index].queued = false;
        if (pairs_[index].enterDue) {
            pairs_[index].enterDue = false;
            pairs_[index].reported = true;
            pairs_[index].stamp = stepCount_;
            deliver(index, Event::Enter);
        }
        if (pairs_[index].exitDue) {
            pairs_[index].exitDue = false;
            pairs_[index].reported = false;
            deliver(index, Event::Exit);
        }
    }
    queued_.clear();
}

void Physics::collectStays() {
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        Collider2D* x = colliderOf(c->GetFixtureA());
        int index = findPair(x, colliderOf(c->GetFixtureB()), isTriggerContact(*c));
        if (index < 0) continue;
        Pair& p = pairs_[index];
        if (!p.reported || p.stamp == stepCount_) continue; // entered this step, or told already
        // If the pair has two touching contacts in step 7, the first sets stamp to 7 and the
        // second is skipped above, leaving one stay per step.
        p.stamp = stepCount_;
        p.now = snapshot(*c, p.keyA != x);
        stays_.push_back(index);
    }
}

void Physics::deliver(int index, Event event) {
    // Copies: a hook may change the pair list.
    const Pair& p = pairs_[index];
    if (event == Event::Stay && (!p.reported || p.touching == 0)) return;
    Ref<Collider2D> a = p.a, b = p.b;
    bool trigger = p.trigger;
    Snapshot snap = event == Event::Enter ? p.first : p.now;
    if (event == Event::Exit) {
        // The contact is gone, so an exit carries no points or normal; the velocities are the
        // bodies' current ones, zero for a collider without a body.
        snap = {};
        if (a && b) {
            auto velocityOf = [](Collider2D& c) {
                Rigidbody2D* rb = c.attachedRigidbody();
                return rb ? rb->velocity() : Vec2{};
            };
            snap.velocityA = velocityOf(*a);
            snap.velocityB = velocityOf(*b);
        }
    }
    if (a && b) notify(*a, *b, event, trigger, snap, true);
    if (a && b) notify(*b, *a, event, trigger, snap, false);
}

void Physics::notify(Collider2D& self, Collider2D& other, Event event, bool trigger,
                     const Snapshot& snap, bool selfIsA) {
    Collision2D info;
    if (!trigger) {
        info.gameObject = &other.gameObject();
        info.collider = &other;
        info.otherCollider = &self;
        info.rigidbody = other.attachedRigidbody();
        Vec2 mine = selfIsA ? snap.velocityA : snap.velocityB;
        Vec2 theirs = selfIsA ? snap.velocityB : snap.velocityA;
        info.relativeVelocity = theirs - mine;
        info.contactCount = snap.count;
        // The snapshot's normal points from a to b; each side is pushed away from the other.
        Vec2 normal = selfIsA ? -snap.normal : snap.normal;
        for (int i = 0; i < snap.count; ++i) info.contacts[i] = {snap.points[i], normal};
    }
    auto call = [&](Script& s) {
        switch (event) {
        case Event::Enter:
            trigger ? s.onTriggerEnter(other) : s.onCollisionEnter(info);
            break;
        case Event::Stay:
            trigger ? s.onTriggerStay(other) : s.onCollisionStay(info);
            break;
        case Event::Exit:
            trigger ? s.onTriggerExit(other) : s.onCollisionExit(info);
            break;
        }
    };
    Ref<Collider2D> otherRef = &other;
    GameObject& own = self.gameObject();
    Rigidbody2D* rb = self.attachedRigidbody();
    // A collider below its body's object informs the scripts of both objects. Null when they are
    // the same, so that none is called twice.
    GameObject* bodyObject = rb && &rb->gameObject() != &own ? &rb->gameObject() : nullptr;
    callScripts(own, call);
    if (bodyObject && otherRef) callScripts(*bodyObject, call);
}

void Physics::compactPairs() {
    // A pair stays while it touches or an event is still owed. Once either collider is gone there
    // is no one to tell about the other, so it is dropped whatever its state.
    std::erase_if(pairs_, [](const Pair& p) {
        return (p.touching == 0 && !p.reported && !p.enterDue && !p.exitDue) || !p.a || !p.b;
    });
}

// ---- queries --------------------------------------------------------------------------------

namespace {

bool accepts(b2Fixture& f, std::uint32_t mask, bool hitTriggers) {
    return (hitTriggers || !f.IsSensor()) && onLayers(mask, *colliderOf(&f));
}

struct ClosestRay final : b2RayCastCallback {
    std::uint32_t mask;
    bool triggers;
    RaycastHit2D hit;
    float fraction = 1;

    ClosestRay(std::uint32_t m, bool t) : mask(m), triggers(t) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
        // Minus one makes Box2D pass over this fixture and carry on with the ray unchanged.
        if (!accepts(*f, mask, triggers)) return -1;
        hit = {colliderOf(f), toVec(p), toVec(n), 0};
        fraction = fr;
        // Shortens the ray to this hit, so later reports can only be nearer. On a 10 metre ray,
        // hits at 0.6 and then 0.25 leave 0.25, a distance of 2.5.
        return fr;
    }
};

struct FirstOverlap final : b2QueryCallback {
    b2CircleShape circle;
    std::uint32_t mask;
    bool triggers;
    Collider2D* found = nullptr;

    FirstOverlap(Vec2 c, float r, std::uint32_t m, bool t) : mask(m), triggers(t) {
        circle.m_p.Set(c.x, c.y);
        circle.m_radius = r;
    }
    bool ReportFixture(b2Fixture* f) override {
        if (!accepts(*f, mask, triggers)) return true;
        // The circle is already in world coordinates and needs no transform. The exact test
        // follows because the query itself compares bounding boxes only.
        b2Transform identity;
        identity.SetIdentity();
        if (!b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
            return true;
        found = colliderOf(f);
        return false;
    }
};

} // namespace

RaycastHit2D Physics::raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask,
                              bool hitTriggers) const {
    Vec2 dir = direction.normalized();
    // A direction without length gives no ray, and the negated comparison turns away a NaN
    // distance along with zero and negative ones.
    if (dir == Vec2{} || !(distance > 0)) return {};
    Vec2 end = origin + dir * distance;
    ClosestRay ray(layerMask, hitTriggers);
    world_->RayCast(&ray, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    // After a miss fraction is still 1, so distance reads the full length and only the null
    // collider tells.
    ray.hit.distance = ray.fraction * distance;
    return ray.hit;
}

Collider2D* Physics::overlapCircle(Vec2 center, float radius, std::uint32_t layerMask,
                                   bool hitTriggers) const {
    if (!(radius > 0)) return nullptr;
    FirstOverlap query(center, radius, layerMask, hitTriggers);
    b2AABB box;
    box.lowerBound.Set(center.x - radius, center.y - radius);
    box.upperBound.Set(center.x + radius, center.y + radius);
    world_->QueryAABB(&query, box);
    return query.found;
}

} // namespace eng
