#pragma once

#include "core/TransformFwd.h"
#include "scene/CGenericObjectManagerListener.h"
#include "scene/Fwd.h"

// The transform tree of one scene: its root node, under which every registered object whose node has no parent of
// its own is placed (and from which it is taken again when it leaves). Listens to the scene's registry.
class CSceneTransformGraph : public CGenericObjectManagerListener<CSceneObject>
{
  public:
    /// A fresh root node: identity, no parent.
    CSceneTransformGraph();
    /// Makes the root's children roots before letting the root go: parent and children hold each other, so a
    /// root dropped with children would keep the whole tree alive.
    ~CSceneTransformGraph() override;
    CSceneTransformGraph(const CSceneTransformGraph&) = delete;
    CSceneTransformGraph& operator=(const CSceneTransformGraph&) = delete;

    const CTransformNodePtr& GetRoot() const
    {
        return m_root;
    }

    void OnObjectRegistered(CSceneObject* object) override;
    void OnObjectUnregistered(CSceneObject* object) override;

  private:
    CTransformNodePtr m_root;
};
