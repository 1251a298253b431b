#pragma once

#include "resources/Driver.h"

namespace FileSystem
{

/// Serves mount points of operating-system folders ("stdlib"). Content is written for a system whose
/// names ignore letter case: the exact name is tried first, then each component without regard to case.
class StdLibDriver : public Driver
{
  public:
    std::string GetName() const override { return "stdlib"; }
    bool Resolve(const MountPointPtr& mountPoint, const Path& name, ObjectInfo& info) override;
    bool Read(const MountPointPtr& mountPoint, BufferPtr& out, const ObjectInfo& info) override;
    bool Load(const MountPointPtr& mountPoint, const Path& name, BufferPtr& out, ObjectInfo& info) override;
    using Driver::Load;
};

} // namespace FileSystem
