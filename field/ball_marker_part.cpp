// "BallMarker": the marker at the screen's edge that shows where the ball is while it is out of
// the camera's view: a small ball, the arrow toward it and its height.
#include "field/ball_marker.h"
#include "field/field_parts.h"
#include "platform/core/scene.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"
#include "scene/ui_parts.h"

#include <string>

namespace game {

namespace {
constexpr eng::Vec2 kBallSize{52, 52}, kArrowSize{48, 32};
constexpr float kHeightText = 28, kHeightWidth = 120;
} // namespace

void buildBallMarker(eng::Scene& scene) {
    auto& marker = scene.create(std::string(obj::kBallMarker), &canvasRoot(scene));
    auto& view = scene.create("view", &marker);
    addUiSprite(view, "ballMarkerBall", "ball", {}, kBallSize);
    eng::GameObject& arrow =
        addUiSprite(view, "ballMarkerArrow", "ballMarkerArrow", {}, kArrowSize);
    auto& heightObject = scene.create("ballMarkerHeight", &view);
    auto& height = heightObject.addComponent<eng::Label>();
    height.fontSize = kHeightText;
    height.size = {kHeightWidth, kHeightText * 1.4f};
    height.effect = eng::TextEffect::Outline;
    height.markup = false;

    auto& script = marker.addComponent<BallMarker>();
    script.view = &view;
    script.arrow = &arrow;
    script.height = &height;
}

} // namespace game
