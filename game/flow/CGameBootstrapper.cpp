/*
 * Loads the game library and then its sub-libraries, from the cursors to the splash, by adding one
 * library loader for each. The bootstrapper listens for each load or failure notice, updates that
 * slot's state in the game resources manager, and publishes and hands over each library that
 * loaded: cursor definitions, item documents, locations, hint, dialog and smartphone documents,
 * and the logo and splash for branding. The interface manager is made only once both the fonts and
 * the UI libraries have arrived, in either order, through the two process-wide flags. Once no slot
 * is loading and no request pass is running, the bootstrapper stops listening and restarts the
 * application's render timing.
 */
#include "game/flow/CGameBootstrapper.h"

#include "core/CParamValue.h"
#include "core/Log.h"
#include "game/flow/BrandingManager.h"
#include "game/flow/CGameApplication.h"
#include "game/flow/GameFlowHooks.h"
#include "game/flow/GameResourcesManager.h"
#include "game/locations/CLocationManager.h"
#include "gui/CursorDefinitions.h"
#include "gui/xguiCursorController.h"
#include "resources/ApplicationDefinition.h"
#include "resources/Entity.h"
#include "resources/FileInstance.h"
#include "resources/LibraryHandler.h"
#include "resources/ResourceAccess.h"
#include "resources/ResourceManager.h"

namespace
{
constexpr const char* kChannel = "game.bootstrapper";

// Process-wide: the interface manager is made once, when the second of the two libraries arrives.
bool s_fontsReady = false;
bool s_interfaceReady = false;

/// The root of the loaded document `name` of the library (its own index first, then the published ones); null when
/// it is missing, not loaded or broken.
const TiXmlElement* Document(Resources::ResourceId library, const char* name)
{
    ResourceName resource;
    // A name that cannot be made gives null without any lookup.
    if (!Resources::MakeName(name, resource))
        return nullptr;
    return Resources::GetDocumentRoot(Resources::FindByNameOrIndex(Resources::kDocumentTypeId, resource, library));
}

/// The application definition's "splash" entry: which publisher's frames the splash plays; empty for the default.
Name SplashKey()
{
    std::string key;
    // A missing "splash" parameter and an empty value both give the default Name().
    if (!GetTypedParam(LowLevel::ApplicationDefinition::Instance()->Params.ToMap(), Name("splash"), key) || key.empty())
        return Name();
    return Name(key.c_str());
}

// Passes the library's document root to a hook; a hook row left null, or a document that is
// missing or broken, does nothing.
void HandDocument(Resources::ResourceId library, const char* name, void (*owner)(const TiXmlElement*))
{
    if (!owner)
        return;
    if (const TiXmlElement* root = Document(library, name))
        owner(root);
}

std::string LibraryText(Resources::ResourceId id)
{
    return Resources::GetName(Resources::Find(id)).str();
}

void MakeInterfaceManager()
{
    Game::Call(Game::AccessFlowHooks().interfaceManager.create);
}
} // namespace

// Registers as a library listener at construction, so notices for loaders added later reach it;
// m_listening lets StopListening remove it only once, whether from CheckSettled or from the
// destructor.
CGameBootstrapper::CGameBootstrapper() : m_gameLibrary(Resources::kNoResource)
{
    Resources::Library::Manager::Instance()->AddListener(this);
    m_listening = true;
}

CGameBootstrapper::~CGameBootstrapper()
{
    StopListening();
}

bool CGameBootstrapper::IsFontsReady()
{
    return s_fontsReady;
}

bool CGameBootstrapper::IsInterfaceReady()
{
    return s_interfaceReady;
}

void CGameBootstrapper::StopListening()
{
    if (!m_listening)
        return;
    m_listening = false;
    if (Resources::Library::Manager* libraries = Resources::Library::Manager::InstancePointer())
        libraries->RemoveListener(this);
}

bool CGameBootstrapper::LoadGameLibrary(const std::string& path)
{
    // Both flags are cleared before a new load, so the interface manager is made again only after
    // both the fonts and the UI libraries arrive again.
    s_fontsReady = false;
    s_interfaceReady = false;
    m_gameLibrary =
        Resources::RegisterLibrary(path, Resources::kRegisterImmediate | Resources::kRegisterAutoAcquire |
                                             Resources::kRegisterAutoDeploy | Resources::kRegisterAlwaysNew);
    // kNoResource means the registration failed; no sub-library is requested then.
    if (m_gameLibrary == Resources::kNoResource)
    {
        LogPrint(LOG_FATAL, kChannel, "Failed to load game library");
        return false;
    }
    if (!Resources::Acquire(m_gameLibrary) || !Resources::Deploy(m_gameLibrary))
    {
        LogPrint(LOG_FATAL, kChannel, "Failed to access game library");
        return false;
    }
    // Libraries that have loaded already are handed over as they are requested; the others are not settled
    // before they are all requested.
    m_requesting = true;
    for (int type = Game::Resources::kLibraryCursor; type <= Game::Resources::kLibrarySplash; ++type)
        RequestLibrary(type);
    m_requesting = false;
    // Notices that came during the loop returned early while m_requesting was set; if every
    // library was already loaded or absent, listening stops here.
    CheckSettled();
    return true;
}

