#pragma once
// Rows of ARGB8888 pixels copied or blended, and rows of one colour blended, straight onto
// the software renderer's 32-bit screen. The blend gives exactly what SDL's software blitter gives
// for an untinted texture (so a frame drawn either way is the same picture), but four pixels at a
// time, and a scaled row is read through its column table without going through a copy of its own
// first.

#include <cstdint>

namespace eng::pixel_rows {

/// Blends n source pixels over n screen pixels by the source's alpha.
void blend(const std::uint32_t* src, std::uint32_t* dst, int n);
/// Screen pixel i gets source pixel columns[i], blended over it by its alpha.
void blendPicked(const std::uint32_t* src, const int* columns, std::uint32_t* dst, int n);
/// Screen pixel i gets source pixel columns[i] as it is.
void copyPicked(const std::uint32_t* src, const int* columns, std::uint32_t* dst, int n);
/// Blends one colour (0xRRGGBB) with alpha a over n screen pixels, as SDL's software renderer
/// blends a filled rectangle: (dst * (255 - a) / 255) + (colour * a / 255).
void fill(std::uint32_t* dst, int n, std::uint32_t rgb, unsigned a);
/// Text coverage (a byte a pixel) in a colour (0xRRGGBB) and alpha blended over n screen pixels,
/// exactly as SDL's software blitter blends white text of that coverage tinted by colour and
/// alpha modulation. Untinted white goes through SDL's plain alpha blend (as blend does), unless
/// the copy is scaled: SDL scales through its general blitter, the tinted one's arithmetic.
void blendCoverage(const std::uint8_t* coverage, std::uint32_t* dst, int n, std::uint32_t rgb,
                   unsigned a, bool scaled = false);

} // namespace eng::pixel_rows
