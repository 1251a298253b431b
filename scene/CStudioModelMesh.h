#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/// One vertex of a studio model mesh.
struct StudioModelVertex
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float nx = 0.0f, ny = 0.0f, nz = 0.0f;
    uint32_t color = 0xFFFFFFFFu; // packed, opaque white
    float u = 0.0f, v = 0.0f;
};

// One mesh of a studio model: vertices, 16-bit triangle indices (three per triangle, counted from 0) and the
// handle of its texture (-1 for none). Owned by its model.
class CStudioModelMesh
{
  public:
    CStudioModelMesh() = default;
    virtual ~CStudioModelMesh();
    CStudioModelMesh(const CStudioModelMesh&) = delete;
    CStudioModelMesh& operator=(const CStudioModelMesh&) = delete;

    std::vector<StudioModelVertex>& AccessVertices()
    {
        return m_vertices;
    }
    const std::vector<StudioModelVertex>& GetVertices() const
    {
        return m_vertices;
    }
    std::vector<uint16_t>& AccessIndices()
    {
        return m_indices;
    }
    const std::vector<uint16_t>& GetIndices() const
    {
        return m_indices;
    }
    size_t GetVertexCount() const
    {
        return m_vertices.size();
    }
    size_t GetIndexCount() const
    {
        return m_indices.size();
    }
    int32_t GetTexture() const
    {
        return m_texture;
    }
    void SetTexture(int32_t texture)
    {
        m_texture = texture;
    }

  private:
    std::vector<StudioModelVertex> m_vertices;
    std::vector<uint16_t> m_indices;
    int32_t m_texture = -1;
};
