/*
 * Keeps only the latest collision's result, so a bump into anything else clears hitTagged.
 */
#include "characters/head_collider.h"

#include "platform/physics/physics_types.h"

namespace game {

void HeadCollider::onCollisionEnter(const eng::Collision2D& c) {
    hitTagged = c.gameObject && c.gameObject->compareTag(tag);
}

} // namespace game
