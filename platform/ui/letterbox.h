#pragma once
// Where the 16:9 game view sits in a window of any shape: the largest centred 16:9 rectangle,
// with bars on the two other sides. Maps window pixels to canvas units (1280 x 720, origin
// at the centre, y up) and back.

#include "platform/core/math.h"
#include "platform/ui/widgets.h"

namespace eng {

struct Letterbox {
    float x = 0, y = 0, w = Canvas::kWidth, h = Canvas::kHeight;

    static Letterbox fit(int pixelWidth, int pixelHeight) {
        float pw = static_cast<float>(std::max(pixelWidth, 1));
        float ph = static_cast<float>(std::max(pixelHeight, 1));
        float scale = std::min(pw / Canvas::kWidth, ph / Canvas::kHeight);
        float w = std::round(Canvas::kWidth * scale), h = std::round(Canvas::kHeight * scale);
        return {std::floor((pw - w) / 2), std::floor((ph - h) / 2), w, h};
    }

    /// Pixels per canvas unit.
    float scale() const { return h / Canvas::kHeight; }
    /// A canvas point in pixels relative to the view's top left corner.
    Vec2 canvasToView(Vec2 c) const { return {w / 2 + c.x * scale(), h / 2 - c.y * scale()}; }
    /// A window pixel (from the window's top left) in canvas units; outside the view it lies
    /// beyond the canvas edges.
    Vec2 pixelToCanvas(Vec2 p) const {
        return {(p.x - x - w / 2) / scale(), (y + h / 2 - p.y) / scale()};
    }
};

} // namespace eng
