// Placeholder: being written.
#include "scene/match_scene.h"

namespace game {
void buildMatchPanels(eng::Scene&) {}
} // namespace game
