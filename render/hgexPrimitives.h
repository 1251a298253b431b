#pragma once

#include "core/Box2.h"
#include "core/Singleton.h"
#include "core/Transform.h"
#include "core/Vector2.h"
#include "devices/GraphicsPrimitives.h"

#include <cstdint>
#include <vector>

// Untextured vector shapes (outlines, optionally filled) for debug views and spline arrows. Each shape
// is built in local coordinates, placed by the position and rotation of its transform, and rebuilt
// lazily after a change.
namespace hgexPrimitives
{

class CGraphicsPrimitive
{
  public:
    static constexpr float kEpsilon = 1.1920929e-7f;

    CGraphicsPrimitive() = default;
    CGraphicsPrimitive(const CGraphicsPrimitive&) = delete;
    CGraphicsPrimitive& operator=(const CGraphicsPrimitive&) = delete;
    virtual ~CGraphicsPrimitive() = default;

    virtual void SetWireframe(bool wireframe);
    virtual void SetDepth(float depth);
    /// Packed ARGB.
    virtual void SetColor(uint32_t color);
    virtual void SetBlendMode(int32_t mode);
    /// Position and rotation place the geometry; the scale has no effect.
    virtual void SetTransform(const EX::Transform& transform);
    /// Builds the geometry and clears the dirty flag.
    virtual void Update();
    virtual void Render()
    {
    }
    virtual void BuildGeometry()
    {
    }

    bool IsDirty() const
    {
        return m_dirty;
    }
    void MarkDirty()
    {
        m_dirty = true;
    }
    bool IsWireframe() const
    {
        return m_wireframe;
    }
    float GetDepth() const
    {
        return m_depth;
    }
    uint32_t GetColor() const
    {
        return m_color;
    }
    int32_t GetBlendMode() const
    {
        return m_blendMode;
    }
    const EX::Transform& GetTransform() const
    {
        return m_transform;
    }

  protected:
    bool m_dirty = true;
    bool m_wireframe = false;
    float m_depth = 0.0f;
    uint32_t m_color = 0xFFFFFFFFu;
    int32_t m_blendMode = Graphics::BlendDefault;
    EX::Transform m_transform;
};

// One device batch of lines, triangles or quads.
class CBatchPrimitive : public CGraphicsPrimitive
{
  public:
    explicit CBatchPrimitive(int32_t primitiveType) : m_type(primitiveType)
    {
    }

    // Neither changes the vertices, so neither needs a rebuild.
    void SetWireframe(bool wireframe) override
    {
        m_wireframe = wireframe;
    }
    void SetBlendMode(int32_t mode) override
    {
        m_blendMode = mode;
    }
    /// Draws as many whole primitives as the device batch takes; the rest is dropped.
    void Render() override;
    /// Places every point by the transform into a fresh vertex list.
    void BuildGeometry() override;

    void SetPoints(const Vector2<float>* points, size_t count);
    void SetPoints(const std::vector<Vector2<float>>& points)
    {
        SetPoints(points.data(), points.size());
    }
    void AddPoint(const Vector2<float>& point);
    /// Empties the points and the vertices and marks the batch dirty.
    void Clear();

    int32_t GetType() const
    {
        return m_type;
    }
    const std::vector<Vector2<float>>& GetPoints() const
    {
        return m_points;
    }
    const std::vector<Graphics::Vertex>& GetVertices() const
    {
        return m_vertices;
    }

  private:
    std::vector<Vector2<float>> m_points;
    int32_t m_type;
    std::vector<Graphics::Vertex> m_vertices;
};

// A shape drawn as an outline batch of lines and a fill batch.
class CPrimitive : public CGraphicsPrimitive
{
  public:
    explicit CPrimitive(int32_t fillType) : m_fill(fillType)
    {
    }

    /// A wireframe shape also hides its fill.
    void SetWireframe(bool wireframe) override;
    void SetDepth(float depth) override;
    void SetColor(uint32_t color) override;
    void SetBlendMode(int32_t mode) override;
    void SetTransform(const EX::Transform& transform) override;
    /// The fill first, then the outline, each rebuilt first when dirty.
    void Render() override;