void CGameBootstrapper::RequestLibrary(int type)
{
    const ResourceName name = GetLibraryName(type);
    // The id may be kNoResource; the slot then gets kNoLibrary with state None, and a loader is
    // still added for it.
    const Resources::ResourceId id = AcquireResourceId(Resources::kLibraryTypeId, name, m_gameLibrary);
    if (type >= Game::Resources::kLibraryCursor && type <= Game::Resources::kLibrarySplash)
    {
        Game::Resources::Manager* slots = Game::Resources::Manager::Instance();
        const int handle = id == Resources::kNoResource ? Game::Resources::Manager::kNoLibrary : static_cast<int>(id);
        // The state is reset only when the handle changes: a repeated request for the same id
        // keeps a state that is already Loaded.
        if (handle != slots->GetHandle(type))
        {
            slots->SetHandle(type, handle);
            slots->SetState(type, id == Resources::kNoResource ? Game::Resources::kStateNone
                                                               : Game::Resources::kStateLoading);
        }
    }
    // A loader that is already finished reports at once, so a loaded library is handed over here.
    Resources::Library::Manager::Instance()->AddLoader(
        Resources::Library::LoaderPtr(new Resources::Library::Loader(id)));
}

void CGameBootstrapper::OnLibraryLoaded(int libraryId)
{
    OnLibraryNotice(libraryId, true);
}

void CGameBootstrapper::OnLibraryFailed(int libraryId)
{
    OnLibraryNotice(libraryId, false);
}

void CGameBootstrapper::OnLibraryNotice(int libraryId, bool loaded)
{
    Game::Resources::Manager* slots = Game::Resources::Manager::Instance();
    const int slot = slots->IndexOfLibrary(libraryId);
    // A slot index of 0 is not treated as one of the game's libraries; such a notice only runs the
    // settle check.
    if (slot != 0)
    {
        const Resources::ResourceId id = static_cast<Resources::ResourceId>(libraryId);
        if (!loaded)
        {
            slots->SetState(slot, Game::Resources::kStateNone);
            LogPrint(LOG_ERROR, kChannel, "Library failed to load: \"%s\"", LibraryText(id).c_str());
        }
        else
        {
            // A load notice for a slot that holds kNoLibrary leaves it at None rather than Loaded.
            slots->SetState(slot, slots->GetHandle(slot) == Game::Resources::Manager::kNoLibrary
                                      ? Game::Resources::kStateNone
                                      : Game::Resources::kStateLoaded);
            LogPrint(LOG_TRACE, kChannel, "Library loaded: \"%s\"", LibraryText(id).c_str());
            Resources::Publish(id);
            HandOver(slot, id);
        }
    }
    // The settle check runs for every notice, including notices for unknown ids, because any of
    // them may end the last loading slot.
    CheckSettled();
}

void CGameBootstrapper::HandOver(int type, Resources::ResourceId library)
{
    const Game::FlowHooks& hooks = Game::AccessFlowHooks();
    switch (type)
    {
    case Game::Resources::kLibraryCursor:
        if (const TiXmlElement* root = Document(library, "cursors-def"))
            LoadCursorDefinitions(root);
        xguiCursorController::Instance();
        break;
    case Game::Resources::kLibraryFonts:
        s_fontsReady = true;
        // Whichever of the fonts and UI libraries arrives second makes the interface manager; the
        // first only sets its own flag.
        if (s_interfaceReady)
            MakeInterfaceManager();
        break;
    case Game::Resources::kLibraryItems:
        for (const char* document :
             {"items-air-def", "items-fire-def", "items-water-def", "items-earth-def", "items-inventory-def"})
            HandDocument(library, document, hooks.documents.loadItems);
        break;
    case Game::Resources::kLibraryMisc:
        if (const TiXmlElement* root = Document(library, "locations-def"))
        {
            CLocationManager* locations = CLocationManager::Instance();
            locations->Unlock();
            locations->Setup(root);
            locations->Lock();
        }
        HandDocument(library, "hint-def", hooks.documents.loadHintPrototypes);
        HandDocument(library, "cutscene-dialogs-storage-def", hooks.documents.loadCutsceneDialogs);
        HandDocument(library, "smartphone-storage-def", hooks.documents.loadSmartphoneStorage);
        break;
    case Game::Resources::kLibraryUi:
        s_interfaceReady = true;
        if (s_fontsReady)
            MakeInterfaceManager();
        break;
    case Game::Resources::kLibraryLogo:
        Branding::Manager::Instance()->SetLogoLibrary(library);
        break;
    case Game::Resources::kLibrarySplash: {
        Branding::Manager* branding = Branding::Manager::Instance();
        branding->SetSplashLibrary(library);
        // The splash library is set before the frame provider is chosen by the definition's
        // "splash" key.
        branding->SelectFrameProvider(SplashKey());
    }
    break;
    default:
        break;
    }
}

void CGameBootstrapper::CheckSettled()
{
    // Returns while a request pass runs, after listening has stopped, or while the resources
    // manager's overall state is Loading.
    if (!m_listening || m_requesting ||
        Game::Resources::Manager::Instance()->GetLoadState() == Game::Resources::kStateLoading)
        return;
    // Listening stops first, so later notices no longer update the slots through this object.
    StopListening();
    if (CGameApplication* application = CGameApplication::InstancePointer())
        application->ResetRenderTiming();
}
