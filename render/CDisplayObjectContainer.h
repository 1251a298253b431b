#pragma once

#include "render/CDisplayObject.h"

#include <vector>

// A display object holding others (not owned), drawn in descending Z, passing its blend mode and colour on.
class CDisplayObjectContainer : public CDisplayObject
{
  public:
    CDisplayObjectContainer() = default;
    explicit CDisplayObjectContainer(int32_t layerIndex) : CDisplayObject(layerIndex)
    {
    }
    /// Clears the container link of every object still linked here, so that none of them points back.
    ~CDisplayObjectContainer() override;

    bool IsContainer() const override
    {
        return true;
    }
    /// Sorts the children by descending Z and renders the visible ones.
    void Render() override;
    void OnBlendModeChanged() override
    {
        PropagateBlendMode();
    }
    void OnColorChanged() override
    {
        PropagateColor();
    }

    /// False for null or an object already held.
    bool AddChild(CDisplayObject* object);
    /// False for null or an object not held; keeps the order of the others.
    bool RemoveChild(CDisplayObject* object);
    void PropagateBlendMode();
    void PropagateColor();

    /// In insertion order until the first render, then in the order of the last sort.
    const std::vector<CDisplayObject*>& GetChildren() const
    {
        return m_children;
    }

  private:
    friend class CDisplayObject;

    std::vector<CDisplayObject*> m_children; // not owned
    std::vector<CDisplayObject*> m_linked;   // objects whose container link names this one; they unlink on death
};
