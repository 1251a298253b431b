#pragma once

#include "platform/gl/GLTexture.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <vector>

namespace GL
{

struct DrawCall;

// Consecutive draws of one primitive kind gathered into one, each vertex naming the texture unit it
// samples. The draws come from a vertex buffer that is written again before the next one, so their
// vertices are copied. Draws with up to kMaxUnits textures fit; the driver issues the whole as one
// draw call when anything but the texture changes.
class GLMergedDraw
{
  public:
    static constexpr uint32_t kMaxUnits = 16;
    /// The unit of vertices drawn without a texture.
    static constexpr uint8_t kNoTexture = 255;
    /// Indices are 16-bit: a merged draw holds at most this many vertices.
    static constexpr uint32_t kMaxVertices = 65536;

    /// The units a merged draw may use, 1..kMaxUnits; takes effect when nothing is pending.
    void SetUnitCount(uint32_t units);
    uint32_t UnitCount() const
    {
        return m_unitCount;
    }

    bool Empty() const
    {
        return m_vertexCount == 0;
    }
    /// Whether `call` may join the pending draw: same primitive type, both indexed or both not, same
    /// vertex stride, and room for its vertices.
    bool Fits(const DrawCall& call) const;
    /// The unit `texture` has in the pending draw; -1 when it has none.
    int UnitOf(const GLTexture* texture) const;
    /// The lowest unit no texture of the pending draw uses; -1 when every unit is taken. Low units first
    /// keep the draw on a program that samples few units.
    int FreeUnit() const;
    /// Gives `texture` the free unit `unit` until Clear; the merged draw keeps a reference.
    void Claim(int unit, GLTexture* texture);
    /// Appends the vertices of `call` (which must fit), all sampling `unit` (kNoTexture for none).
    void Append(const DrawCall& call, uint8_t unit);
    /// Forgets the pending draw and its textures; keeps the memory.
    void Clear();

    PrimitiveType Type() const
    {
        return m_type;
    }
    bool Indexed() const
    {
        return m_indexed;
    }
    uint32_t Stride() const
    {
        return m_stride;
    }
    uint32_t VertexCount() const
    {
        return m_vertexCount;
    }
    const uint8_t* Vertices() const
    {
        return m_vertices.data();
    }
    /// One unit byte per vertex.
    const uint8_t* Units() const
    {
        return m_units.data();
    }
    const std::vector<uint16_t>& Indices() const
    {
        return m_indices;
    }
    /// One more than the highest unit a texture of the pending draw has; 0 when it has no texture.
    uint32_t UnitsUsed() const
    {
        return m_unitsUsed;
    }
    const GLTexture* TextureOf(int unit) const
    {
        return unit >= 0 && uint32_t(unit) < kMaxUnits ? m_textures[unit].get() : nullptr;
    }

  private:
    uint32_t m_unitCount = kMaxUnits;
    PrimitiveType m_type = PrimitiveType::TriangleList;
    bool m_indexed = false;
    uint32_t m_stride = 0;
    uint32_t m_vertexCount = 0;
    uint32_t m_unitsUsed = 0;
    std::vector<uint8_t> m_vertices;
    std::vector<uint8_t> m_units;
    std::vector<uint16_t> m_indices;
    boost::intrusive_ptr<GLTexture> m_textures[kMaxUnits];
};

} // namespace GL
