/*
 * Loads and saves a location's scene objects. MakeStockContext fills a persistence context from
 * the definition's "scene" parameter. LoadSceneFile loads from a player file on disk, a document
 * already read, or a virtual-file-system document. LoadKeptScene and LoadStockDocument load from
 * memory or from library resources, and SaveSceneFile writes the current scene. Every saved scene
 * goes through LoadSavedScene, which notes each object registered during the load and unregisters
 * all of them when any object failed, so the caller can load the stock scene instead.
 */
#include "game/locations/LocationScenes.h"

#include "core/CParamValue.h"
#include "core/CPerfSystem.h"
#include "core/Log.h"
#include "game/locations/CLocation.h"
#include "game/locations/LocationPersistenceContext.h"
#include "resources/DataSource.h"
#include "resources/DocumentIO.h"
#include "resources/FileInstance.h"
#include "resources/FileSystem.h"
#include "resources/MountPoint.h"
#include "resources/MoveAside.h"
#include "resources/ResourceManager.h"
#include "resources/UserFolderDocument.h"
#include "scene/CSceneManager.h"
#include "scene/CSceneObjectManager.h"
#include "scene/SceneDocument.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace LocationScenes
{
namespace
{

const char* const kChannel = "location.manager";

// Notes the objects the current scene registers while it lives, so that a saved scene found incomplete can be taken
// out again before the stock scene is loaded in its place.
class LoadedObjects : public CGenericObjectManagerListener<CSceneObject>
{
  public:
    // The listener joins the current scene's object manager on construction and leaves it on
    // destruction, so it notes only registrations made during its own lifetime.
    LoadedObjects() : m_registry(CSceneManager::Instance()->GetObjectManager())
    {
        if (m_registry)
            m_registry->AddListener(this);
    }
    ~LoadedObjects() override
    {
        if (m_registry)
            m_registry->RemoveListener(this);
    }
    LoadedObjects(const LoadedObjects&) = delete;
    LoadedObjects& operator=(const LoadedObjects&) = delete;

    void OnObjectRegistered(CSceneObject* object) override
    {
        m_objects.push_back(object);
    }
    void OnObjectUnregistered(CSceneObject* object) override
    {
        m_objects.erase(std::remove(m_objects.begin(), m_objects.end(), object), m_objects.end());
    }
    // When the manager is destroyed, the list is dropped and the registry is nulled, so neither
    // Release nor the destructor touches a destroyed manager.
    void OnObjectManagerDestroyed(CGenericObjectManager<CSceneObject>*) override
    {
        m_objects.clear();
        m_registry = nullptr;
    }

    /// Unregisters the noted objects, the last first; one may take others with it, which then leave the list.
    void Release()
    {
        // The object is popped before it is unregistered; any object dragged out with it is erased
        // by OnObjectUnregistered, so the loop rereads the back each time.
        while (!m_objects.empty() && m_registry)
        {
            CSceneObject* object = m_objects.back();
            m_objects.pop_back();
            m_registry->UnregisterObject(object);
        }
    }

  private:
    CSceneObjectManager* m_registry; // the current scene's, not owned
    std::vector<CSceneObject*> m_objects;
};

void AddSceneValue(const CParamValue& value, LocationPersistenceContext& context)
{
    // A string names a file, a ResourceName names a stock document and an array is walked
    // recursively; values of any other kind add nothing.
    if (const std::string* file = value.TryGet<std::string>())
        context.AddFile(*file);
    else if (const ResourceName* document = value.TryGet<ResourceName>())
        context.AddStockDocument(*document);
    else if (const ParamValueArray* array = value.TryGet<ParamValueArray>())
        for (const CParamValue& element : *array)
            AddSceneValue(element, context);
}

/// The operating-system path of a file: an absolute name as it is, another one where the virtual file system
/// finds it in a folder (a file in a pack has none). Empty when there is none.
std::string FolderPathOf(const std::string& file)
{
    if (FileSystem::IsAbsolute(file))
        return file;
    FileSystem::ObjectInfo info;
    // ResolveFile fills `info`; only a folder mount point gives a path usable outside the virtual
    // file system.
    const FileSystem::MountPointPtr mountPoint = DataSource::Instance()->ResolveFile(file, info);
    if (!mountPoint || mountPoint->GetKind() != FileSystem::MountPoint::Folder)
        return std::string();
    return info.fullPath;
}

// The player's scene loads whole or not at all: with an object left out, the next save would lose it for good.
bool LoadSavedScene(Name location, const TiXmlElement* root, const std::string& source)
{
    LoadedObjects objects;
    // The listener and the report both exist before LoadSceneObjects runs and are read after it,
    // so they cover exactly this load.
    const SceneLoadReport report;
    LoadSceneObjects(SceneObjectElements(root));
    if (report.GetFailures() == 0)
        return true;
    LogPrint(LOG_WARN, kChannel,
             "Location \"%s\" - scene object \"%s\" of type \"%s\" in \"%s\" did not load (%u in all): the saved "
             "scene is not used",
             location.c_str(), report.GetFirstName().c_str(), report.GetFirstType().c_str(), source.c_str(),
             report.GetFailures());
    // Takes out the partly loaded objects, so the stock scene can load into an empty scene.
    objects.Release();
    return false;
}

} // namespace

void MakeStockContext(const CLocation& location, LocationPersistenceContext& context)
{
    // The kind becomes Stock even when the definition has no "scene" parameter; the context then
    // has no lists and is not valid.
    context.ClearLists();
    context.SetKind(LocationPersistenceContext::Stock);
    context.SetLocation(location.GetName());
    const ParamMap& params = location.GetDefinitionParams().ToMap();
    const auto scene = params.find(Name("scene"));
    if (scene != params.end())
        AddSceneValue(scene->second, context);
}

SceneLoad LoadSceneFile(Name location, const std::string& file, bool saved, std::string* cause,
                        const TiXmlDocument* read)
{
    TiXmlDocument document;
    const TiXmlElement* root = nullptr;
    bool loaded = false;
    // A path is computed only for saved files not already read. A saved file found inside a pack
    // gives an empty path and is loaded through LoadDocument like a stock file.
    const std::string path = saved && !read ? FolderPathOf(file) : std::string();
    if (read)
    {
        // A document passed in counts as loaded unless it carries a parse error.
        loaded = !read->Error();
        if (loaded)
            root = read->FirstChildElement();
    }
    else if (!path.empty())
    {
        // The player's scene on disk: one that could not be read is not damaged, and is told apart.
        std::string why;
        const UserFolderDocument::ReadResult result = UserFolderDocument::Read(path, document, why);
        if (result == UserFolderDocument::ReadResult::Unreadable)
        {
            LogPrint(LOG_ERROR, kChannel, "Error loading location \"%s\" - scene file \"%s\" could not be read: %s",
                     location.c_str(), path.c_str(), why.c_str());
            if (cause)
                *cause = why;
            return SceneLoad::Unreadable;
        }
        if (result == UserFolderDocument::ReadResult::Missing)
        {
            LogPrint(LOG_ERROR, kChannel, "Error loading location \"%s\" - failed to load scene file \"%s\": not there",
                     location.c_str(), file.c_str());
            return SceneLoad::Missing;
        }
        // Any result other than Ok, Missing or Unreadable leaves `loaded` false and ends as Failed
        // below.
        loaded = result == UserFolderDocument::ReadResult::Ok;
    }
    else
        loaded = LoadDocument(document, file);
    if (loaded && !read)
        root = document.FirstChildElement();
    // A saved scene must have a "scene" root element; a stock file is accepted with any root, or
    // with none.
    if (!loaded || (saved && !(root && std::strcmp(root->Value(), "scene") == 0)))
    {
        LogPrint(LOG_ERROR, kChannel, "Error loading location \"%s\" - failed to load scene file \"%s\"",
                 location.c_str(), file.c_str());
        return SceneLoad::Failed;
    }
    // A stock document without a root element counts as loaded, with nothing to load.
    if (!root)
        return SceneLoad::Loaded;
    if (!saved)
    {
        LoadSceneObjects(SceneObjectElements(root));
        return SceneLoad::Loaded;
    }
    return LoadSavedScene(location, root, file) ? SceneLoad::Loaded : SceneLoad::Failed;
}

bool LoadKeptScene(Name location, const TiXmlDocument& document)
{
    const TiXmlElement* root = document.FirstChildElement();
    // A kept document with no root element counts as loaded, with nothing added.
    if (!root)
        return true;
    return LoadSavedScene(location, root, "<memory>");
}

bool LoadStockDocument(Name location, ResourceName document)
{
    ResourceName name;
    // A name that cannot be converted is treated like a missing document.
    const TiXmlElement* root =
        Resources::MakeNameFromEdict(document, name) ? Resources::GetDocumentRootByName(name) : nullptr;
    if (!root)
    {
        LogPrint(LOG_ERROR, kChannel, "Loading location \"%s\" - there's no scene document \"%s\"", location.c_str(),
                 document.c_str());
        return false;
    }
    // The performance sample covers only the object load, not the document lookup.
    const CPerfScope sample(CPerfSystem::LoadScene);
    LoadSceneObjects(SceneObjectElements(root));
    return true;
}

bool MoveSceneFileAside(Name location, const std::string& file)
{
    const std::string path = FolderPathOf(file);
    // Only a real file in a folder can be moved; a file in a pack or a missing file gives false
    // without a log line.
    if (path.empty() || !FileSystem::IsFile(path))
        return false;
    const std::string aside = FileSystem::MoveAside(path);
    if (aside.empty())
    {
        LogPrint(LOG_WARN, kChannel, "Location \"%s\" - scene file \"%s\" could not be read nor moved aside",
                 location.c_str(), path.c_str());
        return false;
    }
    LogPrint(LOG_WARN, kChannel, "Location \"%s\" - scene file \"%s\" could not be read: kept as \"%s\"",
             location.c_str(), path.c_str(), aside.c_str());
    return true;
}

bool SaveSceneFile(Name location, const std::string& file, TiXmlDocument& document)
{
    // The document is rebuilt from scratch. If building fails it is cleared again; if only the
    // write fails, the built document is left for the caller.
    document.Clear();
    const bool built = SaveSceneDocument(document);
    if (!built || !SaveDocument(document, file))
    {
        LogPrint(LOG_ERROR, kChannel, "Cannot save location \"%s\" - failed to write scene document to \"%s\"",
                 location.c_str(), file.c_str());
        if (!built)
            document.Clear();
        return false;
    }
    return true;
}

} // namespace LocationScenes
