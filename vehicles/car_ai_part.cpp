// "carAIObj": the computer driver of the cars; "CarWatchdog", which puts a car stuck out of
// play back on its wheels.
#include "platform/core/scene.h"
#include "vehicles/car_ai.h"
#include "vehicles/car_watchdog.h"
#include "vehicles/vehicle_parts.h"

namespace game {

void buildCarAI(eng::Scene& scene) {
    scene.create("carAIObj").addComponent<carAI>();
}

void buildCarWatchdog(eng::Scene& scene) {
    scene.create("CarWatchdog").addComponent<CarWatchdog>();
}

} // namespace game
