/*
 * Holds the location descriptions read at setup and creates one CLocation per described name on
 * first request. It carries out activation: publish the library, read the definition params, run
 * the script param, and load the scene while the context records the objects created. Deactivation
 * is the reverse: save the scene, unpublish the library and unmount the context. Listeners are
 * notified at each stage and are asked whether entering and saving are allowed and which files to
 * use. Three event handlers route the location events to CLocationController. The manager creates
 * the three controllers in Initialize and destroys them before its locations and descriptions.
 */
#include "game/locations/CLocationManager.h"

#include "core/CPerfSystem.h"
#include "core/Log.h"
#include "core/ParamXml.h"
#include "game/locations/CLocation.h"
#include "game/locations/CLocationController.h"
#include "game/locations/CLocationLoadingController.h"
#include "game/locations/CLocationSwitchController.h"
#include "game/locations/LocationParams.h"
#include "game/locations/LocationPersistenceContext.h"
#include "game/locations/LocationScenes.h"
#include "game/locations/LocationSwitchEvents.h"
#include "resources/Entity.h"
#include "resources/FileInstance.h"
#include "resources/ResourceAccess.h"
#include "resources/ResourceManager.h"
#include "scene/CSceneManager.h"
#include "script/CScriptSystem.h"
#include "script/LocationEvents.h"
#include "tasks/CGameTaskManager.h"
#include "tasks/CTaskController.h"

#include <tinyxml.h>

namespace
{

// Channel for every message logged from this file.
const char* const kChannel = "location.manager";

// Static entries bind each location event key to the manager member that handles it.
SystemEventHandlerEntry<CLocationManager> s_onActivate(ActivateLocationEvent::kKey,
                                                       &CLocationManager::OnActivateLocationEvent);
SystemEventHandlerEntry<CLocationManager> s_onDeactivate(DeactivateLocationEvent::kKey,
                                                         &CLocationManager::OnDeactivateLocationEvent);
SystemEventHandlerEntry<CLocationManager> s_onSetCurrent(SetCurrentLocationEvent::kKey,
                                                         &CLocationManager::OnSetCurrentLocationEvent);

/// Runs a script resource, or each element of an array of them in order; other kinds are passed over.
void RunScriptParam(const CParamValue& value)
{
    // Nested arrays are walked depth-first, so [a, [b, c]] runs a, then b, then c.
    if (const ResourceName* script = value.TryGet<ResourceName>())
        CScriptSystem::Instance()->ExecuteScript(*script);
    else if (const ParamValueArray* array = value.TryGet<ParamValueArray>())
        for (const CParamValue& element : *array)
            RunScriptParam(element);
}

/// The root element of the library's loaded document, when it loaded without failing.
const TiXmlElement* LibraryDocumentRoot(const Resources::EntityPtr& library)
{
    // A library flagged as failed is refused before its instance is looked at; a null result makes
    // AttachLocation log and fail.
    if (library->Has(Resources::EntityFlags::Failed))
        return nullptr;
    const Resources::Instance* instance = Resources::GetInstanceRef(library).get();
    if (!instance || !instance->IsReady())
        return nullptr;
    return Resources::GetDocumentRootOf(instance);
}

} // namespace

// The listener order is handed to the event handler base.
CLocationManager::CLocationManager() : CGenericSystemEventListenerHandler<CLocationManager>(kListenerOrder)
{
}

CLocationManager::~CLocationManager()
{
    // The loading controller goes first: its destructor's UnloadAll reads the current location
    // from CLocationController, which must still exist then.
    CLocationLoadingController::DestroyInstance();
    CLocationSwitchController::DestroyInstance();
    CLocationController::DestroyInstance();
    // Locations still referred to elsewhere (a queued event) outlive the descriptions.
    for (auto& entry : m_locations)
        entry.second->ForgetDesc();
    // Locations are released before their descriptions; ForgetDesc above keeps any location that
    // outlives this manager from pointing into the cleared map.
    m_locations.clear();
    m_descriptions.clear();
}

void CLocationManager::Initialize()
{
    // Makes sure each controller exists before any location event arrives; the destructor deletes
    // all three.
    CLocationController::Instance();
    CLocationLoadingController::Instance();
    CLocationSwitchController::Instance();
}

