/*
 * Places each registered object that has no parent under the scene's root node and takes it off
 * again when it leaves.
 */
#include "scene/CSceneTransformGraph.h"

#include "core/CTransformNode.h"
#include "scene/CSceneObject.h"

CSceneTransformGraph::CSceneTransformGraph() : m_root(new CTransformNode())
{
}

CSceneTransformGraph::~CSceneTransformGraph()
{
    m_root->DetachChildren();
}

void CSceneTransformGraph::OnObjectRegistered(CSceneObject* object)
{
    if (!object->GetTransformParent())
        object->SetTransformParent(m_root);
}

void CSceneTransformGraph::OnObjectUnregistered(CSceneObject* object)
{
    // An object that was given another parent after registration keeps that parent.
    if (object->GetTransformParent() == m_root)
        object->SetTransformParent(nullptr);
}
