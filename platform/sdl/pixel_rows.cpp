/*
 * Blends, copies and fills rows of 32-bit pixels that carry alpha in the top byte. The row
 * functions at the end first hand the row to an AVX2 helper if the processor has it; the helper
 * returns how many pixels it did, and the four-pixel loop, where there is one, and the scalar loop
 * go on from there. One row can thus mix several paths, so their colour arithmetic has to agree to
 * the last bit or a seam would show. blendCoverage is scalar throughout and takes 8-bit coverage
 * instead of pixels.
 */
#include "platform/sdl/pixel_rows.h"

#ifdef __SSE2__
#include <immintrin.h>
#endif

namespace eng::pixel_rows {

namespace {

// SDL's software blend of a pixel with alpha a over the screen, channel by channel:
// (src * a >> 8) + (dst * (255 - a) >> 8), the clear and the opaque ones taken as they are.
std::uint32_t blendOne(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24;
    // The two ends need their own cases because the shift divides by 256, not 255: a 255 channel
    // at full weight would come out as 255 * 255 >> 8 = 254, so clear pixels would darken the
    // screen and opaque ones would lose a level.
    if (a == 0) return d;
    if (a == 255) return s;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // With alpha 128, 200 over 100 gives (25600 >> 8) + (12700 >> 8) = 100 + 49 = 149. The sum
        // stays below 256, so no channel spills into the next.
        const std::uint32_t sc = (s >> shift) & 0xff, dc = (d >> shift) & 0xff;
        out |= ((sc * a >> 8) + (dc * (255 - a) >> 8)) << shift;
    }
    return out;
}

/// x / 255 for any x up to 255 * 255, by a multiply and a shift.
constexpr std::uint32_t kBy255 = 0x8081;

// A filled rectangle's blend, channel by channel: the colour already multiplied by its alpha.
struct Fill {
    std::uint32_t keep; // 255 - alpha
    std::uint32_t added[3];
};

// Expects a up to 255; above that keep would wrap around. With a = 64 a channel of 200 adds 200 *
// 64 / 255 = 50, and keep is 191.
Fill fillOf(std::uint32_t rgb, unsigned a) {
    Fill f{255 - a, {}};
    for (int i = 0; i < 3; ++i) f.added[i] = ((rgb >> (8 * i)) & 0xff) * a / 255;
    return f;
}

// With keep 191 and 50 added, a channel of 100 becomes 19100 / 255 + 50 = 74 + 50 = 124. Both
// parts are rounded down, so their sum does not pass 255.
std::uint32_t fillOne(std::uint32_t d, const Fill& f) {
    std::uint32_t out = 0;
    for (int i = 0; i < 3; ++i)
        out |= (((d >> (8 * i)) & 0xff) * f.keep / 255 + f.added[i]) << (8 * i);
    return out;
}

#ifdef __SSE2__
// Works bit by bit, so each mask lane has to be all ones or all zeros, as the compare instructions
// leave it.
[[gnu::always_inline]] inline __m128i select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

/// blendOne on four pixels at once.
[[gnu::always_inline]] inline __m128i blendFour(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i alpha = _mm_srli_epi32(s, 24);
    // Puts alpha in both 16-bit halves of its pixel; the unpacking below doubles that again, so
    // each of the four channels, alpha included, meets its own pixel's alpha.
    const __m128i pairs = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
    // The products reach 255 * 255 = 65025 at most, which fits 16 unsigned bits, so the low half
    // of the multiply loses nothing. The shift has to be the logical one, as the top bit is not a
    // sign.
    auto mix = [&](__m128i sc, __m128i dc, __m128i a) {
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sc, a), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(dc, _mm_sub_epi16(full, a)), 8));
    };
    const __m128i lo = mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero),
                           _mm_unpacklo_epi32(pairs, pairs));
    const __m128i hi = mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero),
                           _mm_unpackhi_epi32(pairs, pairs));
    const __m128i mixed = _mm_packus_epi16(lo, hi);
    const __m128i solid = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
    const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
    // mixed is worked out for the clear and opaque pixels too and then replaced, which gives
    // blendOne's two early returns without a branch.
    return select(clear, d, select(solid, s, mixed));
}

