#pragma once

#include <boost/uuid/uuid.hpp>

#include <string>

// 16-byte UUIDs identify components and saved objects.
using Guid = boost::uuids::uuid;

/// A new random (version 4) GUID from one process-wide generator; safe from any thread.
Guid NewGuid();
void NewGuid(Guid& out);
/// 36 characters: lowercase hexadecimal grouped 8-4-4-4-12 with dashes, no braces.
std::string FormatGuid(const Guid& guid);
