#pragma once

#include "core/CParams.h"
#include "core/StringEdict.h"

#include <string>

class TiXmlElement;

// One location as the locations definition describes it: read once at start-up, kept by the location manager.
struct LocationDesc
{
    /// The location's name, the key of every lookup.
    Name name;
    /// The location's folder, mounted while its library loads.
    std::string path;
    /// The definition library document, resolved inside the mounted folder.
    std::string definition;
    /// The location parameters (mode, saving, transitions...).
    CParams params;
};

/// Reads one "location" element: its "name" attribute, the "param" children "path" and "definition" (their "value"
/// attributes, required) and "params" (typed parameters, optional). False, with a debug line on "location.manager"
/// naming what was missing, when the element cannot be used.
bool ReadLocationDesc(const TiXmlElement* element, LocationDesc& out);
