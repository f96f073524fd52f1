// "BallWatchdog": the safety net under the rules, which restarts play should the ball ever
// leave the pitch or lie out of every car's reach.
#include "match/ball_watchdog.h"
#include "match/match_parts.h"
#include "platform/core/scene.h"
#include "scene/contract.h"

#include <string>

namespace game {

void buildBallWatchdog(eng::Scene& scene) {
    scene.create(std::string(obj::kBallWatchdog)).addComponent<BallWatchdog>();
}

} // namespace game
