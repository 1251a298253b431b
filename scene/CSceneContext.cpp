/*
 * Owns one scene's graph and registry. It creates the graph, then the registry, then subscribes
 * the graph; teardown unsubscribes the graph before destroying anything.
 */
#include "scene/CSceneContext.h"

#include "scene/CSceneObjectManager.h"
#include "scene/CSceneTransformGraph.h"

CSceneContext::CSceneContext()
{
    CreateManagers();
}

CSceneContext::~CSceneContext()
{
    DestroyManagers();
}

const CTransformNodePtr& CSceneContext::GetTransformRoot() const
{
    return m_graph->GetRoot();
}

void CSceneContext::CreateManagers()
{
    m_graph = std::make_unique<CSceneTransformGraph>();
    m_registry = std::make_unique<CSceneObjectManager>();
    m_registry->AddListener(m_graph.get());
}

void CSceneContext::DestroyManagers()
{
    m_registry->RemoveListener(m_graph.get());
    // The graph has already left the registry's listeners by now. The registry's destruction,
    // which unregisters objects, is therefore never reported to a deleted graph.
    m_graph.reset();
    m_registry.reset();
}
