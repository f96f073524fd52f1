/*
 * Finds the main script and records its own scale, then does nothing more.
 */
#include "vehicles/shooter_shoot2.h"

#include "match/main_script.h"
#include "scene/contract.h"

namespace game {

void shooterShoot2::awake() {
    m = findScript<MainScript>(obj::kMainObj);
    normalScale = gameObject().localScale();
}

} // namespace game
