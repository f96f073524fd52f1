// Placeholder: being written.
#include "scene/match_scene.h"

namespace game {
void buildCelebrations(eng::Scene&) {}
} // namespace game
