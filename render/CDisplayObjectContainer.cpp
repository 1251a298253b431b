/*
 * Implements a container's child list for drawing, the back-pointer bookkeeping of objects linked
 * to it, and the passing of its blend mode and colour down to its children. Render sorts the
 * children in place, so drawing changes the order GetChildren reports.
 */
#include "render/CDisplayObjectContainer.h"

#include <algorithm>

CDisplayObjectContainer::~CDisplayObjectContainer()
{
    // The private field is written directly because LinkTo would erase from m_linked while this
    // loop iterates over it.
    for (CDisplayObject* object : m_linked)
        object->m_container = nullptr;
    m_linked.clear();
}

void CDisplayObjectContainer::Render()
{
    if (m_children.empty())
        return;
    // The highest Z is drawn first; for example, Z values 0.1, 0.9, 0.5 draw as 0.9, 0.5, 0.1.
    // std::sort is not stable, so children of equal Z may swap between renders.
    std::sort(m_children.begin(), m_children.end(),
              [](const CDisplayObject* a, const CDisplayObject* b) { return a->GetZ() > b->GetZ(); });
    for (CDisplayObject* child : m_children)
        if (child->IsVisible())
            child->Render();
}

bool CDisplayObjectContainer::AddChild(CDisplayObject* object)
{
    if (!object || std::find(m_children.begin(), m_children.end(), object) != m_children.end())
        return false;
    m_children.push_back(object);
    return true;
}

bool CDisplayObjectContainer::RemoveChild(CDisplayObject* object)
{
    if (!object)
        return false;
    auto it = std::find(m_children.begin(), m_children.end(), object);
    if (it == m_children.end())
        return false;
    m_children.erase(it);
    return true;
}

void CDisplayObjectContainer::PropagateBlendMode()
{
    for (CDisplayObject* child : m_children)
        if (child->GetBlendMode() != m_blendMode)
        {
            // Calling the hook lets a child that is itself a container pass the mode further, so a
            // whole subtree takes it.
            child->m_blendMode = m_blendMode;
            child->OnBlendModeChanged();
        }
}

void CDisplayObjectContainer::PropagateColor()
{
    // SetColor skips children already within tolerance of the colour; child containers propagate
    // it further through their hook.
    for (CDisplayObject* child : m_children)
        child->SetColor(m_color);
}
