/*
 * Keeps process-wide per-type tables: an index allocator, a map from id to entity, and a handler
 * for each of the 16 type ids, plus a handler map by name and one shared name buffer. CreateEntity
 * takes an index from the type's allocator, builds the id, lets the handler make the entity and
 * registers it in the map. Destroy undoes all of that and marks the entity Deleted. The Get* part
 * accessors build a missing index, header or instance through the same handler. InitTypeTable and
 * RegisterHandler must run before any creation; until then every creation returns null.
 */
#include "resources/ResourceManager.h"

#include "resources/Entity.h"
#include "resources/Handler.h"
#include "resources/Header.h"
#include "resources/Index.h"
#include "resources/Instance.h"
#include "resources/LibraryScope.h"
#include "resources/Registry.h"

#include <boost/filesystem/path.hpp>

#include <array>
#include <cstring>
#include <deque>
#include <map>
#include <vector>

namespace Resources
{
namespace
{

// Indices of one type, reused oldest-freed first.
struct IdAllocator
{
    // One past the largest 24-bit index (0x1000000). Allocate returns it only when no index is
    // left.
    static constexpr uint32_t kExhausted = kMaxIndex + 1;

    // Fresh indices count up from 0. Once next passes 0xFFFFFF, only freed indices can be handed
    // out.
    uint32_t Allocate()
    {
        if (freed.empty())
            return next > kMaxIndex ? kExhausted : next++;
        const uint32_t index = freed.front();
        freed.pop_front();
        return index;
    }
    // There is no duplicate check, so the same index freed twice would be handed out twice.
    void Free(uint32_t index)
    {
        freed.push_back(index);
    }

    uint32_t next = 0;
    std::deque<uint32_t> freed;
};

struct TypeSlot
{
    // Starts at 16, which is not a valid type. Before InitTypeTable, MakeId(16, 0) gives
    // 0x10000000, IsValidId rejects it and CreateEntity returns null.
    int32_t typeId = kTypeCount;
    IdAllocator ids;
};

struct Tables
{
    std::array<TypeSlot, kTypeCount> slots;
    std::array<std::map<ResourceId, EntityPtr>, kTypeCount> entities;
    std::array<HandlerPtr, kTypeCount> handlers;
    std::map<Name, HandlerPtr> handlersByName;
    // Holds the last result of NormalizeName. NameBuffer and InternNormalizedName read it from
    // here.
    char nameBuffer[257] = {};
};

// Never destroyed: entity objects still held at process exit leave their libraries through these tables.
Tables& T()
{
    static Tables* s_tables = new Tables();
    return *s_tables;
}

// The empty values returned by reference on a miss, so the accessors never hand out a reference to
// a temporary.
const HandlerPtr s_noHandler;
const IndexPtr s_noIndex;
const HeaderPtr s_noHeader;
const InstancePtr s_noInstance;

bool ValidType(int typeId)
{
    return typeId >= 0 && typeId < kTypeCount;
}

// Gives an allocated index back unless the entity that uses it was registered.
class IndexGuard
{
  public:
    IndexGuard(IdAllocator& ids, uint32_t index) : m_ids(ids), m_index(index)
    {
    }
    IndexGuard(const IndexGuard&) = delete;
    IndexGuard& operator=(const IndexGuard&) = delete;
    ~IndexGuard()
    {
        if (!m_committed)
            m_ids.Free(m_index);
    }
    void Commit()
    {
        m_committed = true;
    }

