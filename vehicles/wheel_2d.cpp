#include "vehicles/wheel_2d.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "vehicles/car_controller_2d.h"

namespace game {

namespace {

/// The grandparent the wheel hangs under (wheel -> pivot -> car).
const eng::GameObject* grandparent(const eng::GameObject& wheel) {
    const eng::GameObject* pivot = wheel.parent();
    return pivot ? pivot->parent() : nullptr;
}

} // namespace

CarController2D* Wheel2D::controllerOn(const eng::GameObject* car) const {
    if (!car) return nullptr;
    // Looked up again only when the objects or their components have changed.
    const std::uint64_t version = scene().hierarchyVersion();
    if (car != looked_.car || version != looked_.version)
        looked_ = {car, car->getComponent<CarController2D>(), version};
    return looked_.controller;
}

CarController2D::Wheel* Wheel2D::record() const {
    CarController2D* car = controllerOn(CarController.get());
    if (!car) return nullptr;
    return WheelType == WheelTyp::FrontWheel ? &car->FrontWheel : &car->BackWheel;
}

void Wheel2D::setContactFlag(bool touching) const {
    // Each car of a match has a name of its own, so the car the wheel hangs under is the one a
    // search by its name finds, without searching on every contact.
    const eng::GameObject* car = grandparent(gameObject());
    if (!car || !car->activeInHierarchy() || car->destroyPending()) return;
    if (CarController2D* c = controllerOn(car))
        (WheelType == WheelTyp::FrontWheel ? c->ontekeryerdemi : c->arkatekeryerdemi) = touching;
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
