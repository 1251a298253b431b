/*
 * Gathers draws into one pending merged draw. A caller checks Fits, gets a texture unit from
 * UnitOf, or from FreeUnit and then Claim, and then calls Append, which copies the vertices, tags
 * each with its unit and rebases the indices. Clear empties everything for the next draw.
 */
#include "platform/gl/GLMergedDraw.h"

#include "platform/gl/GLDriver.h"

#include <algorithm>

namespace GL
{

void GLMergedDraw::SetUnitCount(uint32_t units)
{
    // The count changes only while nothing is pending, since appended vertices already name units;
    // 0 becomes 1 and 20 becomes 16.
    if (Empty())
        m_unitCount = std::clamp(units, 1u, kMaxUnits);
}

bool GLMergedDraw::Fits(const DrawCall& call) const
{
    if (Empty())
        return call.vertexCount <= kMaxVertices;
    // Subtracting avoids overflow: with 65,000 vertices pending, a draw of up to 536 fits.
    return call.type == m_type && (call.indices != nullptr) == m_indexed && call.stride == m_stride &&
           call.vertexCount <= kMaxVertices - m_vertexCount;
}

int GLMergedDraw::UnitOf(const GLTexture* texture) const
{
    if (!texture)
        return -1;
    for (uint32_t unit = 0; unit < m_unitCount; ++unit)
        if (m_textures[unit].get() == texture)
            return int(unit);
    return -1;
}

int GLMergedDraw::FreeUnit() const
{
    for (uint32_t unit = 0; unit < m_unitCount; ++unit)
        if (!m_textures[unit])
            return int(unit);
    return -1;
}

void GLMergedDraw::Claim(int unit, GLTexture* texture)
{
    // A negative unit, such as FreeUnit's -1, is ignored.
    if (unit < 0 || uint32_t(unit) >= m_unitCount)
        return;
    m_textures[unit] = texture;
    // Claiming unit 3 with no higher unit taken makes this 4.
    m_unitsUsed = std::max(m_unitsUsed, uint32_t(unit) + 1);
}

void GLMergedDraw::Append(const DrawCall& call, uint8_t unit)
{
    if (Empty())
    {
        m_type = call.type;
        m_indexed = call.indices != nullptr;
        m_stride = call.stride;
    }
    const uint32_t base = m_vertexCount;
    m_vertices.insert(m_vertices.end(), call.vertices, call.vertices + size_t(call.vertexCount) * call.stride);
    m_units.insert(m_units.end(), call.vertexCount, unit);
    if (call.indices)
    {
        // The draw's indices count from its first vertex; here they count from the merged draw's.
        const size_t first = m_indices.size();
        m_indices.resize(first + call.indexCount);
        for (uint32_t i = 0; i < call.indexCount; ++i)
            m_indices[first + i] = uint16_t(base + call.indices[i]);
    }
    m_vertexCount += call.vertexCount;
}

void GLMergedDraw::Clear()
{
    m_vertexCount = 0;
    m_unitsUsed = 0;
    m_vertices.clear();
    m_units.clear();
    m_indices.clear();
    for (auto& texture : m_textures)
        texture = nullptr;
}

} // namespace GL
