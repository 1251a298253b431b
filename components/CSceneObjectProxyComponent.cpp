/*
 * Passes the proxy's visibility, colour and enabled state on to components gathered from its
 * parent's subtree. CollectTargets rebuilds three lists of strong references whenever the proxy or
 * a sibling is attached or detached. The display hooks walk a copy of the graphics and item sprite
 * lists, while SetEnabled and IsEnabled use the active object list. Listeners are told only on
 * Reset.
 */
#include "components/CSceneObjectProxyComponent.h"

#include "components/ComponentQuery.h"
#include "components/ComponentTypeId.h"
#include "components/IActiveObjectComponent.h"
#include "core/Log.h"

namespace
{
// Log channel for the debug messages of IsEnabled.
const char* const kChannel = "component.proxy.sceneobject";
}

const ComponentTypeId& CSceneObjectProxyComponent::StaticType()
{
    return ComponentTypes::ProxySceneObject();
}

CSceneObjectProxyComponent::~CSceneObjectProxyComponent()
{
    // Targets released here may be deleted; the lists are out of their reach first.
    Targets graphics, itemSprites, activeObjects;
    graphics.swap(m_graphics);
    itemSprites.swap(m_itemSprites);
    activeObjects.swap(m_activeObjects);
}

void CSceneObjectProxyComponent::Reset()
{
    // A listener may drop the last references to the proxy.
    const CComponentPtr self = HoldSelf();
    NotifyListeners([this](CSceneObjectProxyComponentListener* listener) { listener->OnProxyReset(this); });
    IComponent::Reset();
}

void CSceneObjectProxyComponent::OnAttach()
{
    CollectTargets();
}

void CSceneObjectProxyComponent::OnDetach()
{
    CollectTargets();
}

void CSceneObjectProxyComponent::OnSiblingAttached(CComponent*)
{
    CollectTargets();
}

void CSceneObjectProxyComponent::OnSiblingDetached(CComponent*)
{
    CollectTargets();
}

void CSceneObjectProxyComponent::CollectTargets()
{
    Targets graphics, itemSprites, activeObjects;
    // Without a parent, all three lists come out empty.
    if (GetParent())
    {
        // Base matching takes any graphics subtype, such as sprites and animations; the other two
        // lists match their complete type only.
        QueryAllComponents(this, QueryDomain::Parent, QueryMatch::Type, QueryCriterion::Base,
                           ComponentTypes::Graphics().GetFull(), graphics);
        QueryAllComponents(this, QueryDomain::Parent, QueryMatch::Type, QueryCriterion::Complete,
                           ComponentTypes::GraphicsSpriteItem().GetFull(), itemSprites);
        QueryAllComponents(this, QueryDomain::Parent, QueryMatch::Type, QueryCriterion::Complete,
                           ComponentTypes::ActiveObject().GetFull(), activeObjects);
    }
    // The previous targets go when the locals do, after the lists are in place.
    m_graphics.swap(graphics);
    m_itemSprites.swap(itemSprites);
    m_activeObjects.swap(activeObjects);
}

void CSceneObjectProxyComponent::Render()
{
}

template <class Apply> void CSceneObjectProxyComponent::ForEachDisplayTarget(Apply apply)
{
    // A target's hook may change the tree, and with it the lists.
    Targets targets = m_graphics;
    targets.insert(targets.end(), m_itemSprites.begin(), m_itemSprites.end());
    // Targets without a render part, and targets whose display object is not an IRenderComponent,
    // are skipped.
    for (const CComponentPtr& target : targets)
        if (IsRender(target.get()))
            if (auto* display = dynamic_cast<IRenderComponent*>(target.get()))
                apply(*display);
}

void CSceneObjectProxyComponent::OnVisibilityChanged()
{
    const bool visible = IsVisible();
    // The value is read once, before any target's hook runs.
    ForEachDisplayTarget([visible](IRenderComponent& display) { display.SetVisible(visible); });
}

void CSceneObjectProxyComponent::OnColorChanged()
{
    const Color color = GetColor();
    ForEachDisplayTarget([&color](IRenderComponent& display) { display.SetColor(color); });
}

void CSceneObjectProxyComponent::SetEnabled(bool enabled)
{
    // A target that is not an IActiveObjectComponent is skipped.
    for (const CComponentPtr& target : m_activeObjects)
        if (auto* active = dynamic_cast<IActiveObjectComponent*>(target.get()))
            active->SetEnabled(enabled);
}

bool CSceneObjectProxyComponent::IsEnabled() const
{
    // Only a single target gives a defined answer: with no target, or with two targets, the result
    // is false and a debug message is logged.
    if (m_activeObjects.empty())
    {
        LogPrint(LOG_DEBUG, kChannel, "Cannot determine 'enabled' state (no target)");
        return false;
    }
    if (m_activeObjects.size() > 1)
    {
        LogPrint(LOG_DEBUG, kChannel, "Cannot determine 'enabled' state (too many targets)");
        return false;
    }
    // A target that does not cast to the interface also answers false.
    const auto* active = dynamic_cast<const IActiveObjectComponent*>(m_activeObjects.front().get());
    return active && active->IsEnabled();
}