bool CLocationManager::Setup(const TiXmlElement* element)
{
    // A locked manager refuses new descriptions.
    if (m_locked)
    {
        LogPrint(LOG_DEBUG, kChannel, "Setup failed - manager is locked");
        return false;
    }
    if (!element)
    {
        LogPrint(LOG_DEBUG, kChannel, "Setup failed - invalid input");
        return false;
    }
    // Only children named "location" are read; any other element is passed over.
    for (const TiXmlElement* child = element->FirstChildElement("location"); child;
         child = child->NextSiblingElement("location"))
    {
        LocationDesc desc;
        // An entry that cannot be read is skipped, and the rest are still read.
        if (!ReadLocationDesc(child, desc))
            continue;
        LogPrint(LOG_DEBUG, kChannel, "Setup: read location desc '%s'", desc.name.c_str());
        // The first description of a name wins. With two "hall" entries, the second is logged and
        // dropped.
        if (m_descriptions.count(desc.name))
        {
            LogPrint(LOG_DEBUG, kChannel, "Setup: duplicate location desc '%s' - ignored", desc.name.c_str());
            continue;
        }
        // The name is copied out because desc is moved from on the next line.
        const Name name = desc.name;
        m_descriptions.emplace(name, std::move(desc));
    }
    return true;
}

const CParams& CLocationManager::GetLocationParams(Name name) const
{
    // Unknown and empty names share one static empty set, so the returned reference stays valid.
    static const CParams s_empty;
    const LocationDesc* desc = FindLocationDesc(name);
    return desc ? desc->params : s_empty;
}

const LocationDesc* CLocationManager::FindLocationDesc(Name name) const
{
    // The empty name is never described.
    if (name.Empty())
        return nullptr;
    const auto it = m_descriptions.find(name);
    return it == m_descriptions.end() ? nullptr : &it->second;
}

bool CLocationManager::HasLocationDesc(Name name) const
{
    return FindLocationDesc(name) != nullptr;
}

CLocationPtr CLocationManager::FindLocation(Name name) const
{
    // Looks only among locations already created; unlike GetLocation, it never creates one.
    const auto it = m_locations.find(name);
    return it == m_locations.end() ? CLocationPtr() : it->second;
}

CLocationPtr CLocationManager::GetLocation(Name name)
{
    // Null for the empty name or a name without a description; otherwise the location is created
    // once and cached, so later calls return the same object.
    if (name.Empty())
        return CLocationPtr();
    if (CLocationPtr found = FindLocation(name))
        return found;
    const LocationDesc* desc = FindLocationDesc(name);
    if (!desc)
        return CLocationPtr();
    // The location refers to the description stored in m_descriptions.
    CLocationPtr location(new CLocation(*desc));
    m_locations.emplace(name, location);
    return location;
}

bool CLocationManager::ActivateLocation(const CLocationPtr& location)
{
    if (!location)
        return true;
    const CLocationPtr hold = location; // listeners may drop every other reference
    const Name name = location->GetName();
    const CPerfScope sample(CPerfSystem::ActivateLocation);
    // Activating is always sent, Activated only when the attach succeeded, and ActivationDone in
    // either case.
    NotifyListeners([&](CLocationManagerListener* listener) { listener->OnLocationActivating(name); });
    const bool attached = AttachLocation(*location);
    if (attached)
        NotifyListeners([&](CLocationManagerListener* listener) { listener->OnLocationActivated(name); });
    NotifyListeners([&](CLocationManagerListener* listener) { listener->OnLocationActivationDone(name); });
    return attached;
}

bool CLocationManager::DeactivateLocation(const CLocationPtr& location)
{
    if (!location)
        return true;
    const CLocationPtr hold = location;
    const Name name = location->GetName();
    const CPerfScope sample(CPerfSystem::DeactivateLocation);
    // Deactivating and Leaving both precede the detach, and Deactivated follows it whatever the
    // detach returns.
    NotifyListeners([&](CLocationManagerListener* listener) { listener->OnLocationDeactivating(name); });
    NotifyListeners([&](CLocationManagerListener* listener) { listener->OnLocationLeaving(name); });
    const bool detached = DetachLocation(*location);
    NotifyListeners([&](CLocationManagerListener* listener) { listener->OnLocationDeactivated(name); });
    return detached;
}

void CLocationManager::ResetScene()
{
    // A fresh scene context is made before listeners hear of the reset.
    CSceneManager::Instance()->CreateContext();
    NotifyListeners([](CLocationManagerListener* listener) { listener->OnSceneReset(); });
}