  private:
    IdAllocator& m_ids;
    uint32_t m_index;
    bool m_committed = false;
};

} // namespace

void InitTypeTable()
{
    for (int i = 0; i < kTypeCount; ++i)
        T().slots[static_cast<size_t>(i)].typeId = i;
}

// A second handler for the same type id replaces the first in both maps. The earlier handler's
// name entry stays mapped to it unless the new handler has the same name.
void RegisterHandler(const HandlerPtr& handler)
{
    if (!handler || !ValidType(handler->TypeId()))
        return;
    T().handlers[static_cast<size_t>(handler->TypeId())] = handler;
    T().handlersByName[handler->TypeName()] = handler;
}

void UnregisterHandlers()
{
    for (HandlerPtr& handler : T().handlers)
        handler.reset();
    T().handlersByName.clear();
}

// Each type is handled in turn. The entities are copied out first because releasing one can
// destroy another through Destroy, which erases from the same map during the pass. At the end the
// allocators restart at index 0, so ids handed out after this can repeat ids used before.
void Shutdown()
{
    for (int type = 0; type < kTypeCount; ++type)
    {
        auto& map = T().entities[static_cast<size_t>(type)];
        std::vector<EntityPtr> entities;
        entities.reserve(map.size());
        for (const auto& entry : map)
            entities.push_back(entry.second);
        const HandlerPtr handler = GetHandlerOfType(type);
        for (const EntityPtr& entity : entities)
        {
            if (entity->Has(EntityFlags::Deleted))
                continue; // destroyed by a library released earlier in this pass
            if (handler)
            {
                handler->Release(entity);
                handler->ResetEntity(entity);
            }
            entity->SetFlags(EntityFlags::Deleted);
            entity->SetLibrary(kNoResource);
        }
        map.clear();
        IdAllocator& ids = T().slots[static_cast<size_t>(type)].ids;
        ids.next = 0;
        ids.freed.clear();
    }
    GlobalRegistry().Clear();
}

// kNoResource has type 255, so it gets the empty handler.
const HandlerPtr& GetHandler(ResourceId id)
{
    return GetHandlerOfType(TypeOf(id));
}

const HandlerPtr& GetHandlerOfType(int typeId)
{
    return ValidType(typeId) ? T().handlers[static_cast<size_t>(typeId)] : s_noHandler;
}

const HandlerPtr& FindHandlerByName(Name typeName)
{
    if (typeName.Empty())
        return s_noHandler;
    auto it = T().handlersByName.find(typeName);
    return it == T().handlersByName.end() ? s_noHandler : it->second;
}

// The length returned is that of the normal form, which can differ from the input's length; 0
// means nothing survived normalisation.
int NormalizeName(const char* text)
{
    const std::string normal = NormalizedName(text);
    std::memcpy(T().nameBuffer, normal.data(), normal.size());
    T().nameBuffer[normal.size()] = '\0';
    return static_cast<int>(normal.size());
}

const char* NameBuffer()
{
    return T().nameBuffer;
}

// A negative length means the buffer's length is taken with strlen. Zero gives the empty name
// without interning anything.
ResourceName InternNormalizedName(int length)
{
    const size_t size = length < 0 ? std::strlen(T().nameBuffer) : static_cast<size_t>(length);
    if (size == 0)
        return ResourceName();
    return ResourceName::FromHandle(EdictTable::Intern(1, T().nameBuffer, size));
}

// The output is set to the empty name first, so every false return leaves it empty.
bool MakeName(const char* text, ResourceName& out)
{
    out = ResourceName();
    if (!text || !*text)
        return false;
    const int length = NormalizeName(text);
    if (length == 0)
        return false;
    out = InternNormalizedName(length);
    return !out.Empty();
}

bool MakeNameFromString(const std::string& text, ResourceName& out)
{
    return MakeName(text.c_str(), out);
}

bool MakeNameFromEdict(ResourceName name, ResourceName& out)
{
    return MakeName(name.c_str(), out);
}

// boost::filesystem::path converts the wide text to the narrow encoding and throws on characters
// it cannot convert. That exception is caught and the call returns false.
bool MakeNameFromWide(const std::wstring& text, ResourceName& out)
{
    out = ResourceName();
    if (text.empty())
        return false;
    std::string narrow;
    try
    {
        narrow = boost::filesystem::path(text).string();
    }
    catch (const std::exception&)
    {
        return false; // not representable in the narrow encoding
    }
    return MakeName(narrow.c_str(), out);
}

// Every early return after the allocation lets the guard give the index back. A call with no
// handler for the type, or before InitTypeTable, therefore uses up no index.
EntityPtr CreateEntity(int typeId)
{
    if (!ValidType(typeId))
        return nullptr;
    TypeSlot& slot = T().slots[static_cast<size_t>(typeId)];
    const uint32_t index = slot.ids.Allocate();
    if (index > kMaxIndex)
        return nullptr;
    IndexGuard guard(slot.ids, index);
    // For example, type 2 with index 5 gives the id 0x02000005.
    const ResourceId id = MakeId(slot.typeId, index);
    const HandlerPtr handler = GetHandlerOfType(typeId);
    if (!handler)
        return nullptr;
    EntityPtr entity;
    handler->CreateEntity(entity, id);
    if (!entity || !IsValidId(id))
        return nullptr;
    auto& map = T().entities[static_cast<size_t>(TypeOf(id))];
    // emplace keeps an entry that already exists. Comparing the stored pointer with the new one
    // finds out whether this entity really went in.
    auto inserted = map.emplace(id, entity);
    if (inserted.first->second != entity)
        return nullptr;
    entity->Set(EntityFlags::Registered);
    entity->Clear(EntityFlags::Deleted);
    // The index now belongs to the registered entity, so the guard must not free it.
    guard.Commit();
    return entity;
}

EntityPtr Create(int typeId)
{
    return CreateEntity(typeId);
}

EntityPtr CreateOfType(int typeId)
{
    return ValidType(typeId) ? CreateEntity(typeId) : nullptr;
}

// When the context id belongs to no library, LibraryIdOf returns -1 and the entity is made a
// member of no library.
EntityPtr CreateInLibrary(int typeId, ResourceId contextId)
{
    if (!ValidType(typeId))
        return nullptr;
    EntityPtr entity = CreateEntity(typeId);
    if (entity)
        entity->SetLibrary(LibraryIdOf(contextId));
    return entity;
}

EntityPtr FindEntityById(ResourceId id)
{
    if (!IsValidId(id))
        return nullptr;
    const auto& map = T().entities[static_cast<size_t>(TypeOf(id))];
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second;
}

// Unlike FindEntityById, an entity marked Deleted is turned into null here.
EntityPtr Find(ResourceId id)
{
    EntityPtr entity = FindEntityById(id);
    return LiveRef(entity);
}

EntityPtr LiveRef(const EntityPtr& entity)
{
    return entity && !entity->Has(EntityFlags::Deleted) ? entity : nullptr;
}

// Destroying an entity that is already Deleted returns true and does nothing more, so a second
// Destroy is harmless.
bool Destroy(const EntityPtr& entityRef)
{
    EntityPtr entity = entityRef; // the caller's reference may be the map's own
    if (!entity)
        return false;
    if (entity->Has(EntityFlags::Deleted))
        return true;
    const ResourceId id = entity->Id();
    if (!IsValidId(id))
        return false;
    auto& map = T().entities[static_cast<size_t>(TypeOf(id))];
    auto it = map.find(id);
    if (it != map.end() && it->second == entity)
    {
        map.erase(it);
        // Only a registered entity owns its index; giving back another's would hand it out twice.
        T().slots[static_cast<size_t>(TypeOf(id))].ids.Free(id & kMaxIndex);
    }
    // The registry entry is removed through the entity's index part, whether or not the map held
    // the entity.
    GlobalRegistry().Remove(entity->IndexPart().get());
    if (const HandlerPtr handler = GetHandler(id))
    {
        handler->Release(entity);
        handler->ResetEntity(entity);
    }
    // The flags change last, after the handler's Release and ResetEntity have seen the entity as
    // it was.
    entity->Clear(EntityFlags::Registered | EntityFlags::Published);
    entity->Set(EntityFlags::Deleted);
    return true;
}

// The check uses the Locked flag, not the lock count that Lock and Unlock change.
bool Delete(ResourceId id)
{
    EntityPtr entity = Find(id);
    if (!entity || entity->Has(EntityFlags::Locked))
        return false;
    return Destroy(entity);
}

bool Lock(ResourceId id)
{
    EntityPtr entity = Find(id);
    if (!entity)
        return false;
    entity->AddLock();
    return true;
}

// Unlocking an entity whose lock count is 0 returns true and leaves it unchanged. Otherwise the
// result is DropLock's.
bool Unlock(ResourceId id)
{
    EntityPtr entity = Find(id);
    if (!entity)
        return false;
    if (entity->LockCount() == 0)
        return true;
    return entity->DropLock();
}

// The part is created once, on first use. With no handler for the type, the entity's empty part is
// returned as it is.
const IndexPtr& GetIndex(const EntityPtr& entity)
{
    if (!entity)
        return s_noIndex;
    if (!entity->IndexPart())
        if (const HandlerPtr& handler = GetHandler(entity->Id()))
        {
            IndexPtr index;
            handler->CreateIndex(index);
            entity->SetIndex(index);
        }
    return entity->IndexPart();
}

const HeaderPtr& GetHeader(const EntityPtr& entity)
{
    if (!entity)
        return s_noHeader;
    if (!entity->HeaderPart())
        if (const HandlerPtr& handler = GetHandler(entity->Id()))
        {
            HeaderPtr header;
            handler->CreateHeader(header);
            entity->SetHeader(header);
        }
    return entity->HeaderPart();
}

const InstancePtr& GetInstance(const EntityPtr& entity)
{
    if (!entity)
        return s_noInstance;
    if (!entity->InstancePart())
        if (const HandlerPtr& handler = GetHandler(entity->Id()))
        {
            InstancePtr instance;
            handler->CreateInstance(instance);
            entity->SetInstance(instance);
        }
    return entity->InstancePart();
}

// Unlike GetInstance, this never creates a missing instance.
const InstancePtr& GetInstanceRef(const EntityPtr& entity)
{
    return entity ? entity->InstancePart() : s_noInstance;
}

// Also gives the empty value for a Deleted entity.
const InstancePtr& InstanceOfLive(const EntityPtr& entity)
{
    return entity && !entity->Has(EntityFlags::Deleted) ? entity->InstancePart() : s_noInstance;
}

// Never creates an index part, so an entity without one has the empty name.
ResourceName GetName(const EntityPtr& entity)
{
    return entity && entity->IndexPart() ? entity->IndexPart()->PrimaryName() : ResourceName();
}

} // namespace Resources
