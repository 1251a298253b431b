/*
 * Loads hint prototypes from XML elements or from param blocks and keeps them by id, along with
 * the set of keys flagged as default. Both loaders build through BuildPrototype. It starts from a
 * clone of the named base when one exists, moves the "view" and "controller" blocks into their own
 * maps and merges the rest into params. While a unit loads, a UnitRecorder listens to the storage,
 * so the unit learns each key actually stored and whether it is a default. OnPrototypeAdded and
 * OnPrototypeRemoved keep the default keys in step and pass the event on to listeners.
 */
#include "game/hints/CHintProtoStorage.h"

#include "core/CParamValue.h"
#include "core/Log.h"
#include "core/ParamXml.h"

#include <tinyxml.h>

namespace
{
const char* const kElement = "hint";

// Records in a proto unit what one load really added.
class UnitRecorder : public CHintProtoStorageListener
{
  public:
    explicit UnitRecorder(CHintProtoUnit& unit) : m_unit(unit)
    {
    }
    void OnPrototypeAdded(Name key, CHintProto* proto) override
    {
        // Records the stored key together with its default flag, as the storage announces it.
        m_unit.OnPrototypeAdded(key, proto->HasFlag(HintProtoFlags::kDefault));
    }

  private:
    CHintProtoUnit& m_unit;
};

/// Moves a "view" or "controller" block of `map` into `target` (merged), dropping the key whatever its kind.
void TakeBlock(ParamMap& map, const char* key, CParams& target)
{
    auto found = map.find(Name(key));
    if (found == map.end())
        return;
    // A value of another kind is not merged, but its key is still erased below.
    if (const ParamMap* block = found->second.TryGet<ParamMap>())
        MergeParams(target.ToMap(), *block);
    // Erasing the key keeps the block out of the general params merged afterwards.
    map.erase(found);
}
} // namespace

namespace HintProtoDetail
{
std::unique_ptr<CHintProto> BuildPrototype(Name id, Name base, ParamMap map, const char* channel)
{
    std::unique_ptr<CHintProto> proto;
    // A base that is missing or fails to clone only warns, and the prototype is built from its own
    // values alone.
    if (!base.Empty())
    {
        const CHintProto* stored = CHintProtoStorage::Instance()->FindPrototype(base);
        if (!stored)
            LogPrint(LOG_WARN, channel, "Base prototype was not defined (%s: %s)", id.c_str(), base.c_str());
        else if (!(proto = stored->Clone()))
            LogPrint(LOG_WARN, channel, "Failed to clone base prototype (%s: %s)", id.c_str(), base.c_str());
    }
    if (!proto)
        proto = std::make_unique<CHintProto>();
    // The blocks are merged into the clone's copies, so a derived prototype starts from its base's
    // stage and view settings.
    TakeBlock(map, "view", proto->viewParams);
    TakeBlock(map, "controller", proto->controllerParams);
    MergeParams(proto->params.ToMap(), map);
    // Dispatch fields are read after merging, so base and own values both count.
    proto->ReadDispatchParams();
    return proto;
}
} // namespace HintProtoDetail

bool CHintProtoFilesProvider::GetFiles(std::vector<std::string>& files)
{
    // No files are provided: the list comes back empty and the call succeeds.
    files.clear();
    return true;
}

const TiXmlElement* CHintProtoEnumerator::First(const TiXmlElement* root) const
{
    return root ? root->FirstChildElement(kElement) : nullptr;
}

const TiXmlElement* CHintProtoEnumerator::Next(const TiXmlElement* element) const
{
    return element ? element->NextSiblingElement(kElement) : nullptr;
}

ProtoPairPtr<Name, CHintProto> CHintProtoLoader::LoadPrototype(const TiXmlElement* element)
{
    const char* idText = element ? element->Attribute("id") : nullptr;
    // A null element, or one with a missing or empty id, is an error and yields no prototype.
    if (!idText || !*idText)
    {
        LogPrint(LOG_ERROR, "hint.prototype", "Failed to read prototype key");
        return nullptr;
    }
    const Name id(idText);
    ParamMap map;
    // A value that does not read would leave the prototype quietly without it: every such value is named, and
    // the prototype is not stored.
    ParamReadNotes notes;
    const bool read = ReadParamsElement(element, map);
    for (const std::string& name : notes.Skipped())
        LogPrint(LOG_ERROR, "hint.prototype", "Unreadable prototype param \"%s\" (%s)", name.c_str(), id.c_str());
    if (!read || !notes.Skipped().empty())
    {
        LogPrint(LOG_ERROR, "hint.prototype", "Failed to read prototype params (%s)", id.c_str());
        return nullptr;
    }
    const char* baseText = element->Attribute("base");
    auto pair = std::make_unique<ProtoPair<Name, CHintProto>>();
    pair->key = id;
    // A missing "base" attribute becomes an empty name, which builds without a base.
    pair->proto = HintProtoDetail::BuildPrototype(id, Name(baseText ? baseText : ""), std::move(map), "hint.prototype");
    return pair;
}