bool CLocationManager::AttachLocation(CLocation& location)
{
    CLocationContext& context = location.GetContext();
    // Publishing the library's names comes first; on failure nothing else is touched.
    if (!Resources::Publish(context.GetLibrary()))
    {
        LogPrint(LOG_ERROR, kChannel, "Failed to attach location context");
        return false;
    }
    const Resources::EntityPtr library = Resources::Find(context.GetLibrary());
    if (!library)
    {
        LogPrint(LOG_ERROR, kChannel, "Failed to access location library");
        return false;
    }
    const TiXmlElement* root = LibraryDocumentRoot(library);
    if (!root)
    {
        LogPrint(LOG_ERROR, kChannel, "Failed to access location library document");
        return false;
    }
    const TiXmlElement* definition = root->FirstChildElement("definition");
    if (!definition)
    {
        LogPrint(LOG_ERROR, kChannel, "Cannot activate location - malformed definition document");
        return false;
    }
    CParams& params = location.GetDefinitionParams();
    // Cleared so params from an earlier activation cannot linger: they are read again on every
    // attach.
    params.Reset();
    if (!ReadParamsElement(definition, params.ToMap()))
    {
        LogPrint(LOG_ERROR, kChannel, "Cannot activate location - failed to read definition params");
        return false;
    }
    // Set once the definition is read, before the script and the scene load. A scene that fails to
    // load still leaves the location attached, so its scene is saved at detach.
    location.SetAttached(true);

    const ParamMap& map = params.ToMap();
    const auto script = map.find(Name("script"));
    if (script != map.end())
        RunScriptParam(CParamValue(script->second)); // a copy: the script may read the params again

    // Recording brackets the scene load, so every object registered during it becomes the
    // location's and is taken out of the scene at Unmount.
    context.BeginRecording();
    // A failed scene load is only logged; the activation still succeeds.
    if (!LoadLocationScene(location))
        LogPrint(LOG_DEBUG, kChannel, "Error loading location scene");
    context.EndRecording();

    const Name name = location.GetName();
    // Sent after the scene load, whether or not that load succeeded.
    NotifyListeners([&](CLocationManagerListener* listener) { listener->OnLocationRestored(name); });
    return true;
}

bool CLocationManager::DetachLocation(CLocation& location)
{
    CGameTaskManager* tasks = CGameTaskManager::Instance();
    // The registration block spans the save and the unmount and is lowered only at the end. Script
    // tasks are dropped before the scene is saved.
    tasks->RaiseRegistrationBlock();
    tasks->UnregisterScriptTasks();

    const Name name = location.GetName();
    // Sent even when the scene is not going to be saved.
    NotifyListeners([&](CLocationManagerListener* listener) { listener->OnLocationSaving(name); });
    // A location that never attached holds no scene of its own: saving would write an empty scene over the
    // player's saved one.
    if (!location.IsAttached())
        LogPrint(LOG_DEBUG, kChannel, "Location \"%s\" was not attached - its scene is not saved", name.c_str());
    else if (!SaveLocationScene(location))
        LogPrint(LOG_WARN, kChannel, "Error saving location scene");
    // Cleared whether or not the save succeeded.
    location.SetAttached(false);

    CLocationContext& context = location.GetContext();
    // A failed unpublish is only logged; the unmount still runs.
    if (!Resources::Unpublish(context.GetLibrary()))
        LogPrint(LOG_ERROR, kChannel, "Failed to detach location context");
    // Unforced: a library mounted with keep for a reload survives, while kept earlier libraries
    // and the recorded objects are released.
    context.Unmount(false);
    // Every path returns true; failures are only logged.
    tasks->LowerRegistrationBlock();
    return true;
}

bool CLocationManager::MayEnterLocation(Name name)
{
    // Starts as allowed, and any listener may clear the flag; each listener is called with the
    // same flag.
    bool allowed = true;
    NotifyListeners([&](CLocationManagerListener* listener) { listener->CanEnterLocation(name, allowed); });
    if (!allowed)
        LogPrint(LOG_WARN, kChannel, "Location \"%s\" is not entered just now", name.c_str());
    return allowed;
}

