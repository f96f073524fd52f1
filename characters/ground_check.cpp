/*
 * Turns a foot's trigger contacts with ground-tagged objects into the left or right ground flag of
 * the PlayerController above it.
 */
#include "characters/ground_check.h"

#include "characters/fighter_names.h"
#include "characters/player_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace game {

// Repeated while contact lasts, so leaving one ground collider while still on another is soon
// corrected.
void GroundCheck::onTriggerStay(eng::Collider2D& other) {
    report(other, true);
}

void GroundCheck::onTriggerExit(eng::Collider2D& other) {
    report(other, false);
}

void GroundCheck::report(const eng::Collider2D& other, bool onGround) {
    if (!other.gameObject().compareTag(fighter::kGroundTag)) return;
    auto* kicker = gameObject().getComponentInParent<PlayerController>();
    if (!kicker) return;
    (isLeft ? kicker->leftOnGround : kicker->rightOnGround) = onGround;
}

} // namespace game
