#pragma once

#include <boost/intrusive_ptr.hpp>

#include <cstdint>

// Forward declarations of the resource manager and its counted pointer aliases.
class TiXmlElement;

namespace Resources
{
class Entity;
class PrivateData;
class Index;
class Header;
class Context;
class Instance;
class Handler;
class Request;
class RequestListener;
class IndexManager;
class Registry;
class LibraryScope;
class Task;
class TaskDispatch;
class TaskSet;
class Loader;

using EntityPtr = boost::intrusive_ptr<Entity>;
using IndexPtr = boost::intrusive_ptr<Index>;
using HeaderPtr = boost::intrusive_ptr<Header>;
using ContextPtr = boost::intrusive_ptr<Context>;
using InstancePtr = boost::intrusive_ptr<Instance>;
using HandlerPtr = boost::intrusive_ptr<Handler>;
using RequestPtr = boost::intrusive_ptr<Request>;
using TaskPtr = boost::intrusive_ptr<Task>;

/// A resource id: type id << 24 | 24-bit index.
using ResourceId = uint32_t;
constexpr ResourceId kNoResource = 0xFFFFFFFFu;
constexpr int kTypeCount = 16;
constexpr uint32_t kMaxIndex = 0xFFFFFFu;

// Type ids of the kinds this module handles; later modules name theirs beside their handlers.
constexpr int kRawTypeId = 0;
constexpr int kDocumentTypeId = 1;
constexpr int kLibraryTypeId = 2;
constexpr int kStringTableTypeId = 15;

constexpr int TypeOf(ResourceId id)
{
    return static_cast<int>(id >> 24);
}
constexpr ResourceId MakeId(int typeId, uint32_t index)
{
    return static_cast<ResourceId>(typeId) << 24 | index;
}
/// Not -1 and of a type below 16 (the 24-bit index always fits).
constexpr bool IsValidId(ResourceId id)
{
    return id != kNoResource && TypeOf(id) < kTypeCount;
}

enum class Status : int
{
    Idle = 0,
    Invalid = 1,
    Requested = 2,
    Loaded = 3,
    Deployed = 4,
    Ready = 5
};

// Entity flag bits: the low byte is the load state, the third byte the registration state.
namespace EntityFlags
{
constexpr uint32_t Requested = 0x1;    // an asynchronous acquisition is in flight
constexpr uint32_t SourceLoaded = 0x2; // the source data is loaded
constexpr uint32_t Deployed = 0x4;     // the deploy step succeeded
constexpr uint32_t Ready = 0x8;        // the deploy step has run
constexpr uint32_t Registered = 0x10000;
constexpr uint32_t Published = 0x20000;
constexpr uint32_t Locked = 0x40000;
constexpr uint32_t Deleted = 0x80000;
constexpr uint32_t Failed = 0x100000;
constexpr uint32_t LoadState = Requested | SourceLoaded | Deployed | Ready;
} // namespace EntityFlags
} // namespace Resources
