#pragma once

#include <cstdint>

namespace hgexFonts
{

// Placement modes: horizontally 1 left, 2 right, 3 centre; vertically 1 top, 2 bottom, 3 middle.
struct TextAlignment
{
    int32_t textHorizontal = 1; // the text block in the drawing rectangle
    int32_t textVertical = 1;
    int32_t lineHorizontal = 1; // each line in the text block
    int32_t lineVertical = 2;

    /// Decodes the flag words of the documents ("LEFT" 0, "RIGHT" 2, "CENTER" 4, "TOP" 0, "BOTTOM" 32,
    /// "MIDDLE" 64): horizontal bits 6 or vertical bits 96 leave that mode as it was.
    void SetText(int32_t flags)
    {
        Decode(flags, textHorizontal, textVertical);
    }
    void SetLine(int32_t flags)
    {
        Decode(flags, lineHorizontal, lineVertical);
    }

  private:
    static void Decode(int32_t flags, int32_t& horizontal, int32_t& vertical)
    {
        const int32_t across = (flags & 6) >> 1, down = (flags >> 5) & 3;
        if (across != 3)
            horizontal = across + 1;
        if (down != 3)
            vertical = down + 1;
    }
};

// The alignment flag words.
constexpr int32_t kAlignLeft = 0;
constexpr int32_t kAlignRight = 2;
constexpr int32_t kAlignCenter = 4;
constexpr int32_t kAlignTop = 0;
constexpr int32_t kAlignBottom = 32;
constexpr int32_t kAlignMiddle = 64;

} // namespace hgexFonts
