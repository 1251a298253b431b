#pragma once

#include "core/SmartBase.h"
#include "core/TransformFwd.h"
#include "scene/Fwd.h"

#include <memory>

// One scene: its transform graph and its object registry, the graph being the registry's first listener.
// Destroying the context takes the graph out first and then destroys the registry, which unregisters every object
// (deleting those that are not eternal) while its remaining listeners hear of each.
class CSceneContext : public SmartBase::Simple
{
  public:
    CSceneContext();
    ~CSceneContext() override;

    CSceneTransformGraph& GetTransformGraph()
    {
        return *m_graph;
    }
    CSceneObjectManager& GetObjectManager()
    {
        return *m_registry;
    }
    const CTransformNodePtr& GetTransformRoot() const;

  private:
    void CreateManagers();
    void DestroyManagers();

    std::unique_ptr<CSceneTransformGraph> m_graph;
    std::unique_ptr<CSceneObjectManager> m_registry;
};
