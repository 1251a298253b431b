#pragma once

#include "core/StringEdict.h"

#include <map>
#include <vector>

// Parameter values without their variant: enough to pass maps and arrays by reference.
class CParamValue;
class CParams;

/// Named values, ordered by the names' handles (the order of first interning), never by their letters.
using ParamMap = std::map<Name, CParamValue>;
/// Values indexed from 0.
using ParamValueArray = std::vector<CParamValue>;
