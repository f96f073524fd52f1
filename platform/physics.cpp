/*
 * Defines physics calls that do nothing, whatever they are passed.
 */
#include "platform/physics.h"

namespace eng {
void Physics::step(float) {}
void Physics::clear() {}
void Physics::onLayerChanged(GameObject&) {}
} // namespace eng
