#pragma once
// Reading SVG documents as far as the sprites need: the size a document declares, and the
// document rewritten to be drawn at a pixel size (or a band of rows of it).

#include "platform/core/math.h"

#include <SDL_rect.h>

#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// The size an SVG document declares, in SVG pixels: its width and height attributes, else
/// its viewBox. Nothing when the text has no <svg> element with a usable size.
std::optional<Vec2> svgSize(std::string_view svg);

/// The SVG document rewritten to be drawn at width x height pixels, stretched on each axis;
/// only the part of that drawing given (in its pixels) when there is one, with the simple
/// shapes that lie wholly outside the part left out. nominal is the document's own size,
/// used when it has no viewBox.
std::string svgAtSize(std::string_view svg, Vec2 nominal, int width, int height,
                      const SDL_Rect* part = nullptr);

} // namespace eng
