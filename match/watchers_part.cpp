// The match's watchers over the rules besides the ball's own goal script: the goal-missed
// areas in front of the two goal mouths, and the ball watchdog, which restarts play should the
// ball ever leave the pitch or lie out of every car's reach.
#include "match/ball_watchdog.h"
#include "match/match_parts.h"
#include "match/not_goal_detect.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "scene/contract.h"

#include <string>

namespace game {

namespace {

// The goal-missed area in front of each goal mouth, in world units where the mouth stands
// during a match (Blue side; Red mirrors x). It reaches a little into the goal, so that a ball
// going in is scored before it leaves the area.
struct NearGoalArea {
    float front = 23.5f, back = 28.6f; // distance from the centre line
    float bottom = -4.8f, top = 3.5f;  // from the ground up, over the bar
};
constexpr NearGoalArea kNearGoal;

void addNearGoalArea(eng::Scene& scene, bool red) {
    eng::GameObject* mouth = scene.findRoot(red ? obj::kRedPota : obj::kBluePota);
    eng::GameObject* spawn = scene.find(red ? obj::kRedKaleSpawnPoint : obj::kBlueKaleSpawnPoint);
    if (!mouth || !spawn)
        return scene.engine().log().line("no goal mouth for the goal-missed area");
    const float s = red ? 1.0f : -1.0f;
    const eng::Vec2 centre{s * (kNearGoal.front + kNearGoal.back) / 2,
                           (kNearGoal.bottom + kNearGoal.top) / 2};
    auto& area = scene.create(red ? "notGoalDetectRight" : "notGoalDetectLeft", mouth);
    area.setLocalPosition({centre - spawn->position().xy(), 0});
    auto& box = area.addComponent<eng::BoxCollider2D>();
    box.setSize({kNearGoal.back - kNearGoal.front, kNearGoal.top - kNearGoal.bottom});
    box.setTrigger(true);
    area.addComponent<notGoalDetect>();
}

} // namespace

void buildGoalMissedAreas(eng::Scene& scene) {
    addNearGoalArea(scene, false);
    addNearGoalArea(scene, true);
}

void buildBallWatchdog(eng::Scene& scene) {
    scene.create(std::string(obj::kBallWatchdog)).addComponent<BallWatchdog>();
}

} // namespace game
