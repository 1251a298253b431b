/*
 * Lets scripts load single hint prototypes into the shared prototype storage, which records this
 * unit as their owner. The scene-object form is created under its own type key.
 */
#include "game/hints/CHintCustomProtoUnit.h"

#include "core/CParams.h"

bool CHintCustomProtoUnit::LoadPrototype(const CParams& params)
{
    if (!m_loader.LoadPrototype(params))
        return false;
    const bool added = CHintProtoStorage::Instance()->AddPending(m_loader, this);
    // The storage took the pair either way; nothing stays pending.
    m_loader.TakePending();
    return added;
}

bool CHintCustomProtoUnit::LoadPrototype(const ParamMap& params)
{
    // The map overload wraps the map in CParams and takes the same path.
    return LoadPrototype(CParams(params));
}

Name CHintCustomProtoUnitSceneObject::TypeKey()
{
    static const Name s_key("sceneobject/hint/protounit/custom");
    return s_key;
}

CHintCustomProtoUnitSceneObject::CHintCustomProtoUnitSceneObject() : CSceneObject(TypeKey())
{
}
