/*
 * Steers the camera's position and zoom by easing both toward a target each frame. update copies
 * the cars and the ball from MainScript, then either follows the ball, with updateZoom setting
 * handleDist before the position is worked out from it, or calls easeHome.
 */
#include "field/camera_handler.h"

#include "match/main_script.h"
#include "platform/core/time.h"
#include "platform/render/render.h"
#include "scene/contract.h"

#include <cmath>

namespace game {

void cameraHandler::awake() {
    m = findScript<MainScript>(obj::kMainObj);
    if (!m) log("cameraHandler: no MainScript on MainObj");
}

void cameraHandler::update() {
    if (!m) return;
    car_1 = m->Car_1;
    car_2 = m->Car_2;
    targetBall = m->activeTop;
    auto* camera = gameObject().getComponent<eng::Camera>();
    // The share of the remaining way covered this frame: 0.02 s moves 2% of it. The clamp keeps a
    // long frame from overshooting.
    const float t = eng::clamp01(time().deltaTime());

    isCamHandleAvtive = m->_1player || m->_2players;
    if (!isCamHandleAvtive || !targetBall) return easeHome(camera, t);
    if (camera) updateZoom(*camera, t);
    const eng::Vec2 ball = targetBall->position().xy() * kFollowShare;
    // The view drops by how far handleDist is below 17: at 13.2 it sits 3.8 lower.
    easePosition({ball.x, ball.y - std::fabs(handleDist - maxCamYMinusEdge), kDepth}, t);
}

// The wanted size is the cars' mean sideways distance from the ball, held within 13.2 and 17:
// distances of 10 and 20 give 15. If either car is absent or inactive, the last size stays.
void cameraHandler::updateZoom(eng::Camera& camera, float t) {
    if (!car_1 || !car_2 || !car_1->activeInHierarchy() || !car_2->activeInHierarchy()) return;
    float spread =
        (horizontalDistance(*car_1, *targetBall) + horizontalDistance(*car_2, *targetBall)) * 0.5f;
    handleDist = spread;
    if (spread >= maxCamFov) handleDist = spread = maxCamFov;
    if (spread <= minCamFov) handleDist = minCamFov;
    camera.orthographicSize = eng::lerp(camera.orthographicSize, handleDist, t);
}

void cameraHandler::easeHome(eng::Camera* camera, float t) {
    if (camera) camera->orthographicSize = eng::lerp(camera->orthographicSize, kHomeSize, t);
    easePosition(kHomePosition, t);
}

void cameraHandler::easePosition(eng::Vec3 target, float t) {
    eng::Vec3 from = gameObject().position();
    from.z = kDepth;
    // A camera at rest is not moved, so that an idle frame changes no transform.
    if (eng::Vec3 to = eng::lerp(from, target, t); !(to == gameObject().position()))
        gameObject().setPosition(to);
}

float cameraHandler::horizontalDistance(const eng::GameObject& car, const eng::GameObject& ball) {
    return std::fabs(ball.position().x - car.position().x);
}

} // namespace game
