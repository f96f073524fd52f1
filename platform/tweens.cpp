/*
 * Gives advance and clear empty bodies, so calling them changes nothing.
 */
#include "platform/tweens.h"

namespace eng {
void Tweens::advance() {}
void Tweens::clear() {}
} // namespace eng
