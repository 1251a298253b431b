/*
 * Builds a vertex grid over a sprite's quad, keeps the vertices stored already placed by the
 * mesh's transform, and draws the grid cell by cell through RenderCore. A transform change first
 * undoes the old placement with Unplace and then applies the new one with Place, so the two must
 * stay exact inverses. Otherwise the vertices drift a little with each change. SameTransform skips
 * changes smaller than kSame in every component.
 */
#include "effects/GridMesh.h"

#include "render/RenderCore.h"
#include "render/hgeSprite.h"

#include <algorithm>
#include <cmath>

namespace
{

// The tolerance for treating two floats as equal, used both to ignore tiny transform changes and
// to skip rotating for angles near zero.
constexpr float kSame = 1.1920929e-7f; // 2^-23

bool Near(float a, float b)
{
    return std::fabs(a - b) <= kSame;
}

bool SameTransform(const EX::Transform& a, const EX::Transform& b)
{
    return Near(a.GetX(), b.GetX()) && Near(a.GetY(), b.GetY()) && Near(a.GetScaleX(), b.GetScaleX()) &&
           Near(a.GetScaleY(), b.GetScaleY()) && Near(a.GetAngle(), b.GetAngle());
}

} // namespace

GridMesh::GridMesh(int rows, int columns) : m_rows(std::max(rows, 1)), m_columns(std::max(columns, 1))
{
}

void GridMesh::SetSprite(const hgeSprite* sprite)
{
    if (!sprite)
    {
        // Swapping with an empty vector frees the storage, not just the elements.
        std::vector<Graphics::Vertex>().swap(m_vertices);
        return;
    }
    // Example: 2 rows and 3 columns give 3 x 4 = 12 vertices.
    m_vertices.resize(size_t(m_rows + 1) * size_t(m_columns + 1));
    const Graphics::Quad& quad = sprite->GetQuad();
    m_texture = quad.texture;
    m_blendMode = quad.blend;
    m_width = sprite->GetWidth();
    m_height = sprite->GetHeight();
    const Graphics::Vertex& first = quad.v[0];
    const Graphics::Vertex& opposite = quad.v[2];
    for (int i = 0; i <= m_rows; ++i)
        for (int j = 0; j <= m_columns; ++j)
        {
            Graphics::Vertex& vertex = At(i, j);
            // Example: width 64 over 4 columns gives x = -32, -16, 0, 16 and 32, so the grid is
            // centred on the origin.
            vertex.x = -m_width / 2 + float(j) * m_width / float(m_columns);
            vertex.y = -m_height / 2 + float(i) * m_height / float(m_rows);
            vertex.z = first.z;
            vertex.color = first.color;
            // Texture coordinates are interpolated between corner 0 and corner 2 of the sprite's
            // quad, so the grid covers the same part of the texture.
            vertex.u = first.u + float(j) * (opposite.u - first.u) / float(m_columns);
            vertex.v = first.v + float(i) * (opposite.v - first.v) / float(m_rows);
        }
    // The fresh vertices are local, so they are placed by the current transform to keep every
    // stored vertex in placed coordinates.
    Place(m_transform);
}

void GridMesh::SetTransform(const EX::Transform& transform)
{
    if (SameTransform(transform, m_transform))
        return;
    // The old transform is undone before the new one is stored, because Unplace needs the values
    // the vertices were placed with.
    Unplace(m_transform);
    m_transform = transform;
    Place(m_transform);
}

void GridMesh::Render() const
{
    if (m_vertices.empty())
        return;
    // One quad is reused for every cell; only its four vertices change from cell to cell.
    Graphics::Quad quad{};
    quad.texture = m_texture;
    quad.blend = m_blendMode;
    for (int i = 0; i < m_rows; ++i)
        for (int j = 0; j < m_columns; ++j)
        {
            quad.v[0] = At(i, j);
            quad.v[1] = At(i, j + 1);
            quad.v[2] = At(i + 1, j + 1);
            quad.v[3] = At(i + 1, j);
            RenderCore::DrawQuad(quad);
        }
}

void GridMesh::Place(const EX::Transform& transform)
{
    // The direction's components serve as cosine and sine. Rotation is skipped when the angle is
    // within kSame of zero, and Unplace tests the same way, so the two stay matched.
    const float c = transform.GetDirection().x, s = transform.GetDirection().y;
    const bool turned = !Near(transform.GetAngle(), 0.0f);
    for (Graphics::Vertex& vertex : m_vertices)
    {
        if (turned)
        {
            const float x = vertex.x, y = vertex.y;
            vertex.x = c * x - s * y;
            vertex.y = s * x + c * y;
        }
        vertex.x += transform.GetX();
        vertex.y += transform.GetY();
    }
}

void GridMesh::Unplace(const EX::Transform& transform)
{
    const float c = transform.GetDirection().x, s = transform.GetDirection().y;
    const bool turned = !Near(transform.GetAngle(), 0.0f);
    for (Graphics::Vertex& vertex : m_vertices)
    {
        // The steps are the reverse of Place's: the position is taken off first, then the vertex
        // is rotated back by the transposed rotation.
        vertex.x -= transform.GetX();
        vertex.y -= transform.GetY();
        if (turned)
        {
            const float x = vertex.x, y = vertex.y;
            vertex.x = c * x + s * y;
            vertex.y = -s * x + c * y;
        }
    }
}
