#include "platform/sdl/pixel_rows.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace eng::pixel_rows {

namespace {

// SDL's software blend of a pixel with alpha a over the screen, channel by channel:
// (src * a >> 8) + (dst * (255 - a) >> 8), the clear and the opaque ones taken as they are.
std::uint32_t blendOne(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t sc = (s >> shift) & 0xff, dc = (d >> shift) & 0xff;
        out |= ((sc * a >> 8) + (dc * (255 - a) >> 8)) << shift;
    }
    return out;
}

#ifdef __SSE2__
__m128i select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

/// blendOne on four pixels at once.
__m128i blendFour(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i alpha = _mm_srli_epi32(s, 24);
    const __m128i pairs = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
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
    return select(clear, d, select(solid, s, mixed));
}

__m128i load(const std::uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

void store(std::uint32_t* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}
#endif

} // namespace

void blend(const std::uint32_t* src, std::uint32_t* dst, int n) {
    int i = 0;
#ifdef __SSE2__
    for (; i + 4 <= n; i += 4) store(dst + i, blendFour(load(src + i), load(dst + i)));
#endif
    for (; i < n; ++i) dst[i] = blendOne(src[i], dst[i]);
}

void blendPicked(const std::uint32_t* src, const int* columns, std::uint32_t* dst, int n) {
    int i = 0;
#ifdef __SSE2__
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_set_epi32(
            static_cast<int>(src[columns[i + 3]]), static_cast<int>(src[columns[i + 2]]),
            static_cast<int>(src[columns[i + 1]]), static_cast<int>(src[columns[i]]));
        store(dst + i, blendFour(s, load(dst + i)));
    }
#endif
    for (; i < n; ++i) dst[i] = blendOne(src[columns[i]], dst[i]);
}

void copyPicked(const std::uint32_t* src, const int* columns, std::uint32_t* dst, int n) {
    for (int i = 0; i < n; ++i) dst[i] = src[columns[i]];
}

} // namespace eng::pixel_rows