bool CLocationManager::LoadLocationScene(CLocation& location)
{
    const Name name = location.GetName();
    LocationPersistenceContext context(name);
    // Listeners are asked for a saved scene only when scene saving is on for this location.
    if (GetLocationSaveScene(name))
        NotifyListeners([&](CLocationManagerListener* listener) { listener->GetLocationLoadFile(context); });
    // No file was offered, so the stock scene is used.
    if (!context.IsValid())
        LocationScenes::MakeStockContext(location, context);
    if (!context.IsValid())
    {
        LogPrint(LOG_DEBUG, kChannel, "Cannot load location \"%s\" - invalid persistence context (stock)",
                 name.c_str());
        return false;
    }

    // File means the player's saved scene files; Memory means a scene document held in memory.
    const bool saved = context.GetKind() == LocationPersistenceContext::File;
    const bool kept = context.GetKind() == LocationPersistenceContext::Memory;
    bool fileLoaded = kept && LocationScenes::LoadKeptScene(name, *context.GetDocument());
    std::string unreadFile;
    std::string cause;
    std::vector<std::string> damaged;
    const std::vector<std::string>& files = context.GetFiles();
    for (size_t index = 0; index < files.size(); ++index)
    {
        // A saved scene read ahead of the location's entry is loaded as it was read.
        const TiXmlDocument* read = saved && index == 0 ? context.GetDocument().get() : nullptr;
        // Outcomes are tallied: Loaded marks success, Unreadable remembers the file (the last one
        // wins), Failed collects damaged files, and Missing is ignored.
        switch (LocationScenes::LoadSceneFile(name, files[index], saved, &cause, read))
        {
        case LocationScenes::SceneLoad::Loaded:
            fileLoaded = true;
            break;
        case LocationScenes::SceneLoad::Unreadable:
            unreadFile = files[index];
            break;
        case LocationScenes::SceneLoad::Failed:
            damaged.push_back(files[index]);
            break;
        case LocationScenes::SceneLoad::Missing:
            break;
        }
    }
    // Falls back when saved files or a kept document yielded nothing. Example: File kind with [a,
    // b], where a fails and b is missing, leaves fileLoaded false and damaged = [a], so a is moved
    // aside and the stock scene loads. A File context with no files does not fall back.
    if ((saved && !files.empty() && !fileLoaded) || (kept && !fileLoaded))
    {
        // The saved scene is unusable: one that was read and is damaged is kept out of the way of the next save, and
        // the stock scene shows. One whose bytes could not be read may be whole: it stays where it is, and the
        // listener that gave it holds it. Nothing is set aside on a look that found nothing.
        if (unreadFile.empty())
            for (const std::string& file : damaged)
                LocationScenes::MoveSceneFileAside(name, file);
        else
            NotifyListeners([&](CLocationManagerListener* listener) {
                listener->OnLocationSceneUnread(context, unreadFile, cause);
            });
        // The context is rebuilt as stock; its files are loaded as unsaved files, and their
        // results are ignored.
        LocationScenes::MakeStockContext(location, context);
        if (!context.IsValid())
        {
            LogPrint(LOG_DEBUG, kChannel, "Cannot load location \"%s\" - invalid persistence context (stock)",
                     name.c_str());
            return false;
        }
        for (const std::string& file : context.GetFiles())
            LocationScenes::LoadSceneFile(name, file, false);
    }
    // Stock documents of whichever context is in hand are loaded last, on every successful path.
    for (ResourceName document : context.GetStockDocuments())
        LocationScenes::LoadStockDocument(name, document);
    return true;
}

bool CLocationManager::SaveLocationScene(CLocation& location)
{
    const Name name = location.GetName();
    // Saving is off for this location: nothing is written, and that counts as success.
    if (!GetLocationSaveScene(name))
        return true;
    bool allowed = true;
    // A listener veto also counts as success, so the detach logs nothing as an error.
    NotifyListeners([&](CLocationManagerListener* listener) { listener->CanSaveLocationScene(name, allowed); });
    if (!allowed)
    {
        LogPrint(LOG_DEBUG, kChannel, "Location \"%s\" scene is not saved - saving is off", name.c_str());
        return true;
    }
    LocationPersistenceContext context(name);
    NotifyListeners([&](CLocationManagerListener* listener) { listener->GetLocationSaveFile(context); });
    if (!context.IsValid())
    {
        LogPrint(LOG_WARN, kChannel, "Cannot save location \"%s\" - invalid persistence context", name.c_str());
        return false;
    }
    // A stock context names shipped files, which are never written.
    if (context.GetKind() == LocationPersistenceContext::Stock)
    {
        LogPrint(LOG_ERROR, kChannel, "Cannot save location \"%s\" - cannot write to stock context", name.c_str());
        return false;
    }
    if (context.GetFiles().empty())
    {
        LogPrint(LOG_ERROR, kChannel, "Cannot save location \"%s\" - expected at least 1 filename", name.c_str());
        return false;
    }
    // Only the first file is written; any others are left as they are.
    if (context.GetFiles().size() > 1)
        LogPrint(LOG_DEBUG, kChannel, "Saved location \"%s\" scene will not span over multiple files", name.c_str());
    TiXmlDocument document;
    const bool written = LocationScenes::SaveSceneFile(name, context.GetFiles().front(), document);
    // Listeners get the document whenever it has a root element, even if writing it failed, along
    // with the written flag.
    if (document.FirstChildElement())
        NotifyListeners(
            [&](CLocationManagerListener* listener) { listener->OnLocationSceneSaved(context, document, written); });
    return written;
}

bool CLocationManager::OnActivateLocationEvent(Name* location, DummyEvent*)
{
    // A missing payload becomes the empty name; the controller's result is not passed back.
    CLocationController::Instance()->ActivateLocation(location ? *location : Name());
    return false;
}

bool CLocationManager::OnDeactivateLocationEvent(Name* location, DummyEvent*)
{
    // A missing payload becomes the empty name, which leaves whichever location is current.
    CLocationController::Instance()->DeactivateLocation(location ? *location : Name());
    return false;
}

bool CLocationManager::OnSetCurrentLocationEvent(CLocationPtr* location, DummyEvent*)
{
    // A missing payload leaves no location current after the current one is deactivated.
    CLocationController::Instance()->SetCurrentLocation(location ? *location : CLocationPtr());
    return false;
}
