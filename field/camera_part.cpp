// "Main Camera": the world view, which follows the ball in a match (cameraHandler) and shakes
// on goals and on hits on the goal frame (FPSDisplay).
#include "field/camera_handler.h"
#include "field/field_parts.h"
#include "field/fps_display.h"
#include "platform/core/scene.h"
#include "platform/render/render.h"
#include "scene/contract.h"

#include <string>

namespace game {

namespace {
constexpr eng::Color kSkyDay{0.5882353f, 0.92941177f, 1, 0.019607844f};
}

void buildCamera(eng::Scene& scene) {
    auto& cam = scene.create(std::string(obj::kMainCamera));
    cam.setPosition(cameraHandler::kHomePosition);
    cam.addComponent<eng::Camera>(cameraHandler::kHomeSize, kSkyDay);
    cam.addComponent<cameraHandler>();
    cam.addComponent<FPSDisplay>();
}

} // namespace game
