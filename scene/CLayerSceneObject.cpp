#include "scene/CLayerSceneObject.h"

#include "core/CTransformNode.h"
#include "core/Log.h"
#include "scene/CGenericObjectManager.h"
#include "scene/CSceneManager.h"
#include "scene/CSceneObjectManager.h"
#include "scene/IActiveSceneObject.h"
#include "scene/SwitchProxy.h"

#include <algorithm>

namespace
{

CLayerSceneObject::AggregateHook* s_aggregateHook = nullptr; // not owned

/// The clickable types, whose enabled state a layer switches.
bool IsClickableType(Name type)
{
    static const Name s_types[] = {Name("sceneobject/active/trigger"), Name("sceneobject/active/sprite"),
                                   Name("sceneobject/active/hintingtrigger"), Name("sceneobject/mouseshake")};
    return std::find(std::begin(s_types), std::end(s_types), type) != std::end(s_types);
}

} // namespace

Name CLayerSceneObject::TypeKey()
{
    static const Name s_key("sceneobject/layer");
    return s_key;
}

Name CLayerSceneObject::AggregateTypeKey()
{
    static const Name s_key("sceneobject/aggregate");
    return s_key;
}

void CLayerSceneObject::SetAggregateHook(AggregateHook* hook)
{
    s_aggregateHook = hook;
}

CLayerSceneObject::AggregateHook* CLayerSceneObject::GetAggregateHook()
{
    return s_aggregateHook;
}

CLayerSceneObject::CLayerSceneObject() : CSceneObject(TypeKey())
{
}

CLayerSceneObject::~CLayerSceneObject()
{
    if (m_registry)
        m_registry->RemoveListener(this);
    const std::vector<CSceneObject*> children = m_children;
    for (CSceneObject* child : children)
        ReleaseChild(child);
}

void CLayerSceneObject::Update(float dt)
{
    if (m_enabled)
        OnUpdate(dt);
}

void CLayerSceneObject::OnUpdate(float dt)
{
    // A child's update may release another child (or itself): after a change to the children, each one left is
    // looked up before its update (looking each one up every frame made a frame quadratic in the children).
    const std::vector<CSceneObject*> children = m_children;
    const uint32_t changes = m_childChanges;
    for (CSceneObject* child : children)
        if (m_childChanges == changes || HasChild(child))
            child->Update(dt);
}

void CLayerSceneObject::OnRegistered()
{
    CSceneManager* manager = CSceneManager::InstancePointer();
    m_registry = manager ? manager->GetObjectManager() : nullptr;
    RecordChildGuids();
    if (m_registry)
    {
        const std::vector<Guid> references = m_references;
        for (const Guid& guid : references)
        {
            CSceneObject* object = guid.is_nil() ? nullptr : m_registry->FindByGuid(guid);
            if (object && !HasChild(object))
                AdoptChild(object);
        }
    }
    CDisplayObject::Attach();
    if (m_registry)
        m_registry->AddListener(this);
}

void CLayerSceneObject::OnUnregistered()
{
    if (m_registry)
        m_registry->RemoveListener(this);
    m_registry = nullptr;
    // Released while the layer is still attached, so that the children that stay in the scene go back to their own
    // render layers instead of being drawn nowhere.
    const std::vector<CSceneObject*> children = m_children;
    for (CSceneObject* child : children)
        ReleaseChild(child);
    m_children.clear();
    ++m_childChanges;
    m_references.clear();
    CDisplayObject::Detach();
}

void CLayerSceneObject::OnObjectUnregistered(CSceneObject* object)
{
    if (HasChild(object))
        ReleaseChild(object);
}

void CLayerSceneObject::OnObjectManagerDestroyed(CGenericObjectManager<CSceneObject>* manager)
{
    if (manager == m_registry)
        m_registry = nullptr;
}

void CLayerSceneObject::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    // Held: a switched child may change what this layer holds.
    const std::map<CSceneObject*, ISwitchProxyPtr> proxies = m_proxies;
    for (const auto& entry : proxies)
        entry.second->Switch(enabled);
}

