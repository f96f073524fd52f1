/*
 * Decides in each drawn frame whether the marker for an unseen ball shows, and where. lateUpdate
 * asks ballOutOfView, which also hands back the ball's centre in canvas units; place then pins the
 * marker near the screen's edge, turns the arrow and refreshes the height, and show switches the
 * picture. ballRadius and ballOutOfView use m->activeTop unchecked, so they may run only after
 * lateUpdate has tested it.
 */
#include "field/ball_marker.h"

#include "match/main_script.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/render.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace {
constexpr float kDegrees = 180.0f / 3.14159265f;
} // namespace

void BallMarker::awake() {
    m = findScript<MainScript>(obj::kMainObj);
    if (!m) log("BallMarker: no MainScript on MainObj");
    show(false);
}

void BallMarker::lateUpdate() {
    if (!engine().drawn()) return; // only ever seen
    const bool playing =
        m && (m->_1player || m->_2players || m->_penaltymode || m->_cpuvscpumode) && m->activeTop;
    eng::Vec2 ball;
    if (!playing || !ballOutOfView(ball)) return show(false);
    // The height is that of the ball's lowest point: a centre at y 5 with radius 1.25 gives 5 -
    // 1.25 + 4.8 = 8.55, shown as "9 m".
    place(ball, m->activeTop->position().y - ballRadius() - kGroundTop);
    show(true);
}

// The collider's radius is scaled by the object's size, without the sign that a mirrored object
// would bring in. With no circle the result is 0, and the ball counts as a point.
float BallMarker::ballRadius() const {
    const auto* circle = m->activeTop->getComponent<eng::CircleCollider2D>();
    return circle ? circle->radius() * std::fabs(m->activeTop->lossyScale().x) : 0.0f;
}

bool BallMarker::ballOutOfView(eng::Vec2& ballOnCanvas) const {
    eng::GameObject* cameraObject = find(obj::kMainCamera);
    const auto* camera = cameraObject ? cameraObject->getComponent<eng::Camera>() : nullptr;
    if (!camera) return false;
    const float radius = ballRadius();
    const eng::Vec2 centre = m->activeTop->position().xy();
    const eng::Vec2 eye = cameraObject->position().xy();
    const eng::Vec2 half = camera->halfExtents();
    // Out of view: the whole ball past one of the view's edges.
    const bool out = centre.x + radius < eye.x - half.x || centre.x - radius > eye.x + half.x ||
                     centre.y + radius < eye.y - half.y || centre.y - radius > eye.y + half.y;
    const eng::Vec2 seen = camera->worldToViewport(centre);
    // The viewport's middle, 0.5, becomes canvas 0, so values beyond half the canvas lie off the
    // screen.
    ballOnCanvas = {(seen.x - 0.5f) * eng::Canvas::kWidth, (seen.y - 0.5f) * eng::Canvas::kHeight};
    return out;
}

void BallMarker::place(eng::Vec2 ballOnCanvas, float metres) {
    const eng::Vec2 edge{eng::Canvas::kWidth / 2 - kMargin, eng::Canvas::kHeight / 2 - kMargin};
    const eng::Vec2 at{std::clamp(ballOnCanvas.x, -edge.x, edge.x),
                       std::clamp(ballOnCanvas.y, -edge.y, edge.y)};
    // The marker stops kMargin short of the edge while the ball lies beyond it, so this vector
    // points outward. A ball straight above the marker gives (0, positive), which is 90 degrees.
    const eng::Vec2 toBall = ballOnCanvas - at;
    direction_ = std::atan2(toBall.y, toBall.x) * kDegrees;
    const eng::Vec2 way{std::cos(direction_ / kDegrees), std::sin(direction_ / kDegrees)};
    gameObject().setLocalPosition({at, 0});
    if (arrow) {
        arrow->setLocalPosition({way * kArrowOffset, 0});
        arrow->setLocalRotation(direction_ - 90); // the arrow's picture points up
    }
    if (height) {
        height->gameObject().setLocalPosition({way * -kHeightOffset, 0});
        // The text changes only when the whole metres do, so a flying ball makes no new text
        // every frame.
        const int whole = std::max(0, static_cast<int>(std::lround(metres)));
        // metres_ starts at -1, which no clamped height can equal, so the first placing writes the
        // text even at 0 m.
        if (whole != metres_) {
            metres_ = whole;
            height->text = std::to_string(whole) + " m";
        }
    }
}

void BallMarker::show(bool on) {
    shown_ = on;
    if (view && view->activeSelf() != on) view->setActive(on);
}

} // namespace game
