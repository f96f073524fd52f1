#include "vehicles/shooter_shoot2.h"

#include "match/main_script.h"

namespace game {

void shooterShoot2::awake() {
    if (eng::GameObject* mainObj = find("MainObj")) m = mainObj->getComponent<MainScript>();
    normalScale = gameObject().localScale();
}

} // namespace game
