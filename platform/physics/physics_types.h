#pragma once
// Value types of the physics service: body types, force modes, what a collision callback is
// told and what a query returns.

#include "platform/core/math.h"

#include <cstdint>

namespace eng {

class GameObject;
class Collider2D;
class Rigidbody2D;

enum class BodyType {
    Dynamic,   ///< moved by forces, gravity and contacts
    Kinematic, ///< moved by its velocity only; pushes dynamic bodies, ignores forces
    Static,    ///< never moves by itself
};

enum class ForceMode {
    Force,   ///< spread over the next step (newtons)
    Impulse, ///< applied at once (newton seconds)
};

/// Every layer, for the layer masks of queries.
constexpr std::uint32_t kAllLayers = 0xffffffffu;

struct ContactPoint2D {
    Vec2 point;
    /// Points from the other object towards this one (the way this one is pushed).
    Vec2 normal;
};

struct Collision2D {
    GameObject* gameObject = nullptr;    ///< the other object
    Collider2D* collider = nullptr;      ///< the other object's collider
    Collider2D* otherCollider = nullptr; ///< this object's collider
    Rigidbody2D* rigidbody = nullptr;    ///< the other object's body, if any
    Vec2 relativeVelocity; ///< other's velocity minus this one's (enter: at first touch)
    int contactCount = 0;
    ContactPoint2D contacts[2];
};

/// The closest collider along a ray; reads false when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

} // namespace eng
