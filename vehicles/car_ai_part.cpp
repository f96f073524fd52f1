// "carAIObj": the computer driver of the cars.
#include "platform/core/scene.h"
#include "vehicles/car_ai.h"
#include "vehicles/vehicle_parts.h"

namespace game {

void buildCarAI(eng::Scene& scene) {
    scene.create("carAIObj").addComponent<carAI>();
}

} // namespace game
