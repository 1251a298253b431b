/*
 * Outline and fill shapes are turned into point batches and drawn through the active graphics
 * device. Setters mark a primitive dirty only when a value changes; BuildGeometry turns the
 * shape's parameters into batch points, and Update rebuilds and clears the flag. CPrimitive
 * forwards each style setter to its outline and fill batches and renders fill before outline,
 * updating each dirty batch first. CPrimitiveManager owns the primitives it holds and updates the
 * dirty ones before rendering each.
 */
#include "render/hgexPrimitives.h"

#include "devices/CGraphicsDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace hgexPrimitives
{

namespace
{

// Depth and rectangle sizes use this epsilon test; the other setters compare exactly.
bool Differs(float a, float b)
{
    return std::fabs(a - b) > CGraphicsPrimitive::kEpsilon;
}

} // namespace

void CGraphicsPrimitive::SetWireframe(bool wireframe)
{
    if (wireframe != m_wireframe)
    {
        m_wireframe = wireframe;
        m_dirty = true;
    }
}

void CGraphicsPrimitive::SetDepth(float depth)
{
    if (Differs(depth, m_depth))
    {
        m_depth = depth;
        m_dirty = true;
    }
}

void CGraphicsPrimitive::SetColor(uint32_t color)
{
    if (color != m_color)
    {
        m_color = color;
        m_dirty = true;
    }
}

void CGraphicsPrimitive::SetBlendMode(int32_t mode)
{
    if (mode != m_blendMode)
    {
        m_blendMode = mode;
        m_dirty = true;
    }
}

void CGraphicsPrimitive::SetTransform(const EX::Transform& transform)
{
    if (!(transform == m_transform))
    {
        m_transform = transform;
        m_dirty = true;
    }
}

void CGraphicsPrimitive::Update()
{
    // For shapes, BuildGeometry refills the batches and leaves them dirty, so their vertices are
    // made later, in CPrimitive::Render.
    BuildGeometry();
    m_dirty = false;
}

void CBatchPrimitive::SetPoints(const Vector2<float>* points, size_t count)
{
    // Vertices are rebuilt from these points only at the next Update.
    m_points.assign(points, points + count);
    m_dirty = true;
}

void CBatchPrimitive::AddPoint(const Vector2<float>& point)
{
    m_points.push_back(point);
    m_dirty = true;
}

void CBatchPrimitive::Clear()
{
    m_points.clear();
    // Dropping the vertices too makes a batch that is not yet updated draw nothing.
    m_vertices.clear();
    m_dirty = true;
}

void CBatchPrimitive::BuildGeometry()
{
    // Each point is rotated by the angle and then offset by the position. Example: angle 0,
    // position (10, 5) and point (1, 2) give (11, 7). Texture coordinates are left at zero.
    const float x0 = m_transform.GetPosition().x, y0 = m_transform.GetPosition().y;
    const float angle = m_transform.GetAngle();
    const float c = std::cos(angle), s = std::sin(angle);
    m_vertices.clear();
    m_vertices.reserve(m_points.size());
    for (const Vector2<float>& p : m_points)
        m_vertices.push_back({x0 + p.x * c - p.y * s, y0 + p.x * s + p.y * c, m_depth, m_color, 0.0f, 0.0f});
}

void CBatchPrimitive::Render()
{
    if (m_vertices.empty())
        return;
    CGraphicsDevice* device = CGraphicsDevice::GetActiveDevice();
    if (!device)
        return;
    int32_t room = 0;
    // No texture (-1), as lines have: a line between two shapes then joins their batch.
    Graphics::Vertex* out = device->BeginBatch(m_type, -1, m_blendMode, room);
    if (!out)
        return;
    // Only whole primitives are copied, capped by the device's room. Example: 7 vertices with
    // m_type 2 give 3 lines, and the lone last vertex is dropped.
    const int32_t count = std::min<int32_t>(room, int32_t(m_vertices.size() / size_t(m_type)));
    if (count > 0)
        std::memcpy(out, m_vertices.data(), size_t(count) * size_t(m_type) * sizeof(Graphics::Vertex));
    device->EndBatch(count);
}

void CPrimitive::SetWireframe(bool wireframe)
{
    CGraphicsPrimitive::SetWireframe(wireframe);
    m_outline.SetWireframe(wireframe);
    m_fill.SetWireframe(wireframe);
    // Wireframe hides the fill; leaving wireframe shows it again.
    m_fillVisible = !wireframe;
}

void CPrimitive::SetDepth(float depth)
{
    CGraphicsPrimitive::SetDepth(depth);
    m_outline.SetDepth(depth);
    m_fill.SetDepth(depth);
}

void CPrimitive::SetColor(uint32_t color)
{
    CGraphicsPrimitive::SetColor(color);
    m_outline.SetColor(color);
    m_fill.SetColor(color);
}

void CPrimitive::SetBlendMode(int32_t mode)
{
    CGraphicsPrimitive::SetBlendMode(mode);
    m_outline.SetBlendMode(mode);
    m_fill.SetBlendMode(mode);
}

void CPrimitive::SetTransform(const EX::Transform& transform)
{
    CGraphicsPrimitive::SetTransform(transform);
    m_outline.SetTransform(transform);
    m_fill.SetTransform(transform);
}

void CPrimitive::Render()
{
    // Fill is drawn first so the outline lies on top.
    if (m_fillVisible)
    {
        if (m_fill.IsDirty())
            m_fill.Update();
        m_fill.Render();
    }
    if (m_outlineVisible)
    {
        if (m_outline.IsDirty())
            m_outline.Update();
        m_outline.Render();
    }
}

void CPrimitive::ClearBatches()
{
    m_outline.Clear();
    m_fill.Clear();
}

void CPrimitive::AddLine(const Vector2<float>& a, const Vector2<float>& b)
{
    // Two points per line, so the outline batch always holds pairs.
    m_outline.AddPoint(a);
    m_outline.AddPoint(b);
}

void CRectPrimitive::SetBox(const Box2<float>& box)
{
    m_box = box;
    m_dirty = true;
}

void CRectPrimitive::SetWidth(float width)
{
    if (!Differs(width, m_box.GetWidth()))
        return;
    // The width changes about the centre. Example: min 0 and max 10 with width 4 become 3 and 7.
    const float centre = (m_box.min.x + m_box.max.x) * 0.5f;
    m_box.min.x = centre - width * 0.5f;
    m_box.max.x = centre + width * 0.5f;
    m_dirty = true;
}

void CRectPrimitive::SetHeight(float height)
{
    if (!Differs(height, m_box.GetHeight()))
        return;
    const float centre = (m_box.min.y + m_box.max.y) * 0.5f;
    m_box.min.y = centre - height * 0.5f;
    m_box.max.y = centre + height * 0.5f;
    m_dirty = true;
}

// Only the width and height of `box` are used; this box keeps its centre.
void CRectPrimitive::SetSize(const Box2<float>& box)
{
    SetWidth(box.GetWidth());
    SetHeight(box.GetHeight());
}

void CRectPrimitive::BuildGeometry()
{
    ClearBatches();
    const Vector2<float> c0(m_box.min.x, m_box.min.y), c1(m_box.max.x, m_box.min.y);
    const Vector2<float> c2(m_box.max.x, m_box.max.y), c3(m_box.min.x, m_box.max.y);
    AddLine(c0, c1);
    AddLine(c1, c2);
    AddLine(c2, c3);
    AddLine(c3, c0);
    // The four corners go round the box; the fill gets them only outside wireframe.
    if (!m_wireframe)
    {
        const Vector2<float> quad[4] = {c0, c1, c2, c3};
        m_fill.SetPoints(quad, 4);
    }
}

void CCirclePrimitive::SetRadius(float radius)
{
    if (radius != m_radius)
    {
        m_radius = radius;
        m_dirty = true;
    }
}

void CCirclePrimitive::SetSegments(int32_t segments)
{
    if (segments != m_segments)
    {
        m_segments = segments;
        m_dirty = true;
    }
}

void CCirclePrimitive::BuildGeometry()
{
    ClearBatches();
    // A count of 0 or less leaves both batches empty.
    if (m_segments <= 0)
        return;
    // The circle is centred on the local origin, and the transform places it. Example: 4 segments
    // give points at 0, a quarter, a half and three quarters of a turn.
    const float step = 6.2831855f / float(m_segments);
    auto point = [&](int32_t i) {
        return Vector2<float>(m_radius * std::cos(float(i) * step), m_radius * std::sin(float(i) * step));
    };
    const Vector2<float> origin(0.0f, 0.0f);
    for (int32_t i = 0; i < m_segments; ++i)
    {
        // The closing point is computed at n x step, not reused from the first one.
        const Vector2<float> a = point(i), b = point(i + 1);
        AddLine(a, b);
        if (!m_wireframe)
        {
            // Each segment adds a triangle from the centre, forming a fan.
            m_fill.AddPoint(origin);
            m_fill.AddPoint(a);
            m_fill.AddPoint(b);
        }
    }
}

void CConvexPrimitive::SetPoints(const Vector2<float>* points, size_t count)
{
    m_points.assign(points, points + count);
    m_dirty = true;
}

void CConvexPrimitive::BuildGeometry()
{
    ClearBatches();
    const size_t count = m_points.size();
    if (count == 0)
        return;
    // The fan runs from the average of the points, which lies inside a convex shape. Example: the
    // square (0,0), (2,0), (2,2), (0,2) gives (1,1). The modulo closes the last edge back to the
    // first point.
    Vector2<float> centroid(0.0f, 0.0f);
    for (const Vector2<float>& p : m_points)
        centroid = Vector2<float>(centroid.x + p.x, centroid.y + p.y);
    centroid = Vector2<float>(centroid.x / float(count), centroid.y / float(count));
    for (size_t i = 0; i < count; ++i)
    {
        const Vector2<float>& a = m_points[i];
        const Vector2<float>& b = m_points[(i + 1) % count];
        AddLine(a, b);
        if (!m_wireframe)
        {
            m_fill.AddPoint(centroid);
            m_fill.AddPoint(a);
            m_fill.AddPoint(b);
        }
    }
}

void CArrowPrimitive::SetStart(const Vector2<float>& start)
{
    if (start.x != m_start.x || start.y != m_start.y)
    {
        m_start = start;
        m_dirty = true;
    }
}

void CArrowPrimitive::SetEnd(const Vector2<float>& end)
{
    if (end.x != m_end.x || end.y != m_end.y)
    {
        m_end = end;
        m_dirty = true;
    }
}

void CArrowPrimitive::SetHeadLength(float length)
{
    if (length != m_headLength)
    {
        m_headLength = length;
        m_dirty = true;
    }
}

void CArrowPrimitive::SetHeadAngle(float radians)
{
    if (radians != m_headAngle)
    {
        m_headAngle = radians;
        m_dirty = true;
    }
}

void CArrowPrimitive::SetClosed(bool closed)
{
    if (closed != m_closed)
    {
        m_closed = closed;
        m_dirty = true;
    }
}

void CArrowPrimitive::BuildGeometry()
{
    ClearBatches();
    const float dx = m_end.x - m_start.x, dy = m_end.y - m_start.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A zero-length arrow has no direction: everything collapses onto the start.
    const float ux = length > 0.0f ? dx / length : 0.0f, uy = length > 0.0f ? dy / length : 0.0f;
    // The normal is the direction turned a quarter turn.
    const float nx = uy, ny = -ux;
    // Example: start (0,0), end (10,0), head length 2 and an angle of a quarter pi give w 2, base
    // (8,0), left (8,-2) and right (8,2).
    const float w = std::tan(m_headAngle) * m_headLength;
    const Vector2<float> base(m_start.x + ux * (length - m_headLength), m_start.y + uy * (length - m_headLength));
    // A closed head stops the shaft at the base and joins the two barbs; an open shaft runs to the
    // tip.
    const float shaft = m_closed ? length - m_headLength : length;
    const Vector2<float> left(base.x + nx * w, base.y + ny * w), right(base.x - nx * w, base.y - ny * w);
    AddLine(m_start, Vector2<float>(m_start.x + ux * shaft, m_start.y + uy * shaft));
    AddLine(m_end, left);
    AddLine(m_end, right);
    if (m_closed)
        AddLine(left, right);
}

CPrimitiveManager::~CPrimitiveManager()
{
    // The manager owns every primitive it holds.
    for (CGraphicsPrimitive* primitive : m_primitives)
        delete primitive;
    m_primitives.clear();
}

void CPrimitiveManager::Add(CGraphicsPrimitive* primitive)
{
    // A duplicate entry would be deleted twice, so null pointers and repeats are ignored.
    if (primitive && std::find(m_primitives.begin(), m_primitives.end(), primitive) == m_primitives.end())
        m_primitives.push_back(primitive);
}

bool CPrimitiveManager::Remove(CGraphicsPrimitive* primitive)
{
    auto it = std::find(m_primitives.begin(), m_primitives.end(), primitive);
    // A pointer not held is neither removed nor deleted.
    if (it == m_primitives.end())
        return false;
    m_primitives.erase(it);
    delete primitive;
    return true;
}

void CPrimitiveManager::RenderAll()
{
    for (CGraphicsPrimitive* primitive : m_primitives)
    {
        if (primitive->IsDirty())
            primitive->Update();
        primitive->Render();
    }
}

} // namespace hgexPrimitives
