/*
 * Makes a location named after its description, which it holds by address.
 */
#include "game/flow/CLocation.h"

#include "game/flow/LocationDesc.h"

CLocation::CLocation(const LocationDesc& desc) : m_name(desc.name), m_desc(&desc), m_context(desc.name)
{
}

CLocation::~CLocation() = default;
