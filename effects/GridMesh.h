#pragma once

#include "core/Transform.h"
#include "devices/GraphicsPrimitives.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class hgeSprite;

// A sprite cut into rows x columns textured cells: (rows + 1) x (columns + 1) vertices spanning the sprite's size
// centred on the origin and placed by the mesh's transform (rotated about the origin, then moved; the scale is not
// used). The owner may move vertices and change their colours between frames; drawing sends one quad per cell.
// Main thread only.
class GridMesh
{
  public:
    /// Rows and columns below 1 count as 1.
    GridMesh(int rows, int columns);

    /// Rebuilds the vertices over `sprite` (texture, blend mode, size, the depth and colour of its first vertex,
    /// texture coordinates between its corners 0 and 2) and places them by the transform; null frees them.
    void SetSprite(const hgeSprite* sprite);
    /// A transform equal to the current one (within 2^-23) changes nothing; otherwise the vertices are taken back
    /// by the old transform and placed by the new one.
    void SetTransform(const EX::Transform& transform);
    /// One quad per cell, corners (i, j), (i, j + 1), (i + 1, j + 1), (i + 1, j); nothing without vertices.
    void Render() const;

    int GetRows() const
    {
        return m_rows;
    }
    int GetColumns() const
    {
        return m_columns;
    }
    /// Empty without a sprite.
    std::vector<Graphics::Vertex>& GetVertices()
    {
        return m_vertices;
    }
    const std::vector<Graphics::Vertex>& GetVertices() const
    {
        return m_vertices;
    }
    /// The vertex of row `row` (0..rows) and column `column` (0..columns); there must be vertices.
    Graphics::Vertex& At(int row, int column)
    {
        return m_vertices[Index(row, column)];
    }
    const Graphics::Vertex& At(int row, int column) const
    {
        return m_vertices[Index(row, column)];
    }
    const EX::Transform& GetTransform() const
    {
        return m_transform;
    }
    int32_t GetTexture() const
    {
        return m_texture;
    }
    int32_t GetBlendMode() const
    {
        return m_blendMode;
    }
    float GetWidth() const
    {
        return m_width;
    }
    float GetHeight() const
    {
        return m_height;
    }

  private:
    size_t Index(int row, int column) const
    {
        return size_t(row) * size_t(m_columns + 1) + size_t(column);
    }
    /// Rotates every vertex by the transform's angle, then moves it by its position.
    void Place(const EX::Transform& transform);
    /// The inverse of Place.
    void Unplace(const EX::Transform& transform);

    int m_rows;
    int m_columns;
    std::vector<Graphics::Vertex> m_vertices;
    int32_t m_texture = -1;
    int32_t m_blendMode = Graphics::BlendDefault;
    float m_width = 0.0f;
    float m_height = 0.0f;
    EX::Transform m_transform;
};