[[gnu::always_inline]] inline __m128i load(const std::uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

[[gnu::always_inline]] inline void store(std::uint32_t* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// Eight pixels at once where the processor has AVX2: the same steps, lane by lane.

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i mixEight(__m256i sc, __m256i dc,
                                                                    __m256i a) {
    const __m256i full = _mm256_set1_epi16(255);
    return _mm256_add_epi16(
        _mm256_srli_epi16(_mm256_mullo_epi16(sc, a), 8),
        _mm256_srli_epi16(_mm256_mullo_epi16(dc, _mm256_sub_epi16(full, a)), 8));
}

// Unpacking and packing both work within each 128-bit half, so the pixels come back in their order
// without a permute.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i blendEight(__m256i s, __m256i d) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alpha = _mm256_srli_epi32(s, 24);
    const __m256i pairs = _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16));
    const __m256i lo = mixEight(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero),
                                _mm256_unpacklo_epi32(pairs, pairs));
    const __m256i hi = mixEight(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero),
                                _mm256_unpackhi_epi32(pairs, pairs));
    const __m256i mixed = _mm256_packus_epi16(lo, hi);
    const __m256i solid = _mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255));
    const __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
    return _mm256_blendv_epi8(_mm256_blendv_epi8(mixed, s, solid), d, clear);
}

// Built for AVX2 whatever the rest of the file is built for, so it may run only after hasAvx2()
// said yes. Returns n rounded down to a multiple of 8: for 21 pixels it does 16 and leaves 5.
[[gnu::target("avx2")]] int blendAvx2(const std::uint32_t* src, std::uint32_t* dst, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        auto* out = reinterpret_cast<__m256i*>(dst + i);
        _mm256_storeu_si256(
            out, blendEight(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)),
                            _mm256_loadu_si256(out)));
    }
    return i;
}

// Eight loads of our own: the processor's gather is slower here.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i pickEight(const std::uint32_t* src,
                                                                     const int* c) {
    return _mm256_setr_epi32(static_cast<int>(src[c[0]]), static_cast<int>(src[c[1]]),
                             static_cast<int>(src[c[2]]), static_cast<int>(src[c[3]]),
                             static_cast<int>(src[c[4]]), static_cast<int>(src[c[5]]),
                             static_cast<int>(src[c[6]]), static_cast<int>(src[c[7]]));
}

[[gnu::target("avx2")]] int copyPickedAvx2(const std::uint32_t* src, const int* columns,
                                           std::uint32_t* dst, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), pickEight(src, columns + i));
    return i;
}

[[gnu::target("avx2")]] int blendPickedAvx2(const std::uint32_t* src, const int* columns,
                                            std::uint32_t* dst, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        auto* out = reinterpret_cast<__m256i*>(dst + i);
        _mm256_storeu_si256(out, blendEight(pickEight(src, columns + i), _mm256_loadu_si256(out)));
    }
    return i;
}

/// Channels widened to 16 bits: d * keep / 255 + added.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i fillEight(__m256i d, __m256i keep,
                                                                     __m256i by255, __m256i added) {
    // At most 255 * 255, so it fits 16 bits unsigned.
    const __m256i kept = _mm256_mullo_epi16(d, keep);
    // The high half of the product drops 16 bits and the shift 7 more: 12700 * 0x8081 >> 23 = 49,
    // the same as 12700 / 255 rounded down.
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mulhi_epu16(kept, by255), 7), added);
}

[[gnu::target("avx2")]] int fillAvx2(std::uint32_t* dst, int n, const Fill& f) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i keep = _mm256_set1_epi16(static_cast<short>(f.keep));
    const __m256i by255 = _mm256_set1_epi16(static_cast<short>(kBy255));
    // In channel order, once for each of the four pixels a widened register holds; nothing is
    // added in the fourth channel.
    const __m256i added =
        _mm256_setr_epi16(static_cast<short>(f.added[0]), static_cast<short>(f.added[1]),
                          static_cast<short>(f.added[2]), 0, static_cast<short>(f.added[0]),
                          static_cast<short>(f.added[1]), static_cast<short>(f.added[2]), 0,
                          static_cast<short>(f.added[0]), static_cast<short>(f.added[1]),
                          static_cast<short>(f.added[2]), 0, static_cast<short>(f.added[0]),
                          static_cast<short>(f.added[1]), static_cast<short>(f.added[2]), 0);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        auto* out = reinterpret_cast<__m256i*>(dst + i);
        const __m256i d = _mm256_loadu_si256(out);
        _mm256_storeu_si256(
            out, _mm256_packus_epi16(fillEight(_mm256_unpacklo_epi8(d, zero), keep, by255, added),
                                     fillEight(_mm256_unpackhi_epi8(d, zero), keep, by255, added)));
    }
    return i;
}

