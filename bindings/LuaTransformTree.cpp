// Script classes TransformNode (CTransformNode, shared with the engine through counted references) with the global
// GetTransformRoot, and TransformObject (CTransformObject, the engine's transform owner; scripts reach it through the
// scene-object classes, and a reference to a destroyed one raises a script error). The TransformObject members
// accept nil, called through the class (TransformObject.GetTransform(value)).
// Index: node members, object members, RegisterTransformNode, RegisterTransformObject.
#include "bindings/ValueModules.h"
#include "core/CTransformNode.h"
#include "core/CTransformObject.h"
#include "scene/CSceneManager.h"
#include "script/LuaBindingSupport.h"

namespace
{

using LuaBinding::ObjectRef;
using NodeRef = ObjectRef<CTransformNode>;

NodeRef ParentOf(const CTransformNode& node)
{
    return LuaBinding::Borrow(node.GetParent().get());
}

/// Moves the node under `parent` (nil detaches it); false when the move is refused (the parent lies in the
/// node's own subtree, or the tree would have more than CTransformNode::kMaxLevels levels).
bool SetParent(CTransformNode& node, CTransformNode* parent)
{
    const CTransformNodePtr held(parent);
    if (node.GetParent() == held)
        return true;
    return node.SetParent(held);
}

void SetParentProperty(CTransformNode& node, CTransformNode* parent)
{
    SetParent(node, parent);
}

uint32_t Revision(const CTransformNode& node)
{
    return node.GetRevision();
}

EX::Transform LocalTransform(const CTransformNode& node)
{
    return node.GetLocalTransform();
}

EX::Transform WorldTransform(const CTransformNode& node)
{
    return node.GetWorldTransform();
}

/// The root node of the current scene context; nil while there is no scene manager (scripts do not create it: the
/// game application owns it) or no context.
NodeRef TransformRoot()
{
    const CSceneManager* manager = CSceneManager::InstancePointer();
    return LuaBinding::Borrow(manager ? manager->GetTransformRoot().get() : nullptr);
}

// TransformObject: free functions so that nil (a null object) is accepted.

EX::Transform ObjectTransform(CTransformObject* object)
{
    if (!object)
        return EX::Transform();
    object->SyncTransform();
    return object->GetTransform();
}

void SetObjectTransform(CTransformObject* object, const EX::Transform& transform)
{
    if (object)
        object->SetTransform(transform);
}

EX::Transform ObjectWorldTransform(CTransformObject* object)
{
    if (!object)
        return EX::Transform();
    object->SyncTransform();
    return object->GetWorldTransform();
}

void SetObjectWorldTransform(CTransformObject* object, const EX::Transform& transform)
{
    if (object)
        object->GetTransformNode()->SetWorldTransform(transform);
}

NodeRef ObjectNode(CTransformObject* object)
{
    return LuaBinding::Borrow(object ? object->GetTransformNode().get() : nullptr);
}

bool SetObjectNode(CTransformObject* object, CTransformNode* node)
{
    return object && node && object->SetTransformNode(CTransformNodePtr(node));
}

void SetObjectNodeProperty(CTransformObject* object, CTransformNode* node)
{
    SetObjectNode(object, node);
}

NodeRef ObjectParent(CTransformObject* object)
{
    return LuaBinding::Borrow(object ? object->GetTransformParent().get() : nullptr);
}

/// False for nil and when the move is refused.
bool SetObjectParent(CTransformObject* object, CTransformNode* parent)
{
    if (!object)
        return false;
    const CTransformNodePtr held(parent);
    if (object->GetTransformParent() == held)
        return true;
    return object->SetTransformParent(held);
}

void SetObjectParentProperty(CTransformObject* object, CTransformNode* parent)
{
    SetObjectParent(object, parent);
}

} // namespace

namespace ValueModules
{

void RegisterTransformNode(lua_State* state)
{
    luabind::module(state)[luabind::def("GetTransformRoot", &TransformRoot),
                           luabind::class_<CTransformNode, NodeRef>("TransformNode")
                               .def(luabind::constructor<>())
                               .def("GetParent", &ParentOf)
                               .def("SetParent", &SetParent)
                               .property("parent", &ParentOf, &SetParentProperty)
                               .def("GetRevision", &Revision)
                               .property("revision", &Revision)
                               .def("GetLocalTransform", &LocalTransform)
                               .def("SetLocalTransform", &CTransformNode::SetLocalTransform)
                               .property("transform", &LocalTransform, &CTransformNode::SetLocalTransform)
                               .def("GetWorldTransform", &WorldTransform)
                               .def("SetWorldTransform", &CTransformNode::SetWorldTransform)
                               .property("world_transform", &WorldTransform, &CTransformNode::SetWorldTransform)];
    LuaBinding::GuardConstructors<CTransformNode>(state);
}

void RegisterTransformObject(lua_State* state)
{
    luabind::module(state)
        [luabind::class_<CTransformObject, ObjectRef<CTransformObject>>("TransformObject")
             .def("GetTransform", &ObjectTransform)
             .def("SetTransform", &SetObjectTransform)
             .property("transform", &ObjectTransform, &SetObjectTransform)
             .def("GetWorldTransform", &ObjectWorldTransform)
             .def("SetWorldTransform", &SetObjectWorldTransform)
             .property("world_transform", &ObjectWorldTransform, &SetObjectWorldTransform)
             .def("GetTransformNode", &ObjectNode)
             .def("SetTransformNode", &SetObjectNode)
             .property("node", &ObjectNode, &SetObjectNodeProperty)
             .def("GetTransformParent", &ObjectParent)
             .def("SetTransformParent", &SetObjectParent)
             .property("parent_node", &ObjectParent, &SetObjectParentProperty)
             // The same functions reached through the class, for a value that may be nil:
             // TransformObject.GetTransform(object).
             .scope[luabind::def("GetTransform", &ObjectTransform), luabind::def("SetTransform", &SetObjectTransform),
                    luabind::def("GetWorldTransform", &ObjectWorldTransform),
                    luabind::def("SetWorldTransform", &SetObjectWorldTransform),
                    luabind::def("GetTransformNode", &ObjectNode), luabind::def("SetTransformNode", &SetObjectNode),
                    luabind::def("GetTransformParent", &ObjectParent),
                    luabind::def("SetTransformParent", &SetObjectParent)]];
}

} // namespace ValueModules
