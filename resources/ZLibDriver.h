#pragma once

#include "resources/Driver.h"

namespace FileSystem
{

/// Serves mount points of zip packs ("zlib"). Keeps no pack open: names are looked up in the pack's
/// index and the pack is opened once per read. Entry names compare exactly, letter case included.
class ZLibDriver : public Driver
{
  public:
    std::string GetName() const override { return "zlib"; }
    bool Resolve(const MountPointPtr& mountPoint, const Path& name, ObjectInfo& info) override;
    /// A wrong password fails with CannotOpen (or ReadError when the check byte happens to match);
    /// corrupt data and CRC mismatches fail with ReadError. No bytes are handed out on failure.
    bool Read(const MountPointPtr& mountPoint, BufferPtr& out, const ObjectInfo& info) override;
    bool Load(const MountPointPtr& mountPoint, const Path& name, BufferPtr& out, ObjectInfo& info) override;
    using Driver::Load;
};

} // namespace FileSystem