bool CLayerSceneObject::AdoptChild(CSceneObject* child)
{
    if (!child)
        return false;
    if (HasChild(child))
        return true;
    if (WouldHoldItself(child))
    {
        LogPrint(LOG_WARN, "sceneobject.layer", "Layer %s does not adopt %s: it would hold itself",
                 FormatGuid(GetGUID()).c_str(), FormatGuid(child->GetGUID()).c_str());
        return false;
    }
    // Only layers make slaves. A child of two layers would be updated by both, and by the registry as well once
    // either let it go.
    if (child->IsSlave())
    {
        LogPrint(LOG_WARN, "sceneobject.layer", "Layer %s does not adopt %s: another layer holds it",
                 FormatGuid(GetGUID()).c_str(), FormatGuid(child->GetGUID()).c_str());
        return false;
    }
    // The transform tree refuses a parent that would make it too deep; a child whose transform stays where it was
    // is no child (layers also update their children by recursion, so this bounds how deep layers nest).
    if (child->GetTransformParent() != GetTransformNode() && !child->SetTransformParent(GetTransformNode()))
    {
        LogPrint(LOG_WARN, "sceneobject.layer", "Layer %s does not adopt %s: its transform cannot move below the layer",
                 FormatGuid(GetGUID()).c_str(), FormatGuid(child->GetGUID()).c_str());
        return false;
    }
    m_children.push_back(child);
    ++m_childChanges;
    child->SetSlave(true);
    if (auto* display = dynamic_cast<CDisplayObject*>(child))
        display->SetContainer(this);
    AddReference(child->GetGUID());
    if (ISwitchProxyPtr proxy = MakeProxy(child))
    {
        proxy->Switch(m_enabled);
        m_proxies[child] = proxy;
    }
    return true;
}

ISwitchProxyPtr CLayerSceneObject::MakeProxy(CSceneObject* child)
{
    const Name type = child->GetType();
    if (IsClickableType(type))
    {
        auto* active = dynamic_cast<IActiveSceneObject*>(child);
        return active ? ISwitchProxyPtr(new SwitchProxy::ActiveSceneObject(active)) : nullptr;
    }
    if (type == AggregateTypeKey())
        return s_aggregateHook ? s_aggregateHook->Adopt(*this, *child) : nullptr;
    if (type == TypeKey())
    {
        auto* layer = dynamic_cast<CLayerSceneObject*>(child);
        if (!layer)
            return nullptr;
        layer->m_parentLayer = this;
        return ISwitchProxyPtr(new SwitchProxy::LayerSceneObject(layer));
    }
    return nullptr;
}

bool CLayerSceneObject::ReleaseChild(CSceneObject* child)
{
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return false;
    m_children.erase(it);
    ++m_childChanges;
    child->SetSlave(false);
    CSceneManager* manager = CSceneManager::InstancePointer();
    child->SetTransformParent(manager ? manager->GetTransformRoot() : nullptr);
    if (auto* display = dynamic_cast<CDisplayObject*>(child))
    {
        display->SetContainer(nullptr);
        if (IsRegistered() && GetContainer() && child->IsRegistered())
            display->Attach();
    }
    m_references.erase(std::remove(m_references.begin(), m_references.end(), child->GetGUID()), m_references.end());
    if (child->GetType() == AggregateTypeKey() && s_aggregateHook)
        s_aggregateHook->Release(*this, *child);
    if (child->GetType() == TypeKey())
        if (auto* layer = dynamic_cast<CLayerSceneObject*>(child); layer && layer->m_parentLayer == this)
            layer->m_parentLayer = nullptr;
    m_proxies.erase(child);
    return true;
}

bool CLayerSceneObject::HasChild(const CSceneObject* object) const
{
    return std::find(m_children.begin(), m_children.end(), object) != m_children.end();
}

const std::vector<Guid>& CLayerSceneObject::GetReferences()
{
    RecordChildGuids();
    return m_references;
}

void CLayerSceneObject::AddReference(const Guid& guid)
{
    if (!guid.is_nil() && std::find(m_references.begin(), m_references.end(), guid) == m_references.end())
        m_references.push_back(guid);
}

bool CLayerSceneObject::WouldHoldItself(const CSceneObject* candidate) const
{
    if (candidate == this)
        return true;
    for (const CLayerSceneObject* holder = m_parentLayer; holder; holder = holder->m_parentLayer)
        if (holder == candidate)
            return true;
    return false;
}

void CLayerSceneObject::RecordChildGuids()
{
    for (const CSceneObject* child : m_children)
        AddReference(child->GetGUID());
}
