/*
 * Implements a drawable's setters and its placement in containers. Each setter stores a value and
 * calls the matching change hook only on a real change; floats count as changed only when they
 * differ by more than kTolerance. Placement keeps two lists in step: the container's children,
 * which it renders, and its linked list, through which a dying container clears each object's back
 * pointer. Attach finds its layer through the edict, resolving it first when out of sync, and
 * Reattach reruns that after a stage or layer rename. Attach, Detach and Reattach refuse layers
 * and stages.
 */
#include "render/CDisplayObject.h"

#include "render/CDisplayObjectContainer.h"
#include "render/CRenderLayer.h"

#include <algorithm>
#include <cmath>

namespace
{

bool Differs(float a, float b)
{
    return std::fabs(a - b) > CDisplayObject::kTolerance;
}

} // namespace

CDisplayObject::CDisplayObject() : CDisplayObject(RenderSystem::kSceneLayerIndex)
{
}

CDisplayObject::CDisplayObject(int32_t layerIndex)
{
    m_edict.Reset();
    // An index outside 0..7 falls back to the scene layer: both 8 and -1 give
    // RenderSystem::kSceneLayerIndex.
    m_edict.SetIndex(layerIndex >= 0 && layerIndex < 8 ? layerIndex : RenderSystem::kSceneLayerIndex);
}

CDisplayObject::~CDisplayObject()
{
    // Both steps are needed. RemoveChild drops the object from the rendered list, and LinkTo drops
    // it from the linked list that the container's destructor writes through.
    if (m_container)
        m_container->RemoveChild(this);
    LinkTo(nullptr);
}

void CDisplayObject::LinkTo(CDisplayObjectContainer* container)
{
    // Returning early keeps the object from being pushed twice onto the same container's linked
    // list.
    if (container == m_container)
        return;
    if (m_container)
    {
        auto& linked = m_container->m_linked;
        // Whenever m_container is set, LinkTo has pushed this object onto its m_linked, so the
        // search finds it.
        linked.erase(std::find(linked.begin(), linked.end(), this));
    }
    m_container = container;
    if (container)
        container->m_linked.push_back(this);
}

void CDisplayObject::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    OnVisibilityChanged();
}

void CDisplayObject::SetColor(const Color& color)
{
    // Each channel is compared within kTolerance. Alpha 1.0 against 1.0 + 1e-8 counts as equal, so
    // nothing is stored and no hook runs.
    if (!Differs(color.r, m_color.r) && !Differs(color.g, m_color.g) && !Differs(color.b, m_color.b) &&
        !Differs(color.a, m_color.a))
        return;
    m_color = color;
    OnColorChanged();
}

void CDisplayObject::SetZ(float z)
{
    if (!Differs(z, m_z))
        return;
    m_z = z;
    OnZChanged();
}

void CDisplayObject::SetBlendMode(int32_t mode)
{
    if (mode == m_blendMode)
        return;
    m_blendMode = mode;
    OnBlendModeChanged();
}

void CDisplayObject::SetRenderStage(Name stage)
{
    // The call is qualified with StageEdict because the edict's own SetName, which SetRenderLayer
    // uses, sets the layer name.
    m_edict.StageEdict::SetName(stage);
    Reattach();
}

void CDisplayObject::SetRenderLayer(Name layer)
{
    m_edict.SetName(layer);
    Reattach();
}

bool CDisplayObject::Attach()
{
    if (IsRenderLayer() || IsRenderStage())
        return false;
    // An attached object reports true without reading the edict, so a renamed layer takes effect
    // only through Reattach.
    if (m_container)
        return true;
    if (m_edict.IsOutOfSync())
    {
        // The names are resolved to a layer only when the edict is out of sync, and marking it
        // synced lets later calls reuse that result.
        m_edict.Resolve();
        m_edict.MarkSynced();
    }
    CDisplayObjectContainer* layer = m_edict.ResolvedLayer();
    if (layer != m_container)
    {
        LinkTo(layer);
        if (layer)
            layer->AddChild(this);
    }
    // This is false when the edict resolved to no layer; the object then stays detached.
    return m_container != nullptr;
}

bool CDisplayObject::Detach()
{
    if (IsRenderLayer() || IsRenderStage())
        return false;
    if (m_container)
    {
        m_container->RemoveChild(this);
        LinkTo(nullptr);
    }
    // This is also true for an object that was not attached.
    return true;
}

void CDisplayObject::Reattach()
{
    if (IsRenderLayer() || IsRenderStage())
        return;
    // Objects placed in other containers (a layer scene object, say) stay where their owner put them.
    if (m_container && m_container->IsRenderLayer())
    {
        // Detach clears m_container first, so the following Attach resolves the edict anew instead
        // of returning early.
        Detach();
        Attach();
    }
}

void CDisplayObject::SetContainer(CDisplayObjectContainer* container)
{
    if (container == m_container)
        return;
    // This mirrors Attach without the edict. A null container just leaves the old one.
    if (m_container)
        m_container->RemoveChild(this);
    LinkTo(container);
    if (container)
        container->AddChild(this);
}
