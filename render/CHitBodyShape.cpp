/*
 * Adds the int priority to the base keys; an absent priority keeps its current value.
 */
#include "render/CHitBodyShape.h"

#include "core/CParamValue.h"
#include "render/HitBodyKeys.h"

void CHitBodyShape::Read(const ParamMap& params)
{
    CHitBodyObject::Read(params);
    GetTypedParam(params, HitBodyKeys::Priority(), m_priority);
}

void CHitBodyShape::Write(ParamMap& params) const
{
    CHitBodyObject::Write(params);
    params[HitBodyKeys::Priority()].SetInt(m_priority);
}
