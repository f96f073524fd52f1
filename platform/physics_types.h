#pragma once
// What a collision callback is told.

#include "platform/math.h"

namespace eng {

class GameObject;
class Collider2D;
class Rigidbody2D;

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
    Vec2 relativeVelocity;               ///< other's velocity minus this one's, at first touch
    int contactCount = 0;
    ContactPoint2D contacts[2];
};

} // namespace eng
