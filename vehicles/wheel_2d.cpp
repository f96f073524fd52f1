#include "vehicles/wheel_2d.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "vehicles/car_controller_2d.h"

namespace game {

namespace {

/// The car the wheel hangs under (wheel -> pivot -> car). Each car of a match has a name of
/// its own, so this is the car a search by its name finds, without searching on every contact.
CarController2D* grandparentCar(const Wheel2D& wheel) {
    const eng::GameObject* pivot = wheel.gameObject().parent();
    const eng::GameObject* car = pivot ? pivot->parent() : nullptr;
    return car && car->activeInHierarchy() && !car->destroyPending()
               ? car->getComponent<CarController2D>()
               : nullptr;
}

} // namespace

CarController2D::Wheel* Wheel2D::record() const {
    auto* car = CarController ? CarController->getComponent<CarController2D>() : nullptr;
    if (!car) return nullptr;
    return WheelType == WheelTyp::FrontWheel ? &car->FrontWheel : &car->BackWheel;
}

void Wheel2D::setContactFlag(bool touching) const {
    if (CarController2D* car = grandparentCar(*this))
        (WheelType == WheelTyp::FrontWheel ? car->ontekeryerdemi : car->arkatekeryerdemi) =
            touching;
}

void Wheel2D::onCollisionStay(const eng::Collision2D& c) {
    if (CarController && c.collider == CarController->getComponent<eng::PolygonCollider2D>())
        return;
    CarController2D::Wheel* wheel = record();
    if (wheel) wheel->IsGrounded = true;
    setContactFlag(true);
    if (wheel && c.contactCount > 0) {
        const eng::Vec2 n = c.contacts[0].normal.normalized();
        wheel->VectorForce = {n.y, -n.x};
    }
}

void Wheel2D::onCollisionExit(const eng::Collision2D&) {
    if (CarController2D::Wheel* wheel = record()) {
        wheel->IsGrounded = false;
        wheel->VectorForce = {0, 0};
    }
    setContactFlag(false);
}

} // namespace game
