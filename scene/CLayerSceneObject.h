#pragma once

#include "core/Guid.h"
#include "render/CDisplayObjectContainer.h"
#include "scene/CGenericObjectManagerListener.h"
#include "scene/CSceneObject.h"
#include "scene/ISwitchProxy.h"

#include <cstdint>
#include <map>
#include <vector>

// Groups scene objects. Its children are drawn inside the layer's own container (sharing its stage, layer,
// visibility, colour, blend mode and depth), their transforms hang below the layer's, the layer updates them, and
// only while it is enabled; switching the layer off and on switches its clickable, aggregate and layer children
// with it and then restores each one's own state. Children come nested in the layer's element or, by GUID, from
// objects registered before the layer; a saved layer refers to its children by GUID. The registry owns the
// children; a child that leaves the registry leaves the layer. Main thread only.
class CLayerSceneObject : public CSceneObject,
                          public CDisplayObjectContainer,
                          public CGenericObjectManagerListener<CSceneObject>
{
  public:
    /// "sceneobject/layer".
    static Name TypeKey();
    /// "sceneobject/aggregate".
    static Name AggregateTypeKey();

    // What the library of aggregate scene objects provides: placing an aggregate's root component and display
    // part in a layer and a switch proxy over its enabled state. Until it is installed an aggregate child is
    // adopted like any other object and gets no proxy.
    class AggregateHook
    {
      public:
        /// Parents the aggregate's root component to the layer's node, moves its display part into the layer's
        /// container with the layer's visibility, and answers the proxy (null for none).
        virtual ISwitchProxyPtr Adopt(CLayerSceneObject& layer, CSceneObject& aggregate) = 0;
        /// Undoes Adopt.
        virtual void Release(CLayerSceneObject& layer, CSceneObject& aggregate) = 0;

      protected:
        virtual ~AggregateHook() = default;
    };
    /// Installs the hook (not owned); null uninstalls.
    static void SetAggregateHook(AggregateHook* hook);
    static AggregateHook* GetAggregateHook();

    CLayerSceneObject();
    /// Releases the children still held.
    ~CLayerSceneObject() override;

    /// Runs OnUpdate only while enabled.
    void Update(float dt) override;
    /// Updates every child in adoption order.
    void OnUpdate(float dt) override;
    /// Adopts the referenced objects registered by now, joins its render layer and listens to the registry.
    void OnRegistered() override;
    /// Stops listening, releases every child (back to its own render layer), forgets every reference and leaves
    /// its container.
    void OnUnregistered() override;
    void OnObjectUnregistered(CSceneObject* object) override;
    void OnObjectManagerDestroyed(CGenericObjectManager<CSceneObject>* manager) override;

    /// A change switches every proxied child.
    void SetEnabled(bool enabled);
    bool IsEnabled() const
    {
        return m_enabled;
    }

    /// Makes the object a child: a slave, its transform below the layer's, drawn in the layer's container, its
    /// GUID among the references and, by its type, a proxy switched to the layer's state. True when it is a child
    /// afterwards; false for null, for the layer itself, for a layer that holds this one at any depth, for an object
    /// another layer holds (a slave) and for an object whose transform cannot move below the layer's (the tree would
    /// grow too deep).
    bool AdoptChild(CSceneObject* child);
    /// Gives the child back to the scene: no slave, its transform below the scene's root, attached to its own
    /// render layer again while both are registered; its GUID and proxy go. False when it is not a child.
    bool ReleaseChild(CSceneObject* child);
    bool HasChild(const CSceneObject* object) const;
    /// In adoption order; not owned.
    const std::vector<CSceneObject*>& GetChildObjects() const
    {
        return m_children;
    }
    /// The layer that holds this one, or null.
    CLayerSceneObject* GetParentLayer() const
    {
        return m_parentLayer;
    }

    /// The GUIDs of the objects the layer adopts, in the order they were added (children's GUIDs given since
    /// included); those that found no object are kept.
    const std::vector<Guid>& GetReferences();
    /// Appends a GUID unless it is all zero or already there.
    void AddReference(const Guid& guid);
    const std::map<CSceneObject*, ISwitchProxyPtr>& GetProxies() const
    {
        return m_proxies;
    }

  private:
    /// Whether `candidate` is this layer or a layer holding it at any depth.
    bool WouldHoldItself(const CSceneObject* candidate) const;
    /// Records the GUIDs children received after their adoption (registered later than adopted).
    void RecordChildGuids();
    ISwitchProxyPtr MakeProxy(CSceneObject* child);

    std::map<CSceneObject*, ISwitchProxyPtr> m_proxies;
    std::vector<CSceneObject*> m_children; // owned by the registry
    uint32_t m_childChanges = 0;           // counts adoptions and releases
    std::vector<Guid> m_references;
    bool m_enabled = true;
    CLayerSceneObject* m_parentLayer = nullptr;                // the layer holding this one
    CGenericObjectManager<CSceneObject>* m_registry = nullptr; // listened to while registered
};
