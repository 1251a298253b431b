#pragma once

#include "render/CHitBodyObject.h"

#include <cstdint>

/// The kind of a hit shape; the debug view chooses its outline by it.
enum class HitShapeKind : int32_t
{
    Circle = 0,
    Rect = 1,
    Convex = 2,
    Composite = 3
};

// A geometric hit shape. Inside a composite, hollow shapes come first and then the others, each group by
// ascending priority.
class CHitBodyShape : public CHitBodyObject
{
  public:
    explicit CHitBodyShape(HitShapeKind kind) : m_kind(kind)
    {
    }

    /// The base keys, then "priority" when present as an int.
    void Read(const ParamMap& params) override;
    void Write(ParamMap& params) const override;

    HitShapeKind GetKind() const
    {
        return m_kind;
    }
    int32_t GetPriority() const
    {
        return m_priority;
    }
    void SetPriority(int32_t priority)
    {
        m_priority = priority;
    }

  private:
    int32_t m_priority = 0;
    HitShapeKind m_kind;
};
