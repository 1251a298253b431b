#pragma once

#include "platform/gl/GLTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace GL
{

// The GLSL programs a merged draw goes through. Each vertex names the texture unit it samples (or none);
// a program then does what the fixed-function stage did for one texture: the texel MODULATE or ADD the
// vertex colour (alpha multiplied in both), the vertex colour alone without a texture, and the alpha
// test with its comparison and 8-bit reference. Filtering and wrapping stay with the textures.
// A software rasterizer runs every branch of a shader for every pixel, so a program samples only as many
// units as the draw uses: there is one program for no texture and one for each power of two up to the
// units available.
// Lives in one GL context: Create after the context starts, Forget when it is lost.
class GLBatchProgram
{
  public:
    // Generic attributes; the position is the conventional vertex array.
    static constexpr uint32_t kColorAttribute = 1;
    static constexpr uint32_t kTexCoordAttribute = 2;
    static constexpr uint32_t kUnitAttribute = 3;

    GLBatchProgram();
    ~GLBatchProgram();
    GLBatchProgram(const GLBatchProgram&) = delete;
    GLBatchProgram& operator=(const GLBatchProgram&) = delete;

    /// Builds the programs for up to `units` texture units in the current context. False when the
    /// context has no GLSL or a program does not build; Status() then says why.
    bool Create(uint32_t units);
    /// Deletes the programs from the current context.
    void Release();
    /// Forgets the programs of a context that is gone.
    void Forget();
    bool Ready() const
    {
        return !m_variants.empty();
    }
    /// The texture units a draw may use; 0 without programs.
    uint32_t Units() const
    {
        return Ready() ? m_variants.back().units : 0;
    }
    /// Why the last Create failed; empty after a success.
    const std::string& Status() const
    {
        return m_status;
    }

    /// Takes effect with the next Use.
    void SetColorOp(TextureOp op);
    /// `compare` Always when the alpha test is off; `ref` on the 0..255 scale. Takes effect with the next Use.
    void SetAlphaTest(Compare compare, uint32_t ref);
    /// Installs the program for draws that sample units 0 .. `units` - 1, with the current settings.
    void Use(uint32_t units);
    void SelectUnit(uint32_t unit);
    /// Points the attributes at interleaved vertices (position, ARGB colour, u, v) and one unit byte each.
    void SetArrays(const uint8_t* vertices, uint32_t stride, const uint8_t* units);

    /// The fragment shader sampling `units` texture units (none for 0).
    static std::string FragmentSource(uint32_t units);

  private:
    struct Api;
    struct Settings
    {
        int32_t colorAdd = 0;
        uint32_t alphaPass = 7; // outcomes that pass: 1 less, 2 equal, 4 greater

        float alphaRef = 0.0f;

        bool operator==(const Settings& o) const
        {
            return colorAdd == o.colorAdd && alphaPass == o.alphaPass && alphaRef == o.alphaRef;
        }
    };
    struct Variant
    {
        uint32_t program = 0;
        uint32_t units = 0;
        int32_t colorAddLocation = -1, alphaPassLocation = -1, alphaRefLocation = -1;
        Settings applied;
    };

    bool Build(uint32_t units);
    void SetAlphaPass(int32_t location, uint32_t outcomes);

    std::unique_ptr<Api> m_api;
    std::vector<Variant> m_variants; // by growing units
    size_t m_current = SIZE_MAX;
    Settings m_settings;
    std::string m_status;
};

} // namespace GL