// The processor is asked once, on the first call, and the answer kept.
bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

} // namespace

// For 21 pixels with AVX2 the helper does 16, the loop of four takes 4 more and the last one goes
// through blendOne. Nothing is touched when n is 0.
void blend(const std::uint32_t* src, std::uint32_t* dst, int n) {
    int i = 0;
#ifdef __SSE2__
    if (hasAvx2()) i = blendAvx2(src, dst, n);
    for (; i + 4 <= n; i += 4) store(dst + i, blendFour(load(src + i), load(dst + i)));
#endif
    for (; i < n; ++i) dst[i] = blendOne(src[i], dst[i]);
}

// Pixel i of the row comes from src[columns[i]], so each of the n entries must be a valid index
// into src. They may repeat or skip: 0 0 1 1 draws two pixels at double width.
void blendPicked(const std::uint32_t* src, const int* columns, std::uint32_t* dst, int n) {
    int i = 0;
#ifdef __SSE2__
    if (hasAvx2()) i = blendPickedAvx2(src, columns, dst, n);
    for (; i + 4 <= n; i += 4) {
        // This intrinsic takes the highest lane first, hence the falling indices; pickEight uses
        // the form that starts from the lowest.
        const __m128i s = _mm_set_epi32(
            static_cast<int>(src[columns[i + 3]]), static_cast<int>(src[columns[i + 2]]),
            static_cast<int>(src[columns[i + 1]]), static_cast<int>(src[columns[i]]));
        store(dst + i, blendFour(s, load(dst + i)));
    }
#endif
    for (; i < n; ++i) dst[i] = blendOne(src[columns[i]], dst[i]);
}

// Replaces the screen's pixels, alpha byte and all, with no blending.
void copyPicked(const std::uint32_t* src, const int* columns, std::uint32_t* dst, int n) {
    int i = 0;
#ifdef __SSE2__
    if (hasAvx2()) i = copyPickedAvx2(src, columns, dst, n);
#endif
    for (; i < n; ++i) dst[i] = src[columns[i]];
}

// The colour is multiplied by its alpha once for the whole row, and each pixel then needs only its
// own share kept and that added.
void fill(std::uint32_t* dst, int n, std::uint32_t rgb, unsigned a) {
    const Fill f = fillOf(rgb, a);
    int i = 0;
#ifdef __SSE2__
    if (hasAvx2()) i = fillAvx2(dst, n, f);
#endif
    for (; i < n; ++i) dst[i] = fillOne(dst[i], f);
}

void blendCoverage(const std::uint8_t* coverage, std::uint32_t* dst, int n, std::uint32_t rgb,
                   unsigned a, bool scaled) {
    // The two paths can differ by a level, so the choice shows: white at coverage 128 over 100
    // gives 127 + 49 = 176 here, but 128 + 49 = 177 below.
    if (rgb == 0xffffff && a == 255 && !scaled) {
        for (int i = 0; i < n; ++i)
            if (coverage[i])
                dst[i] = blendOne(0xffffffu | std::uint32_t{coverage[i]} << 24, dst[i]);
        return;
    }
    // Modulated: the texel's colour times the tint, its alpha times the tint's, the colour
    // multiplied by that alpha, then over the screen; each step divided by 255 as SDL does.
    const std::uint32_t tint[4] = {rgb & 0xff, (rgb >> 8) & 0xff, (rgb >> 16) & 0xff, 255};
    for (int i = 0; i < n; ++i) {
        if (!coverage[i]) continue;
        // Can come out as 0 for faint coverage under a low alpha (1 * 100 / 255); the sum below
        // then leaves the pixel as it was.
        const std::uint32_t sa = coverage[i] * a / 255, d = dst[i];
        std::uint32_t out = 0;
        for (int c = 0; c < 4; ++c) {
            const std::uint32_t s = c == 3 ? sa : sa < 255 ? tint[c] * sa / 255 : tint[c];
            out |= (s + (255 - sa) * ((d >> (8 * c)) & 0xff) / 255) << (8 * c);
        }
        dst[i] = out;
    }
}

} // namespace eng::pixel_rows
