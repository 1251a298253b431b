#pragma once

#include "render/CHitBodyShape.h"

#include <memory>
#include <vector>

// Sub-shapes tested together: operation "all" hits where every sub-shape hits (everywhere when there are
// none), "any" where at least one does (nowhere when there are none). The composite's own hollow flag then
// inverts the combined answer.
class CHitBodyCompositeShape : public CHitBodyShape
{
  public:
    enum class Operation : int32_t
    {
        All = 0,
        Any = 1
    };

    CHitBodyCompositeShape() : CHitBodyShape(HitShapeKind::Composite)
    {
    }

    /// The shape keys, "operation" ("all" or "any"; another name changes nothing) and "shapes": each map element
    /// that the shape factory turns into a shape is added, after the shapes already held.
    void Read(const ParamMap& params) override;
    /// "shapes" holds the sub-shapes' own descriptions in list order.
    void Write(ParamMap& params) const override;
    bool TestLocalPoint(const Vector2<float>& point) const override;
    /// The box of every sub-shape's bounds; all zero without sub-shapes.
    void GetLocalBounds(Box2<float>& out) const override;

    /// Takes ownership and sorts the list again: hollow shapes first, then by ascending priority, shapes of equal
    /// keys keeping their order. Null and a shape already held are ignored.
    void AddShape(std::unique_ptr<CHitBodyShape> shape);
    const std::vector<std::unique_ptr<CHitBodyShape>>& GetShapes() const
    {
        return m_shapes;
    }
    Operation GetOperation() const
    {
        return m_operation;
    }
    void SetOperation(Operation operation)
    {
        m_operation = operation;
    }

  private:
    /// Hollow shapes first, then by ascending priority; equal keys keep their order.
    void SortShapes();

    std::vector<std::unique_ptr<CHitBodyShape>> m_shapes;
    Operation m_operation = Operation::All;
};
