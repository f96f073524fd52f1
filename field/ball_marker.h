#pragma once
// BallMarker on "BallMarker": while a match is played and no part of the ball is in the
// camera's view (above it, when a one-player match's camera has zoomed in), a marker at the
// edge of the screen shows a small ball, an arrow pointing to where the ball is and how high
// it flies, in metres above the ground. It looks after the camera has moved, every frame.

#include "platform/core/math.h"
#include "platform/core/script.h"

namespace eng {
class Label;
}

namespace game {

class MainScript;

class BallMarker : public eng::Script {
  public:
    /// Canvas units between the marker's centre and the screen's edge.
    static constexpr float kMargin = 64;
    /// From the marker's centre: the arrow toward the ball, the height away from it.
    static constexpr float kArrowOffset = 44, kHeightOffset = 58;
    static constexpr float kGroundTop = -4.8f;

    /// Scene data: the marker's picture (shown and hidden), its arrow and its height label.
    eng::Ref<eng::GameObject> view, arrow;
    eng::Ref<eng::Label> height;

    bool shown() const { return shown_; }
    /// Where the arrow points, in degrees (0 = right, 90 = up).
    float direction() const { return direction_; }

  protected:
    void awake() override;
    void lateUpdate() override;

  private:
    /// Whether no part of the ball is in the camera's view; gives the ball's centre in canvas
    /// units.
    bool ballOutOfView(eng::Vec2& ballOnCanvas) const;
    float ballRadius() const;
    void place(eng::Vec2 ballOnCanvas, float metres);
    void show(bool on);

    eng::Ref<MainScript> m;
    bool shown_ = false;
    float direction_ = 90;
    int metres_ = -1;
};

} // namespace game