    void SetOutlineVisible(bool visible)
    {
        m_outlineVisible = visible;
    }
    void SetFillVisible(bool visible)
    {
        m_fillVisible = visible;
    }
    bool IsOutlineVisible() const
    {
        return m_outlineVisible;
    }
    bool IsFillVisible() const
    {
        return m_fillVisible;
    }
    const CBatchPrimitive& GetOutline() const
    {
        return m_outline;
    }
    const CBatchPrimitive& GetFill() const
    {
        return m_fill;
    }

  protected:
    /// Empties both batches before a shape writes its points.
    void ClearBatches();
    /// Appends one line to the outline.
    void AddLine(const Vector2<float>& a, const Vector2<float>& b);

    CBatchPrimitive m_outline{Graphics::PrimitiveLines};
    CBatchPrimitive m_fill;
    bool m_outlineVisible = true;
    bool m_fillVisible = true;
};

class CRectPrimitive : public CPrimitive
{
  public:
    CRectPrimitive() : CPrimitive(Graphics::PrimitiveQuads)
    {
    }
    void BuildGeometry() override;

    void SetBox(const Box2<float>& box);
    /// Width about the unchanged centre.
    void SetWidth(float width);
    /// Height about the unchanged centre.
    void SetHeight(float height);
    /// The width and height of `box`, each about the unchanged centre.
    void SetSize(const Box2<float>& box);
    const Box2<float>& GetBox() const
    {
        return m_box;
    }

  private:
    Box2<float> m_box;
};

class CCirclePrimitive : public CPrimitive
{
  public:
    CCirclePrimitive() : CPrimitive(Graphics::PrimitiveTriples)
    {
    }
    void BuildGeometry() override;

    void SetRadius(float radius);
    /// Segments of the outline; 0 or fewer draws nothing.
    void SetSegments(int32_t segments);
    float GetRadius() const
    {
        return m_radius;
    }
    int32_t GetSegments() const
    {
        return m_segments;
    }

  private:
    float m_radius = 1.0f;
    int32_t m_segments = 8;
};

class CConvexPrimitive : public CPrimitive
{
  public:
    CConvexPrimitive() : CPrimitive(Graphics::PrimitiveTriples)
    {
    }
    void BuildGeometry() override;

    void SetPoints(const Vector2<float>* points, size_t count);
    void SetPoints(const std::vector<Vector2<float>>& points)
    {
        SetPoints(points.data(), points.size());
    }
    const std::vector<Vector2<float>>& GetPoints() const
    {
        return m_points;
    }

  private:
    std::vector<Vector2<float>> m_points;
};

// A line from start to end with a head at the end; never filled.
class CArrowPrimitive : public CPrimitive
{
  public:
    CArrowPrimitive() : CPrimitive(Graphics::PrimitiveTriples)
    {
    }
    void BuildGeometry() override;

    void SetStart(const Vector2<float>& start);
    void SetEnd(const Vector2<float>& end);
    void SetHeadLength(float length);
    /// Half the opening of the head, in radians.
    void SetHeadAngle(float radians);
    /// A closed head also draws its base line, and the shaft stops there.
    void SetClosed(bool closed);

  private:
    Vector2<float> m_start{0.0f, 0.0f};
    Vector2<float> m_end{0.0f, 0.0f};
    float m_headLength = 20.0f;
    float m_headAngle = 0.17453292f;
    bool m_closed = true;
};

// Every live primitive, drawn each frame by the primitive render unit. Owns what it holds.
class CPrimitiveManager : public Singleton<CPrimitiveManager, SingletonBehavior::SelfDestroy>
{
  public:
    ~CPrimitiveManager() override;

    /// Takes ownership; a primitive already held stays once.
    void Add(CGraphicsPrimitive* primitive);
    /// Forgets and deletes `primitive`; false when it is not held.
    bool Remove(CGraphicsPrimitive* primitive);
    /// Rebuilds the dirty ones, then draws each in order.
    void RenderAll();
    const std::vector<CGraphicsPrimitive*>& GetPrimitives() const
    {
        return m_primitives;
    }

  private:
    friend class Singleton<CPrimitiveManager, SingletonBehavior::SelfDestroy>;
    CPrimitiveManager() = default;

    std::vector<CGraphicsPrimitive*> m_primitives; // owned
};

} // namespace hgexPrimitives
