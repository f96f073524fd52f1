/*
 * Turns collision enter and exit events into one flag, ignoring contacts whose object is null or
 * not tagged "ground".
 */
#include "vehicles/check_on_gorund.h"

#include "platform/physics/physics_types.h"

namespace game {

void CheckOnGorund::onCollisionEnter(const eng::Collision2D& c) {
    if (c.gameObject && c.gameObject->compareTag("ground")) onGround = true;
}

void CheckOnGorund::onCollisionExit(const eng::Collision2D& c) {
    if (c.gameObject && c.gameObject->compareTag("ground")) onGround = false;
}

} // namespace game
