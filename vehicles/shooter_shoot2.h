#pragma once
// shooterShoot2: a launcher variant the arenas carry without using. It holds a launcher's
// settings and reacts to nothing.

#include "platform/core/math.h"
#include "platform/core/script.h"

namespace game {

class MainScript;

class shooterShoot2 : public eng::Script {
  public:
    eng::Vec2 thisShoooterBallForceFactor;
    eng::Vec2 thisShoooterCarForceFactor;
    eng::Ref<MainScript> m; // found on "MainObj" when created
    bool canShoot = true;
    eng::Vec3 normalScale; // own local scale when created
    eng::Vec3 biggerScale{1, 1, 1};

  protected:
    void awake() override;

  private:
    eng::Color activeColor{1, 1, 1, 1};
    eng::Color deactiveColor{0.25f, 0.25f, 0.25f, 1};
};

} // namespace game
