#pragma once
// shooterShoot: a tyre bumper of the arena, "shooterLeft" or "shooterRight". Struck by the
// ball in play or by a car, it throws it toward the middle of the pitch, rings, darkens its
// tyre, swells for a moment and gives a struck car both its jumps back. It is dead for 0.2 s
// after each shot.

#include "platform/core/math.h"
#include "platform/core/script.h"

namespace eng {
class Rigidbody2D;
}

namespace game {

class MainScript;

class shooterShoot : public eng::Script {
  public:
    // Forces for one physics step: x is the size toward the middle, y as it is.
    eng::Vec2 thisShoooterBallForceFactor;
    eng::Vec2 thisShoooterCarForceFactor;
    eng::Ref<MainScript> m; // found on "MainObj" when created
    bool canShoot = true;
    eng::Vec3 normalScale; // own local scale when created
    eng::Vec3 startPos;    // own position when created
    eng::Vec3 biggerScale{1, 1, 1};

    /// Ready again at once, back at its rest place and size, tyre untinted.
    void resetShooter();
    void jumpScaleEffect();

  protected:
    void awake() override;
    void start() override;
    void onCollisionEnter(const eng::Collision2D& c) override;

  private:
    /// Timed routine: swell and shrink, then ready again.
    eng::Routine jumpScaleEffectNum();

    bool isLeft() const;
    /// The tyre child of this side's launcher; null for any other name.
    eng::GameObject* tyre() const;
    static void tint(eng::GameObject* part, eng::Color color);
    /// Fires at the body with the force factor turned toward the middle.
    void shoot(eng::Rigidbody2D* body, eng::Vec2 factor);

    eng::Color whiteColor{1, 1, 1, 1};
    eng::Color redColor{0.25f, 0.25f, 0.25f, 1};
};

} // namespace game
