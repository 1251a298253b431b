#pragma once

#include "Recipe.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ContentGen
{

// An RGBA picture drawn by the image steps of a recipe: transparent black at first, every step blended over what
// is there (source over, straight alpha), shape edges smoothed by 4 x 4 samples a pixel. Pure arithmetic on
// floats in a fixed order, so the same steps give the same bytes.
class Picture
{
  public:
    Picture(int width, int height);

    /// Runs one step of the "image" kind (checked by the recipe reader).
    void Apply(const Step& step);
    /// The pixels as bytes, rows from the top.
    std::vector<uint8_t> ToBytes() const;

    int Width() const
    {
        return m_width;
    }
    int Height() const
    {
        return m_height;
    }

  private:
    /// Blends `colour` with its alpha scaled by `coverage` over pixel (x, y).
    void Blend(int x, int y, const Colour& colour, float coverage);
    /// For every pixel of the box (clipped to the picture): the share of its samples where `inside` holds, and
    /// the colour at its centre.
    template <class Inside, class ColourAt>
    void Shape(float x0, float y0, float x1, float y1, Inside inside, ColourAt colourAt);
    void Noise(uint32_t seed, float amount);

    int m_width;
    int m_height;
    std::vector<Colour> m_pixels;
};

/// Draws every step of `output` and writes the PNG to `path`; false when it cannot be written.
bool WritePicture(const Output& output, const std::string& path);

} // namespace ContentGen
