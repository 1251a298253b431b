#pragma once

#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <string>

// 16-byte UUIDs identify components and saved objects.
using Guid = boost::uuids::uuid;

/// A new random (version 4) GUID from one process-wide generator; safe from any thread.
Guid NewGuid();
void NewGuid(Guid& out);
/// Restarts the generator from `seed` in place of the system's entropy: the GUIDs that follow repeat on every run
/// with the same seed (a play-through's saved scenes and pictures).
void SeedGuidGenerator(uint32_t seed);
/// 36 characters: lowercase hexadecimal grouped 8-4-4-4-12 with dashes, no braces.
std::string FormatGuid(const Guid& guid);
