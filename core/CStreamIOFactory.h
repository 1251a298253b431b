#pragma once

#include "core/CStreamIO.h"
#include "core/Singleton.h"

#include <boost/intrusive_ptr.hpp>

// Makes file I/O objects by path.
class CStreamIOFactory : public Singleton<CStreamIOFactory, SingletonBehavior::SelfDestroy>
{
  public:
    /// A file opened for writing, created when missing and emptied when present; it may have failed to open
    /// (test IsOpen). Null for a null path.
    boost::intrusive_ptr<CStreamIO> CreateFileStream(const char* path);
};

// The logger's stream maker: stateless, never destroyed; the log configuration obtains it before making
// each file stream.
class CStreamFactory : public Singleton<CStreamFactory, SingletonBehavior::DoNotSelfDestroy>
{
};
