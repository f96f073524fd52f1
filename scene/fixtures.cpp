// Placeholder: being written.
#include "scene/match_scene.h"

namespace game {
void buildFixtures(eng::Scene&) {}
} // namespace game
