#pragma once
// cameraHandler on "Main Camera": in a match with a person playing, the camera follows the ball
// a fifth of its way and zooms between a close view, when both cars are near the ball, and a
// wide one, dropping as it closes in so that the ground stays in view. In the menu and in
// computer-only play it drifts back to the fixed wide view. Every change eases by the frame's
// game time, so it slows down with the goal slow motion.

#include "platform/core/math.h"
#include "platform/core/script.h"

namespace eng {
class Camera;
}

namespace game {

class MainScript;

class cameraHandler : public eng::Script {
  public:
    static constexpr eng::Vec3 kHomePosition{0, -1.87f, -20};
    static constexpr float kHomeSize = 17;
    static constexpr float kDepth = -20;
    static constexpr float kFollowShare = 1.0f / 5; // of the ball's position

    eng::Ref<MainScript> m;                             // found on "MainObj" when it wakes
    eng::Ref<eng::GameObject> targetBall, car_1, car_2; // copied from the controller
    // Orthographic sizes: the widest and the closest view, and the size at which the view
    // does not drop.
    float maxCamFov = 17;
    float minCamFov = 13.2f;
    float maxCamYMinusEdge = 17;
    float handleDist = 0;           // the wanted orthographic size, kept between frames
    bool isCamHandleAvtive = false; // following a match

  protected:
    void awake() override;
    void update() override;

  private:
    /// The size wanted from how far the cars are from the ball, when both are on the pitch.
    void updateZoom(eng::Camera& camera, float t);
    void easeHome(eng::Camera* camera, float t);
    void easePosition(eng::Vec3 target, float t);
    static float horizontalDistance(const eng::GameObject& car, const eng::GameObject& ball);
};

} // namespace game
