#pragma once
// Colliders: the shapes of the physics world. A collider belongs to the nearest Rigidbody2D up
// its hierarchy (on its own object or an ancestor), or else to the world's one static body. Its
// shape follows its object's lossy scale (a negative x scale mirrors it) and, on a child of the
// body's object, its pose relative to that object. Shape settings changed by a script take
// effect at the start of the next physics step; disabling the component removes the shape.

#include "platform/core/game_object.h"

#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;

namespace eng {

class Physics;
class Rigidbody2D;
class ShapeSink;

/// The affine map [a c tx; b d ty] from a collider's local space to its body's frame.
struct ShapeMap {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    bool operator==(const ShapeMap&) const = default;
};

class Collider2D : public Component {
  public:
    ~Collider2D() override;

    /// A trigger reports onTriggerEnter/Stay/Exit and pushes nothing.
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool on);
    float friction() const { return friction_; }
    void setFriction(float friction);
    /// Restitution: 0 stops dead, 1 bounces back at full speed.
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);
    /// Moves the shape within the object's local space.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);

    /// The body this collider is part of; null for the world's static body or while disabled.
    Rigidbody2D* attachedRigidbody() const { return attached_; }
    /// Box2D fixtures made for the shape: 0 while disabled or scaled down to nothing.
    int shapeCount() const { return static_cast<int>(fixtures_.size()); }

  protected:
    Collider2D() = default;
    Collider2D(const Collider2D& o);
    /// Takes the other's settings and starts as a copy does, with no shapes: for a collider out
    /// of play (a destroyed copy the scene kept).
    Collider2D& operator=(const Collider2D& o);

    void onEnable() override;
    void onDisable() override;

    /// Describes the shape in the object's local space (the offset included).
    virtual void buildShapes(ShapeSink& sink) const = 0;
    /// The shape settings changed: rebuilt before the next step.
    void shapeChanged();

  private:
    friend class Physics;
    friend class Rigidbody2D;
    friend class ShapeSink;

    Rigidbody2D* findBody() const;
    b2Body* bodyFor(Rigidbody2D* rb) const;
    ShapeMap placement() const;
    std::uintptr_t lineage() const;
    void attach(Rigidbody2D* rb);
    void detach();
    void rebuild();
    void destroyFixtures();
    /// Goes over to the nearest body if that changed.
    void rehome();
    /// Rebuilds or rehomes after a script moved, scaled or re-parented something.
    void followTransform();
    void refilter();
    void forgetWorld();
    /// Logs a problem with the shape settings, once until they change.
    void complain(const char* problem);

    Physics* physics_ = nullptr;
    Rigidbody2D* attached_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    ShapeMap placed_;
    std::uintptr_t lineage_ = 0;
    std::uint64_t syncedAt_ = 0; // the scene's pose clock when placed_ and lineage_ were true
    bool dirty_ = false;
    bool complained_ = false;
    bool trigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    Vec2 offset_;
};

class CircleCollider2D final : public Collider2D {
  public:
    CircleCollider2D() = default;
    CircleCollider2D(const CircleCollider2D& o) : Collider2D(o), radius_(o.radius_) {}
    CircleCollider2D& operator=(const CircleCollider2D& o) {
        Collider2D::operator=(o);
        radius_ = o.radius_;
        return *this;
    }
    float radius() const { return radius_; }
    void setRadius(float radius);

  protected:
    void buildShapes(ShapeSink& sink) const override;

  private:
    float radius_ = 0.5f;
};

class BoxCollider2D : public Collider2D {
  public:
    BoxCollider2D() = default;
    BoxCollider2D(const BoxCollider2D& o) : Collider2D(o), size_(o.size_) {}
    BoxCollider2D& operator=(const BoxCollider2D& o) {
        Collider2D::operator=(o);
        size_ = o.size_;
        return *this;
    }
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

  protected:
    void buildShapes(ShapeSink& sink) const override;

  private:
    Vec2 size_{1, 1};
};

/// A closed outline. A convex outline of up to 8 points is one Box2D polygon; a longer or
/// concave one is split into convex pieces. An outline whose edges cross is left out (logged).
class PolygonCollider2D final : public Collider2D {
  public:
    PolygonCollider2D() = default;
    PolygonCollider2D(const PolygonCollider2D& o) : Collider2D(o), points_(o.points_) {}
    PolygonCollider2D& operator=(const PolygonCollider2D& o) {
        Collider2D::operator=(o);
        points_ = o.points_;
        return *this;
    }
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);

  protected:
    void buildShapes(ShapeSink& sink) const override;

  private:
    std::vector<Vec2> points_;
};

/// An open line through the points, solid from both sides.
class EdgeCollider2D : public Collider2D {
  public:
    EdgeCollider2D() = default;
    EdgeCollider2D(const EdgeCollider2D& o) : Collider2D(o), points_(o.points_) {}
    EdgeCollider2D& operator=(const EdgeCollider2D& o) {
        Collider2D::operator=(o);
        points_ = o.points_;
        return *this;
    }
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);

  protected:
    void buildShapes(ShapeSink& sink) const override;

  private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

} // namespace eng
