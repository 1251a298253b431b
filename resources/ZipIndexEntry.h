#pragma once

#include "core/SmartBase.h"

#include <cstdint>

namespace FileSystem::ZLib
{

/// Where one entry of a pack lies; found by a hash probe instead of a scan of the central directory.
class IndexEntry : public SmartBase::Atomic
{
  public:
    int32_t type = 0; ///< 0 unknown, 1 file, 2 folder
    uint32_t size = 0;
    uint32_t directoryPosition = 0;
    uint32_t fileNumber = 0;
};

} // namespace FileSystem::ZLib
