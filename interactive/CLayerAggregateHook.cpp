/*
 * Lets a layer scene object take in an object derived from CAggregateSceneObjectBase; other
 * objects are ignored. Adopt parents the root transform to the layer's transform node, puts the
 * proxy's display under the layer with the layer's visibility, and returns a switch that enables
 * or disables the proxy. Release undoes the transform and container links.
 */
#include "interactive/CLayerAggregateHook.h"

#include "components/CComponent.h"
#include "components/CSceneObjectProxyComponent.h"
#include "components/ComponentTraits.h"
#include "interactive/CAggregateSceneObjectBase.h"

namespace
{

CDisplayObject* ProxyDisplay(const CAggregateSceneObjectBase& aggregate)
{
    CSceneObjectProxyComponent* proxy = aggregate.GetProxyComponent();
    // The proxy is used as a display object through a static cast, so the proxy component type
    // derives from CDisplayObject.
    return proxy ? static_cast<CDisplayObject*>(proxy) : nullptr;
}

ITransformComponent* RootTransform(const CAggregateSceneObjectBase& aggregate)
{
    const CComponentPtr& root = aggregate.GetComponent();
    // A root that is not a transform component gets no parent.
    return IsTransform(root.get()) ? dynamic_cast<ITransformComponent*>(root.get()) : nullptr;
}

} // namespace

namespace SwitchProxy
{

bool AggregateSceneObject::IsOn() const
{
    const CSceneObjectProxyComponent* proxy = m_target ? m_target->GetProxyComponent() : nullptr;
    // Without a target or proxy, the switch reads as off and SetOn does nothing.
    return proxy && proxy->IsEnabled();
}

void AggregateSceneObject::SetOn(bool on)
{
    if (CSceneObjectProxyComponent* proxy = m_target ? m_target->GetProxyComponent() : nullptr)
        proxy->SetEnabled(on);
}

} // namespace SwitchProxy

CLayerAggregateHook& CLayerAggregateHook::Instance()
{
    static CLayerAggregateHook s_hook;
    return s_hook;
}

ISwitchProxyPtr CLayerAggregateHook::Adopt(CLayerSceneObject& layer, CSceneObject& aggregate)
{
    auto* base = dynamic_cast<CAggregateSceneObjectBase*>(&aggregate);
    if (!base)
        return nullptr;
    if (ITransformComponent* transform = RootTransform(*base))
        transform->SetTransformParent(layer.GetTransformNode());
    if (CDisplayObject* display = ProxyDisplay(*base))
    {
        display->SetContainer(&layer);
        display->SetVisible(layer.IsVisible());
    }
    return ISwitchProxyPtr(new SwitchProxy::AggregateSceneObject(base));
}

void CLayerAggregateHook::Release(CLayerSceneObject& layer, CSceneObject& aggregate)
{
    auto* base = dynamic_cast<CAggregateSceneObjectBase*>(&aggregate);
    if (!base)
        return;
    ITransformComponent* transform = RootTransform(*base);
    // The parent is cleared only if it is still this layer's node, so a root moved elsewhere keeps
    // its new parent.
    if (transform && transform->GetTransformParent() == layer.GetTransformNode())
        transform->SetTransformParent(nullptr);
    if (CDisplayObject* display = ProxyDisplay(*base))
    {
        display->SetContainer(nullptr);
        // Attach is called again only while the layer and the aggregate are both registered and
        // the layer has a container.
        if (layer.IsRegistered() && layer.GetContainer() && aggregate.IsRegistered())
            display->Attach();
    }
}
