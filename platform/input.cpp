#include "platform/input.h"

namespace eng {
void Input::endFrame() {}
} // namespace eng
