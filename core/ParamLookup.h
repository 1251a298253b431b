#pragma once

#include "core/CParamValue.h"

/// The payload stored under the key when it holds exactly the kind T; null otherwise (missing key, other kind).
template <class T> const T* FindTypedParam(const ParamMap& map, Name key)
{
    const CParamValue* value = nullptr;
    return FindParamValue(map, key, &value) ? value->TryGet<T>() : nullptr;
}
