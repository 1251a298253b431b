#pragma once

#include "core/StringEdict.h"
#include "resources/ResourceFwd.h"

#include <string>

// The resource manager: process-wide tables of types and handlers, ids, entities and names.
// Main-thread only; nothing here logs or throws: failures are null, false or -1.
namespace Resources
{

// Start-up and shut-down.
/// Gives slot i the type id i; before that every slot's type id is 16.
void InitTypeTable();
/// Replaces the handler of the handler's type id and type name; null is ignored.
void RegisterHandler(const HandlerPtr& handler);
/// Empties the handler table and the name map.
void UnregisterHandlers();
/// Releases, resets and marks Deleted every entity, empties the maps, the allocators and the global registry.
void Shutdown();

// Handlers; a miss gives a shared empty reference.
const HandlerPtr& GetHandler(ResourceId id);
const HandlerPtr& GetHandlerOfType(int typeId);
const HandlerPtr& FindHandlerByName(Name typeName);

// Names.
/// Writes the normal form of `text` into the shared name buffer and returns its length.
int NormalizeName(const char* text);
/// The shared name buffer (valid until the next normalisation).
const char* NameBuffer();
/// Interns the name buffer's content; a negative length measures it.
ResourceName InternNormalizedName(int length);
/// Each returns false and the empty name for null, empty or nothing-surviving input.
bool MakeName(const char* text, ResourceName& out);
bool MakeNameFromString(const std::string& text, ResourceName& out);
bool MakeNameFromEdict(ResourceName name, ResourceName& out);
/// File paths: the wide text goes through the file-system library's narrow conversion first.
bool MakeNameFromWide(const std::wstring& text, ResourceName& out);

// Entities.
/// A new registered (not published) entity of the type, or null.
EntityPtr CreateEntity(int typeId);
EntityPtr Create(int typeId);
EntityPtr CreateOfType(int typeId);
/// Creates the entity and makes it a member of the library the context id belongs to.
EntityPtr CreateInLibrary(int typeId, ResourceId contextId);
/// The registered, not deleted entity of the id, or null.
EntityPtr Find(ResourceId id);
/// As Find, deleted entities included.
EntityPtr FindEntityById(ResourceId id);
/// The same entity when it exists and is not deleted, else null.
EntityPtr LiveRef(const EntityPtr& entity);
bool Destroy(const EntityPtr& entity);
/// False when not found or locked.
bool Delete(ResourceId id);
bool Lock(ResourceId id);
/// False when not found; true when the count is (now) 0.
bool Unlock(ResourceId id);

// Life cycle by id or entity.
bool Acquire(ResourceId id);
bool Deploy(ResourceId id);
bool Dispatch(const EntityPtr& entity);
Status GetStatus(const EntityPtr& entity);

// Parts; a null entity gives a shared empty slot. The first three create a missing part through the handler.
const IndexPtr& GetIndex(const EntityPtr& entity);
const HeaderPtr& GetHeader(const EntityPtr& entity);
const InstancePtr& GetInstance(const EntityPtr& entity);
const InstancePtr& GetInstanceRef(const EntityPtr& entity);
const InstancePtr& InstanceOfLive(const EntityPtr& entity);
ResourceName GetName(const EntityPtr& entity);

// Names and publication.
bool SetName(const EntityPtr& entity, ResourceName name);
bool AddAlias(const EntityPtr& entity, ResourceName name);
bool PublishEntity(const EntityPtr& entity);
bool Publish(ResourceId id);
bool UnpublishEntity(const EntityPtr& entity);
bool Unpublish(ResourceId id);

// Lookups by name; never a deleted entity.
EntityPtr FindByName(int typeId, ResourceName name);
EntityPtr FindInLibraryScope(int typeId, ResourceName name, ResourceId contextId);
/// The context's library first, then the published resources.
EntityPtr FindByNameOrIndex(int typeId, ResourceName name, ResourceId contextId);
/// The id itself for a library, else the entity's parent library; -1 when not found.
ResourceId LibraryIdOf(ResourceId id);
/// The member bookkeeping of the library of LibraryIdOf(id), or null.
LibraryScope* LibraryInstanceOf(ResourceId id);
LibraryScope* LibraryInstanceOfEntity(const EntityPtr& entity);

} // namespace Resources