ProtoPairPtr<Name, CHintProto> CHintCustomProtoLoader::TakePending()
{
    return std::move(m_pending);
}

bool CHintCustomProtoLoader::LoadPrototype(const CParams& params)
{
    // Clearing first means a failed load leaves nothing pending from an earlier call.
    m_pending.reset();
    ParamMap map = params.ToMap();
    Name id;
    if (!GetTypedParam(map, Name("id"), id) || id.Empty())
    {
        LogPrint(LOG_ERROR, "hint.proto.unit", "Failed to read prototype key");
        return false;
    }
    // "id" and "base" are removed so they do not end up among the prototype's params.
    map.erase(Name("id"));
    Name base;
    GetTypedParam(map, Name("base"), base);
    map.erase(Name("base"));
    auto pair = std::make_unique<ProtoPair<Name, CHintProto>>();
    pair->key = id;
    pair->proto = HintProtoDetail::BuildPrototype(id, base, std::move(map), "hint.proto.unit");
    m_pending = std::move(pair);
    return true;
}

CHintProtoStorage::~CHintProtoStorage()
{
    // The shared loader is cleared only if it still points at this storage.
    if (CHintProtoUnit::GetLoader() == this)
        CHintProtoUnit::SetLoader(nullptr);
}

void CHintProtoStorage::Initialize()
{
    CHintProtoUnit::SetLoader(this);
    LoadProvidedFiles();
}

void CHintProtoStorage::LoadPrototypes(const TiXmlElement* root, bool clear)
{
    if (clear)
    {
        Clear();
        // The default keys are emptied along with the prototypes. The base load is then told not
        // to clear again.
        m_defaultKeys.clear();
    }
    CHintProtoStorageBase::LoadPrototypes(root, false);
}

bool CHintProtoStorage::AddPending(CHintProtoLoader& loader, CHintProtoUnit* unit)
{
    if (!unit)
        return Insert(loader.TakePending());
    // The recorder lives on the stack, so it listens only for this one insert and is removed
    // before it goes out of scope.
    UnitRecorder recorder(*unit);
    AddListener(&recorder);
    const bool stored = Insert(loader.TakePending());
    RemoveListener(&recorder);
    return stored;
}

bool CHintProtoStorage::RemovePrototype(Name key)
{
    return CHintProtoStorageBase::RemovePrototype(key);
}

CHintProto* CHintProtoStorage::FindPrototype(Name key) const
{
    // An empty key is never looked up.
    return key.Empty() ? nullptr : Find(key);
}

Name CHintProtoStorage::GetPrototypeDispatcher(Name key) const
{
    const CHintProto* proto = FindPrototype(key);
    return proto ? proto->dispatcher : Name();
}

Name CHintProtoStorage::GetPrototypeSpawner(Name key) const
{
    const CHintProto* proto = FindPrototype(key);
    return proto ? proto->spawner : Name();
}

bool CHintProtoStorage::LoadPrototypes(CHintProtoUnit& unit, const TiXmlElement* element)
{
    UnitRecorder recorder(unit);
    AddListener(&recorder);
    LoadPrototypes(element, false);
    RemoveListener(&recorder);
    // Reports success whatever the element held; the unit has recorded only the keys that were
    // actually stored.
    return true;
}

void CHintProtoStorage::RemovePrototypes(CHintProtoUnit& unit)
{
    // Removes every key the unit recorded when it loaded.
    for (const Name& key : unit.GetKeys())
        RemovePrototype(key);
}

void CHintProtoStorage::OnPrototypeAdded(const Name& key, CHintProto* proto)
{
    // The default set is updated before listeners hear of the prototype, so they see it already in
    // step.
    if (proto->HasFlag(HintProtoFlags::kDefault))
        m_defaultKeys.insert(key);
    NotifyListeners([&](CHintProtoStorageListener* listener) { listener->OnPrototypeAdded(key, proto); });
}

void CHintProtoStorage::OnPrototypeRemoved(const Name& key, CHintProto* proto)
{
    if (proto->HasFlag(HintProtoFlags::kDefault))
        m_defaultKeys.erase(key);
    NotifyListeners([&](CHintProtoStorageListener* listener) { listener->OnPrototypeRemoved(key, proto); });
}
