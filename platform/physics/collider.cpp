/*
 * Turns colliders into Box2D fixtures on the body of the nearest Rigidbody2D on or above their
 * object, or on the ground body without one. buildShapes() describes a shape to a ShapeSink, which
 * maps it into the body's frame, splits outlines into convex pieces and records the fixtures on
 * the collider. Setters only mark the collider dirty, and a rebuild replaces all its fixtures.
 * followTransform() compares the stored ancestry and placement with the present ones and does only
 * the work a change needs. Outlines share scratch buffers in Physics, so one shape is built at a
 * time.
 */
#include "platform/physics/collider.h"

#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

namespace eng {

namespace {

/// Points closer than this are one point (Box2D welds at half of it).
constexpr float kWeld = b2_linearSlop;
/// Pieces with less area than this are left out: Box2D asserts on degenerate polygons.
constexpr float kMinArea = 1e-5f;
constexpr float kMinRadius = 1e-4f;

// The product applies n first and then m, so a parent's map goes on the left.
ShapeMap operator*(const ShapeMap& m, const ShapeMap& n) {
    return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,          m.a * n.c + m.c * n.d,
            m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
}

// Scales, then rotates, then moves. With scale (2, 1) and a turn of 90 degrees, the point (1, 0)
// lands at (0, 2) plus the position.
ShapeMap localMap(const GameObject& o) {
    float r = o.localRotation() * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    Vec3 s = o.localScale();
    Vec3 p = o.localPosition();
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
}

ShapeMap scaleMap(Vec3 s) {
    return {s.x, 0, 0, s.y, 0, 0};
}

Vec2 apply(const ShapeMap& m, Vec2 p) {
    return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty};
}

/// How much the map stretches a circle's radius: its longest axis.
float stretch(const ShapeMap& m) {
    return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Sums the cross products around the outline: a unit square gives 1 counter-clockwise and -1
// clockwise.
float signedArea(const Vec2* p, size_t n) {
    float twice = 0;
    for (size_t i = 0; i < n; ++i) twice += cross(p[i], p[(i + 1) % n]);
    return twice * 0.5f;
}

/// Turns at a, b, c: positive left, near zero when the three are in line.
float turn(Vec2 a, Vec2 b, Vec2 c) {
    return cross(b - a, c - b);
}

// The tolerance grows with both edge lengths, so it limits the sine of the angle whatever the
// outline's size. A line that doubles straight back counts as straight too.
bool nearlyStraight(Vec2 a, Vec2 b, Vec2 c) {
    return std::fabs(turn(a, b, c)) <= 1e-5f * (b - a).length() * (c - b).length();
}

// The signs must differ strictly, so segments that only touch, share an end or lie in one line do
// not cross.
bool segmentsCross(Vec2 p, Vec2 q, Vec2 r, Vec2 s) {
    float d1 = cross(q - p, r - p), d2 = cross(q - p, s - p);
    float d3 = cross(s - r, p - r), d4 = cross(s - r, q - r);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool selfCrossing(const std::vector<Vec2>& p) {
    size_t n = p.size();
    // Edge i runs from point i to i + 1. Neighbouring edges share a point, so the comparison
    // starts two edges on.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue; // neighbours through the closing edge
            if (segmentsCross(p[i], p[i + 1], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

/// sense is +1 for a counter-clockwise outline and -1 for a clockwise one.
bool isConvex(const std::vector<Vec2>& p, float sense) {
    // Looks only at the turns, which a five-pointed star drawn in one stroke would pass, so
    // self-crossing outlines must be ruled out first.
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        if (sense * turn(p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0 &&
            !nearlyStraight(p[i], p[(i + 1) % n], p[(i + 2) % n]))
            return false;
    return true;
}

// Points on the triangle's border count as inside.
bool insideTriangle(Vec2 q, Vec2 a, Vec2 b, Vec2 c, float sense) {
    return sense * cross(b - a, q - a) >= 0 && sense * cross(c - b, q - b) >= 0 &&
           sense * cross(a - c, q - c) >= 0;
}

} // namespace

/// Turns the shapes a collider describes in its own space into Box2D fixtures on its body.
class ShapeSink {
  public:
    ShapeSink(Collider2D& owner, Physics& physics) : owner_(owner), physics_(physics) {
        def_.friction = owner.friction_;
        def_.restitution = owner.bounciness_;
        def_.isSensor = owner.trigger_;
        // Triggers weigh nothing; solid shapes at density 1 say how the body's mass is spread.
        def_.density = owner.trigger_ ? 0.0f : 1.0f;
        // Leads from a fixture back to its collider.
        def_.userData.pointer = reinterpret_cast<std::uintptr_t>(&owner);
    }

    void circle(Vec2 center, float radius) {
        // Written as a negation so that NaN is refused as well.
        if (!(radius > 0)) return owner_.complain("circle radius must be positive");
        b2CircleShape shape;
        Vec2 c = apply(owner_.placed_, center);
        // The circle stays round under an uneven scale: radius 0.5 at scale (2, 3) becomes 1.5.
        float r = radius * stretch(owner_.placed_);
        if (!finite(c) || !std::isfinite(r) || r < kMinRadius) return; // scaled to nothing
        shape.m_p.Set(c.x, c.y);
        shape.m_radius = r;
        add(shape);
    }

    void box(Vec2 center, Vec2 size) {
        if (!(size.x > 0 && size.y > 0)) return owner_.complain("box size must be positive");
        Vec2 h = size * 0.5f;
        Vec2 corners[4] = {center + Vec2{-h.x, -h.y}, center + Vec2{h.x, -h.y},
                           center + Vec2{h.x, h.y}, center + Vec2{-h.x, h.y}};
        // Mapping each corner keeps rotation and skew, so the result may be any parallelogram.
        for (Vec2& p : corners) p = apply(owner_.placed_, p);
        convex(corners, 4);
    }

    void polygon(const std::vector<Vec2>& outline, Vec2 offset) {
        if (outline.size() < 3) return owner_.complain("a polygon needs at least 3 points");
        std::vector<Vec2>& p = mapped(outline, offset);
        while (p.size() > 1 && distance(p.front(), p.back()) <= kWeld) p.pop_back();
        // Outlines that welded down to too few points end here, as do those with a point that is
        // not finite, for which mapped() returns an empty list.
        if (p.size() < 3) return;
        if (selfCrossing(p)) return owner_.complain("polygon outline crosses itself; left out");
        float area = signedArea(p.data(), p.size());
        if (!(std::fabs(area) >= kMinArea)) return;
        // A negative scale turns the outline clockwise. It is split in its own point order
        // with the turns read the other way, so that a mirrored outline gives the mirror image
        // of the same pieces (Box2D orders each piece's points itself).
        const float sense = area < 0 ? -1.0f : 1.0f;
        if (isConvex(p, sense)) return fan(p);
        if (!clipEars(p, sense)) owner_.complain("polygon could not be split into convex pieces");
    }

    // The line stays open: n points left after welding give n - 1 edges.
    void edges(const std::vector<Vec2>& line, Vec2 offset) {
        if (line.size() < 2) return owner_.complain("an edge needs at least 2 points");
        std::vector<Vec2>& p = mapped(line, offset);
        // Separate two-sided edges: a Box2D chain would be solid from one side only.
        for (size_t i = 1; i < p.size(); ++i) {
            b2EdgeShape shape;
            shape.SetTwoSided(b2Vec2(p[i - 1].x, p[i - 1].y), b2Vec2(p[i].x, p[i].y));
            add(shape);
        }
    }

  private:
    /// The points in the body's frame, without repeats, in the physics scratch buffer.
    std::vector<Vec2>& mapped(const std::vector<Vec2>& points, Vec2 offset) {
        // The result is valid only until the next call, which reuses the buffer.
        std::vector<Vec2>& out = physics_.scratchPoints_;
        out.clear();
        for (Vec2 local : points) {
            Vec2 q = apply(owner_.placed_, local + offset);
            if (!finite(q)) {
                out.clear();
                return out;
            }
            // Compares with the last point kept, not the last one given, so a run of tiny steps
            // still yields a point once it has gone far enough.
            if (out.empty() || distance(q, out.back()) > kWeld) out.push_back(q);
        }
        return out;
    }

    /// A convex outline of any length, as fans of at most Box2D's 8 vertices.
    void fan(const std::vector<Vec2>& p) {
        constexpr int kMax = b2_maxPolygonVertices;
        const int n = static_cast<int>(p.size());
        if (n <= kMax) return convex(p.data(), n);
        Vec2 piece[kMax];
        // Each piece takes point 0 and up to 7 others but advances by 6, so neighbours share an
        // edge. Ten points give 0 to 7, then 0, 7, 8 and 9.
        for (int start = 1; start < n - 1; start += kMax - 2) {
            int count = std::min(kMax - 1, n - start);
            piece[0] = p[0];
            std::copy(p.begin() + start, p.begin() + start + count, piece + 1);
            convex(piece, count + 1);
        }
    }

    /// Splits a simple outline of the given sense into triangles by cutting off ears.
    bool clipEars(const std::vector<Vec2>& p, float sense) {
        // The ring holds the indices of the points not yet cut off. Each pass removes one, either
        // an ear that becomes a triangle or a point on a straight line, until three are left.
        std::vector<int>& ring = physics_.scratchRing_;
        ring.resize(p.size());
        std::iota(ring.begin(), ring.end(), 0);
        while (ring.size() > 3) {
            const size_t m = ring.size();
            bool cut = false;
            for (size_t k = 0; k < m && !cut; ++k) {
                // Adding m before subtracting 1 keeps the unsigned index from wrapping below zero
                // at k = 0.
                Vec2 a = p[ring[(k + m - 1) % m]], b = p[ring[k]], c = p[ring[(k + 1) % m]];
                if (nearlyStraight(a, b, c)) {
                    cut = true; // a point in line with its neighbours adds nothing
                } else if (sense * turn(a, b, c) > 0 && !blocksEar(p, ring, k, a, b, c, sense)) {
                    Vec2 tri[3] = {a, b, c};
                    convex(tri, 3);
                    cut = true;
                }
                if (cut) ring.erase(ring.begin() + static_cast<long>(k));
            }
            if (!cut) return false;
        }
        Vec2 tri[3] = {p[ring[0]], p[ring[1]], p[ring[2]]};
        convex(tri, 3);
        return true;
    }

    static bool blocksEar(const std::vector<Vec2>& p, const std::vector<int>& ring, size_t k,
                          Vec2 a, Vec2 b, Vec2 c, float sense) {
        const size_t m = ring.size();
        for (size_t j = 0; j < m; ++j) {
            if (j == k || j == (k + 1) % m || j == (k + m - 1) % m) continue;
            Vec2 q = p[ring[j]];
            // Points at the same place as a corner are ignored, so an outline that touches itself
            // there can still be cut.
            if (q != a && q != b && q != c && insideTriangle(q, a, b, c, sense)) return true;
        }
        return false;
    }

    // The last check before Box2D for boxes, fans and triangles alike. Slivers are dropped without
    // a complaint, and n must not exceed b2_maxPolygonVertices, the size of the array below.
    void convex(const Vec2* p, int n) {
        if (n < 3 || !(std::fabs(signedArea(p, n)) >= kMinArea)) return;
        b2Vec2 v[b2_maxPolygonVertices];
        for (int i = 0; i < n; ++i) {
            if (!finite(p[i])) return;
            v[i].Set(p[i].x, p[i].y);
        }
        b2PolygonShape shape;
        shape.Set(v, n);
        add(shape);
    }

    void add(const b2Shape& shape) {
        // Box2D clones the shape in CreateFixture(), so the caller's local one may go away
        // afterwards.
        def_.shape = &shape;
        owner_.fixtures_.push_back(owner_.body_->CreateFixture(&def_));
    }

    Collider2D& owner_;
    Physics& physics_;
    b2FixtureDef def_;
};

// ---- Collider2D -----------------------------------------------------------------------------

// A copy and a kept copy made fresh again take the settings in one place, so they cannot drift.
Collider2D::Collider2D(const Collider2D& o) : Component(o) {
    // Room for the template's shapes, or one: a spawned copy's first shapes allocate nothing.
    fixtures_.reserve(std::max<size_t>(1, o.fixtures_.size()));
    *this = o;
}

// Copies the settings but resets every link to the physics world, as the other collider's fixtures
// remain its own. The target must already be detached, because its list is emptied without
// destroying fixtures.
Collider2D& Collider2D::operator=(const Collider2D& o) {
    Component::operator=(o);
    trigger_ = o.trigger_;
    friction_ = o.friction_;
    bounciness_ = o.bounciness_;
    offset_ = o.offset_;
    physics_ = nullptr;
    attached_ = nullptr;
    body_ = nullptr;
    fixtures_.clear();
    placed_ = {};
    lineage_ = 0;
    syncedAt_ = 0;
    dirty_ = complained_ = false;
    return *this;
}

Collider2D::~Collider2D() {
    // A null physics_ means the collider is not enabled or its world was forgotten, so there is
    // nothing to undo.
    if (!physics_) return;
    detach();
    physics_->removeCollider(*this);
}

void Collider2D::onEnable() {
    physics_ = &engine().physics();
    physics_->addCollider(*this);
    attach(findBody());
}

void Collider2D::onDisable() {
    if (!physics_) return;
    detach();
    Physics* physics = physics_;
    // Cleared before the calls below, so setters and the destructor already treat the collider as
    // out of physics.
    physics_ = nullptr;
    physics->removeCollider(*this);
    physics->flushIfIdle();
}

void Collider2D::setTrigger(bool on) {
    if (trigger_ == on) return;
    trigger_ = on;
    shapeChanged();
}

void Collider2D::setFriction(float friction) {
    // Box2D fixtures carry their own friction, so a new value reaches them through a rebuild.
    friction_ = friction;
    shapeChanged();
}

void Collider2D::setBounciness(float bounciness) {
    bounciness_ = bounciness;
    shapeChanged();
}

void Collider2D::setOffset(Vec2 offset) {
    offset_ = offset;
    shapeChanged();
}

void Collider2D::shapeChanged() {
    // New settings may be wrong in a new way, so one more complaint is allowed. Without physics
    // the value is just stored, and onEnable() builds from it.
    complained_ = false;
    if (physics_) physics_->markDirty(*this);
}

void Collider2D::complain(const char* problem) {
    // Rebuilds caused by movement leave the flag set, so a moving collider does not repeat its
    // complaint.
    if (complained_) return;
    complained_ = true;
    engine().log().line("collider on " + gameObject().name() + ": " + problem);
}

Rigidbody2D* Collider2D::findBody() const {
    // Starts at the collider's own object and passes over a Rigidbody2D that has no Box2D body at
    // present.
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* rb = o->getComponent<Rigidbody2D>(); rb && rb->body_) return rb;
    return nullptr;
}

b2Body* Collider2D::bodyFor(Rigidbody2D* rb) const {
    return rb ? rb->body_ : &physics_->ground();
}

ShapeMap Collider2D::placement() const {
    // The body's frame has its object's position and rotation but not its scale.
    const GameObject* top = attached_ ? &attached_->gameObject() : nullptr;
    ShapeMap m;
    // Climbs from the collider towards the root, stopping below the body's object. Without a body
    // it goes all the way, which gives the placement in the world.
    for (const GameObject* o = &gameObject(); o && o != top; o = o->parent()) m = localMap(*o) * m;
    if (top) m = scaleMap(top->lossyScale()) * m;
    return m;
}

// Mixes the ancestors' addresses into one key that depends on their order, so a new parent at any
// level shows up by comparing numbers. The collider's own object is left out.
std::uintptr_t Collider2D::lineage() const {
    std::uintptr_t key = 0;
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        key = key * 1000003u ^ reinterpret_cast<std::uintptr_t>(o);
    return key;
}

void Collider2D::attach(Rigidbody2D* rb) {
    // The body must be set before rebuild(), which measures the placement against it and creates
    // the fixtures on it.
    attached_ = rb;
    body_ = bodyFor(rb);
    lineage_ = lineage();
    rebuild();
    syncedAt_ = scene().poseClock();
}

void Collider2D::detach() {
    // Fixtures go first, while body_ still points to their owner. The mass is applied last, when
    // this collider no longer counts among the body's shapes.
    destroyFixtures();
    Rigidbody2D* rb = attached_;
    attached_ = nullptr;
    body_ = nullptr;
    if (rb) rb->applyMass();
}

void Collider2D::destroyFixtures() {
    for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    fixtures_.clear();
}

void Collider2D::rebuild() {
    destroyFixtures();
    dirty_ = false;
    // Stored before the sink runs, since the sink maps every point through placed_.
    placed_ = placement();
    ShapeSink sink(*this, *physics_);
    buildShapes(sink);
    if (attached_) attached_->applyMass();
}

void Collider2D::rehome() {
    if (gameObject().destroyPending()) return detach();
    Rigidbody2D* rb = findBody();
    // Comparing body_ as well catches a Rigidbody2D that is the same component but has a different
    // Box2D body.
    if (rb == attached_ && body_ == bodyFor(rb) && lineage() == lineage_) return;
    detach();
    attach(rb);
}

// For a collider on a body, the placement is relative to that body, so moving or turning the body
// causes no rebuild; moving the collider against it or changing the scale does.
void Collider2D::followTransform() {
    if (lineage() != lineage_)
        rehome();
    else if (placement() != placed_)
        rebuild();
    syncedAt_ = scene().poseClock();
}

void Collider2D::refilter() {
    // Has Box2D decide again which contacts to allow, without making the fixtures anew.
    for (b2Fixture* f : fixtures_) f->Refilter();
}

// Drops the pointers without destroying fixtures, for a world whose bodies go away as a whole.
// Afterwards the destructor and onDisable() find no physics and do nothing.
void Collider2D::forgetWorld() {
    fixtures_.clear();
    attached_ = nullptr;
    body_ = nullptr;
    physics_ = nullptr;
    dirty_ = false;
}

// ---- shapes ---------------------------------------------------------------------------------

void CircleCollider2D::setRadius(float radius) {
    // Not checked here: a radius of zero or less is reported when the shape is built.
    radius_ = radius;
    shapeChanged();
}

void CircleCollider2D::buildShapes(ShapeSink& sink) const {
    sink.circle(offset(), radius_);
}

void BoxCollider2D::setSize(Vec2 size) {
    size_ = size;
    shapeChanged();
}

void BoxCollider2D::buildShapes(ShapeSink& sink) const {
    sink.box(offset(), size_);
}

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    shapeChanged();
}

void PolygonCollider2D::buildShapes(ShapeSink& sink) const {
    // The outline closes by itself from the last point to the first.
    sink.polygon(points_, offset());
}

void EdgeCollider2D::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    shapeChanged();
}

void EdgeCollider2D::buildShapes(ShapeSink& sink) const {
    // Nothing joins the ends, so a closed loop has to repeat its first point at the end.
    sink.edges(points_, offset());
}

} // namespace eng
