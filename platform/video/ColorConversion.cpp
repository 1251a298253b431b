#include "platform/video/ColorConversion.h"

#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace VideoKit
{
namespace
{

// Fixed point, 8 fractional bits: c = 298 (Y - 16), d = Cb - 128, e = Cr - 128;
// red = c + 409 e, green = c - 100 d - 208 e, blue = c + 516 d, each rounded and clamped to 0..255.
constexpr int kLuma = 298, kRedCr = 409, kGreenCb = -100, kGreenCr = -208, kBlueCb = 516;

inline uint8_t Clamp8(int value)
{
    return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

inline void PutPixel(int luma, int cb, int cr, uint8_t* pixel, int red, int blue)
{
    const int c = kLuma * (luma - 16), d = cb - 128, e = cr - 128;
    pixel[red] = Clamp8((c + kRedCr * e + 128) >> 8);
    pixel[1] = Clamp8((c + kGreenCb * d + kGreenCr * e + 128) >> 8);
    pixel[blue] = Clamp8((c + kBlueCb * d + 128) >> 8);
    pixel[3] = 255;
}

#if defined(__SSE2__)

inline __m128i Widen(__m128i bytes)
{
    return _mm_unpacklo_epi8(bytes, _mm_setzero_si128());
}

/// Eight chroma samples as 16-bit lanes, each of four samples twice when they are shared by pixel pairs.
inline __m128i LoadChroma(const uint8_t* samples, int xShift)
{
    if (xShift == 0)
        return Widen(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples)));
    int32_t four = 0;
    std::memcpy(&four, samples, sizeof(four));
    const __m128i packed = _mm_cvtsi32_si128(four);
    return Widen(_mm_unpacklo_epi8(packed, packed));
}

/// Lanes of (first, second) pairs of 16-bit factors, for multiplying interleaved samples and adding the pairs.
inline __m128i Factors(int first, int second)
{
    return _mm_set1_epi32(int32_t(uint32_t(uint16_t(first)) | uint32_t(uint16_t(second)) << 16));
}

/// Two halves of four 32-bit sums, rounded, shifted back and narrowed to eight 16-bit lanes.
inline __m128i Narrow(__m128i low, __m128i high)
{
    const __m128i round = _mm_set1_epi32(128);
    return _mm_packs_epi32(_mm_srai_epi32(_mm_add_epi32(low, round), 8), _mm_srai_epi32(_mm_add_epi32(high, round), 8));
}

/// Eight pixels: the same arithmetic as PutPixel, in 32-bit lanes, so the bytes are the same.
void PutEightPixels(const uint8_t* luma, const uint8_t* cb, const uint8_t* cr, int xShift, uint8_t* out, bool redFirst)
{
    const __m128i y = _mm_sub_epi16(Widen(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(luma))), _mm_set1_epi16(16));
    const __m128i d = _mm_sub_epi16(LoadChroma(cb, xShift), _mm_set1_epi16(128));
    const __m128i e = _mm_sub_epi16(LoadChroma(cr, xShift), _mm_set1_epi16(128));
    const __m128i ye0 = _mm_unpacklo_epi16(y, e), ye1 = _mm_unpackhi_epi16(y, e);
    const __m128i yd0 = _mm_unpacklo_epi16(y, d), yd1 = _mm_unpackhi_epi16(y, d);
    const __m128i red = Factors(kLuma, kRedCr), blue = Factors(kLuma, kBlueCb);
    const __m128i greenCb = Factors(kLuma, kGreenCb), greenCr = Factors(0, kGreenCr);
    const __m128i r = Narrow(_mm_madd_epi16(ye0, red), _mm_madd_epi16(ye1, red));
    const __m128i g = Narrow(_mm_add_epi32(_mm_madd_epi16(yd0, greenCb), _mm_madd_epi16(ye0, greenCr)),
                             _mm_add_epi32(_mm_madd_epi16(yd1, greenCb), _mm_madd_epi16(ye1, greenCr)));
    const __m128i b = Narrow(_mm_madd_epi16(yd0, blue), _mm_madd_epi16(yd1, blue));
    // Saturating to bytes clamps to 0..255. Bytes 0 and 2 of each pixel side by side, then green and alpha.
    const __m128i outer = _mm_packus_epi16(redFirst ? r : b, redFirst ? b : r);
    const __m128i inner = _mm_packus_epi16(g, _mm_set1_epi16(255));
    const __m128i first = _mm_unpacklo_epi8(outer, inner), second = _mm_unpackhi_epi8(outer, inner);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(first, second));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_unpackhi_epi16(first, second));
}

#endif

/// One row: `luma` at the picture's first sample of the row, `cb` and `cr` at the start of their plane rows.
void ConvertRow(const uint8_t* luma, const uint8_t* cb, const uint8_t* cr, const PictureLayout& layout, uint8_t* out,
                bool redFirst)
{
    const int red = redFirst ? 0 : 2, blue = 2 - red, xShift = layout.xShift;
    const int32_t left = layout.left, width = layout.width;
    int32_t x = 0;
#if defined(__SSE2__)
    // Blocks start on a pixel with a chroma sample of its own, so each shared sample covers a pair in one block.
    if (xShift != 0 && (left & 1) != 0 && width > 0)
    {
        PutPixel(luma[0], cb[left >> 1], cr[left >> 1], out, red, blue);
        x = 1;
    }
    for (; x + 8 <= width; x += 8)
        PutEightPixels(luma + x, cb + ((left + x) >> xShift), cr + ((left + x) >> xShift), xShift, out + x * 4,
                       redFirst);
#endif
    for (; x < width; ++x)
        PutPixel(luma[x], cb[(left + x) >> xShift], cr[(left + x) >> xShift], out + x * 4, red, blue);
}

} // namespace

void ConvertYCbCr(const Plane (&planes)[3], const PictureLayout& layout, uint8_t* out, int32_t stride, OutputMode mode)
{
    if (!out || !planes[0].data || !planes[1].data || !planes[2].data)
        return;
    const bool redFirst = mode == OutputMode::RGBA;
    for (int32_t y = 0; y < layout.height; ++y)
    {
        const ptrdiff_t row = layout.top + y, chromaRow = row >> layout.yShift;
        ConvertRow(planes[0].data + row * planes[0].stride + layout.left, planes[1].data + chromaRow * planes[1].stride,
                   planes[2].data + chromaRow * planes[2].stride, layout, out + ptrdiff_t(y) * stride * 4, redFirst);
    }
}

} // namespace VideoKit
