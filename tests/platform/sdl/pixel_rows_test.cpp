// Rows written straight onto the screen must give the picture SDL's own software blit and
// software renderer give.

#include "platform/sdl/pixel_rows.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Every alpha against many colour pairs, in a row whose length is no multiple of four.
constexpr int kW = 259, kH = 64;

// Alpha follows the column, so columns 0 to 255 hold every alpha once and columns 256 to 258
// repeat 0 to 2. Green is the complement of red. For x = 3, y = 2: alpha 3, red (74 + 33) % 256 =
// 107, green 148, blue 6.
std::uint32_t sourcePixel(int x, int y) {
    const auto a = static_cast<std::uint32_t>(x % 256);
    const auto v = static_cast<std::uint32_t>((y * 37 + x * 11) % 256);
    return a << 24 | v << 16 | (255 - v) << 8 | static_cast<std::uint32_t>((x * y) % 256);
}

// Colours move with both x and y, so one column, and with it one source alpha, meets a different
// screen colour on each row. The top byte stays 0, as RGB888 has no alpha there.
std::uint32_t screenPixel(int x, int y) {
    const auto v = static_cast<std::uint32_t>((y * 53 + x * 5) % 256);
    return v << 16 | static_cast<std::uint32_t>((x + y) % 256) << 8 | (255 - v);
}

// Owns its three surfaces and frees them when the case ends, also when an ASSERT leaves the test
// early. SDL_FreeSurface accepts null, so a failed creation needs no extra care, but a copy of
// this struct would free the surfaces twice.
struct Surfaces {
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* bySdl = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* byUs = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
    ~Surfaces() {
        SDL_FreeSurface(source);
        SDL_FreeSurface(bySdl);
        SDL_FreeSurface(byUs);
    }
    // The pitch counts bytes and may include padding after the last pixel, so the row offset is
    // added to a byte pointer before the cast to 32-bit pixels.
    static std::uint32_t* row(SDL_Surface* s, int y) {
        return reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    }
    /// Pixels whose colour SDL's blit and ours leave differently.
    int differingPixels() const {
        // Each comparison adds 0 or 1. The top byte is masked off because RGB888 leaves it unused,
        // so the two ways of drawing may differ there without any visible difference.
        int differing = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                differing += (row(bySdl, y)[x] & 0xffffff) != (row(byUs, y)[x] & 0xffffff);
        return differing;
    }
};

struct Case {
    const char* name;
    bool mirrored; // read right to left through a column table
    bool opaque;   // copied, not blended
};

TEST(PixelRows, BlendAndCopyGiveWhatSdlsSoftwareBlitGives) {
    // The opaque case has to be mirrored as well: the choice further down looks at mirrored first
    // and sends all unmirrored rows to blend().
    for (const Case& c : {Case{"blend", false, false}, Case{"blend, picked", true, false},
                          Case{"copy, picked", true, true}}) {
        SCOPED_TRACE(c.name);
        Surfaces s;
        ASSERT_TRUE(s.source && s.bySdl && s.byUs);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // SDL is given the row already mirrored, so both read the same pixels.
                const int from = c.mirrored ? kW - 1 - x : x;
                // For the copying case the alpha is forced to 255; the blending cases keep the
                // alphas 0 to 255 of sourcePixel().
                Surfaces::row(s.source, y)[x] = sourcePixel(from, y) | (c.opaque ? 0xff000000 : 0);
                Surfaces::row(s.bySdl, y)[x] = Surfaces::row(s.byUs, y)[x] = screenPixel(x, y);
            }
        // Set for both kinds of case, because SDL gives a new surface with an alpha channel the
        // blending mode by default, and the opaque case needs a plain copy.
        SDL_SetSurfaceBlendMode(s.source, c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        ASSERT_EQ(SDL_BlitSurface(s.source, nullptr, s.bySdl, nullptr), 0) << SDL_GetError();

        std::vector<int> columns(kW);
        // Entry x names the source column shown at output column x: 0 gives 258, 258 gives 0.
        for (int x = 0; x < kW; ++x) columns[static_cast<size_t>(x)] = kW - 1 - x;
        std::vector<std::uint32_t> unmirrored(kW);
        for (int y = 0; y < kH; ++y) {
            // Turns SDL's mirrored row back round. Reading it through columns mirrors it again:
            // output 0 takes unmirrored[258], which is the surface's column 0, the pixel SDL used
            // there.
            for (int x = 0; x < kW; ++x)
                unmirrored[static_cast<size_t>(x)] = Surfaces::row(s.source, y)[kW - 1 - x];
            std::uint32_t* out = Surfaces::row(s.byUs, y);
            if (!c.mirrored)
                eng::pixel_rows::blend(Surfaces::row(s.source, y), out, kW);
            else if (c.opaque)
                eng::pixel_rows::copyPicked(unmirrored.data(), columns.data(), out, kW);
            else
                eng::pixel_rows::blendPicked(unmirrored.data(), columns.data(), out, kW);
        }
        EXPECT_EQ(s.differingPixels(), 0);
    }
}

