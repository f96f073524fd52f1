// MainScript: the tournament operations. The tournament screens are not built yet, so the
// start-up check has nothing to refresh.

#include "match/main_script.h"

namespace game {

void MainScript::tournamentCheck() {}

} // namespace game
