/*
 * Builds a location from its description, whose name also names its context.
 */
#include "game/locations/CLocation.h"

#include "game/locations/LocationDesc.h"

CLocation::CLocation(const LocationDesc& desc) : m_name(desc.name), m_desc(&desc), m_context(desc.name)
{
}

CLocation::~CLocation() = default;
