#pragma once
// Wheel2D: on each wheel; reports to its car whether the wheel touches something other than
// its own car body, and the direction of the surface under it.

#include "platform/core/scene.h"
#include "platform/core/script.h"
#include "vehicles/car_controller_2d.h"

#include <cstdint>

namespace game {

class Wheel2D : public eng::Script {
  public:
    enum class WheelTyp { FrontWheel = 0, BackWheel = 1 };

    WheelTyp WheelType = WheelTyp::FrontWheel;
    bool UseThisSettings = false;
    float DamperSize = 0.1f;
    float DamperStiffness = 6;
    eng::Ref<eng::GameObject> CarController; // the car root

  protected:
    void onCollisionStay(const eng::Collision2D& c) override;
    void onCollisionExit(const eng::Collision2D& c) override;

  private:
    /// This wheel's record on its car, or null.
    CarController2D::Wheel* record() const;
    /// Sets the front / back wheel contact flag of the car the wheel hangs under.
    void setContactFlag(bool touching) const;
    CarController2D* controllerOn(const eng::GameObject* car) const;

    /// The controller last found on a car object, while the hierarchy stays as it was.
    struct Looked {
        const eng::GameObject* car = nullptr;
        CarController2D* controller = nullptr;
        std::uint64_t version = 0;
    };
    mutable Looked looked_;
};

} // namespace game
