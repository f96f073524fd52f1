/*
 * Passes a leg's collisions with objects tagged as lower ground to the PlayerScript above it, and
 * does nothing when either is missing.
 */
#include "characters/leg_graund_check.h"

#include "characters/fighter_names.h"
#include "characters/player_script.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"

namespace game {

void LegGraundCheck::report(const eng::Collision2D& c, bool onGround) {
    if (!c.gameObject || !c.gameObject->compareTag(fighter::kLowerGroundTag)) return;
    auto* puncher = gameObject().getComponentInParent<PlayerScript>();
    if (!puncher) return;
    // True stands for the left leg, false for the right.
    if (LeftOrLeg)
        puncher->setLeftOnGraund(onGround);
    else
        puncher->setRightOnGraound(onGround);
}

} // namespace game