// White text's coverage copied tinted, unscaled and scaled (nearest), as SDL copies a texture of
// it, against what our rows give: every coverage against many screen colours.
TEST(PixelRows, CoverageGivesWhatSdlsTintedBlitGives) {
    struct Tint {
        Uint8 r, g, b, a;
    };
    constexpr int kScaledW = 171; // narrower: every other coverage or so
    for (bool scaled : {false, true})
        for (const Tint& t :
             {Tint{255, 255, 255, 255}, Tint{255, 255, 255, 128}, Tint{255, 200, 0, 255},
              Tint{10, 20, 30, 255}, Tint{0, 0, 0, 200}, Tint{128, 64, 255, 77}}) {
            SCOPED_TRACE(::testing::Message()
                         << "tint " << int{t.r} << " " << int{t.g} << " " << int{t.b} << " "
                         << int{t.a} << (scaled ? ", scaled" : ""));
            Surfaces s;
            ASSERT_TRUE(s.source && s.bySdl && s.byUs);
            std::vector<std::uint8_t> coverage(kW * kH);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const auto c = static_cast<std::uint8_t>(sourcePixel(x, y) >> 24);
                    coverage[static_cast<size_t>(y * kW + x)] = c;
                    // White with the coverage as its alpha, so that SDL's colour and alpha
                    // modulation alone turn it into the tint.
                    Surfaces::row(s.source, y)[x] = 0xffffffu | std::uint32_t{c} << 24;
                    Surfaces::row(s.bySdl, y)[x] = Surfaces::row(s.byUs, y)[x] = screenPixel(x, y);
                }
            SDL_SetSurfaceBlendMode(s.source, SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceColorMod(s.source, t.r, t.g, t.b);
            SDL_SetSurfaceAlphaMod(s.source, t.a);
            const int w = scaled ? kScaledW : kW;
            SDL_Rect dst{0, 0, w, kH};
            ASSERT_EQ(scaled ? SDL_BlitScaled(s.source, nullptr, s.bySdl, &dst)
                             : SDL_BlitSurface(s.source, nullptr, s.bySdl, &dst),
                      0)
                << SDL_GetError();
            // SDL's nearest pick: the source column at each step's middle, in 16.16.
            const int step = (kW << 16) / w;
            std::vector<std::uint8_t> picked(static_cast<size_t>(w));
            const std::uint32_t rgb = std::uint32_t{t.r} << 16 | std::uint32_t{t.g} << 8 | t.b;
            for (int y = 0; y < kH; ++y) {
                for (int x = 0; x < w; ++x)
                    picked[static_cast<size_t>(x)] =
                        coverage[static_cast<size_t>(y * kW + ((step / 2 + x * step) >> 16))];
                eng::pixel_rows::blendCoverage(picked.data(), Surfaces::row(s.byUs, y), w, rgb, t.a,
                                               scaled);
            }
            // The whole width is compared. In the scaled cases columns 171 to 258 still hold the
            // screen colour on both sides, so a row written past w would show up here.
            EXPECT_EQ(s.differingPixels(), 0);
        }
}

TEST(PixelRows, FillGivesWhatSdlsSoftwareRendererGives) {
    // One row for every alpha, each in a colour of its own.
    constexpr int kRows = 255;
    SDL_Surface* bySdl = SDL_CreateRGBSurfaceWithFormat(0, kW, kRows, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* byUs = SDL_CreateRGBSurfaceWithFormat(0, kW, kRows, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(bySdl && byUs);
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kW; ++x)
            Surfaces::row(bySdl, y)[x] = Surfaces::row(byUs, y)[x] = screenPixel(x, y);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(bySdl);
    ASSERT_TRUE(sdl) << SDL_GetError();
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    for (int y = 0; y < kRows; ++y) {
        const auto a = static_cast<Uint8>(y + 1);
        // The casts wrap at 256, which spreads the colours: row 2 gets red 14, green 253, blue 262
        // - 256 = 6, with alpha 3.
        const auto r = static_cast<Uint8>(y * 7), g = static_cast<Uint8>(255 - y),
                   b = static_cast<Uint8>(y * 131);
        SDL_SetRenderDrawColor(sdl, r, g, b, a);
        const SDL_Rect line{0, y, kW, 1};
        SDL_RenderFillRect(sdl, &line);
        eng::pixel_rows::fill(
            Surfaces::row(byUs, y), kW,
            static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | b, a);
    }
    // SDL may queue its drawing commands, so the fills are sure to be in bySdl's pixels only after
    // this flush. Comparing earlier could read rows not yet filled.
    SDL_RenderFlush(sdl);
    int differing = 0;
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kW; ++x)
            differing +=
                (Surfaces::row(bySdl, y)[x] & 0xffffff) != (Surfaces::row(byUs, y)[x] & 0xffffff);
    EXPECT_EQ(differing, 0);
    // The renderer draws into bySdl, so it has to go before the surface does.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(bySdl);
    SDL_FreeSurface(byUs);
}

} // namespace
