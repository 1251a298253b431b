/*
 * Gives the hint proto unit scene object its type key, built once and returned by value.
 */
#include "scene/CHintProtoUnitSceneObject.h"

Name CHintProtoUnitSceneObject::TypeKey()
{
    static const Name s_key("sceneobject/hint/protounit");
    return s_key;
}

CHintProtoUnitSceneObject::CHintProtoUnitSceneObject() : CSceneObject(TypeKey())
{
}
