/*
 * Holds each branding library with one resource lock and answers lookups of logos, layouts and the
 * splash sprite in them. Exchange trades a held lock for a new one. The frame provider is a
 * singleton chosen by key. ReleaseSplash takes the providers down before the splash library they
 * were built from.
 */
#include "game/flow/BrandingManager.h"

#include "game/flow/SplashDefaultFrameProvider.h"
#include "game/flow/SplashThornquayFrameProvider.h"
#include "render/SpriteResource.h"
#include "resources/FileInstance.h"
#include "resources/ResourceAccess.h"
#include "resources/ResourceManager.h"

namespace Branding
{
namespace
{

void Exchange(Resources::ResourceId& held, Resources::ResourceId id)
{
    // Example: holding A and given B, A is unlocked and B is locked; given A again, nothing
    // changes, so the single lock is never dropped and taken again.
    if (id == held)
        return;
    if (held != Resources::kNoResource)
        Resources::Unlock(held);
    held = id;
    if (held != Resources::kNoResource)
        Resources::Lock(held);
}

} // namespace

Name PublisherKey()
{
    // Built once, on the first call, and shared by every later call.
    static const Name s_key("thornquay");
    return s_key;
}

Manager::~Manager()
{
    ReleaseSplash();
    if (m_logoLibrary != Resources::kNoResource)
        Resources::Unlock(m_logoLibrary);
    m_logoLibrary = Resources::kNoResource;
}

void Manager::SetLogoLibrary(Resources::ResourceId id)
{
    Exchange(m_logoLibrary, id);
}

void Manager::SetSplashLibrary(Resources::ResourceId id)
{
    Exchange(m_splashLibrary, id);
}

void Manager::SelectFrameProvider(Name key)
{
    if (key == PublisherKey())
        m_frameProvider = Splash::ThornquayFrameProvider::Instance();
    else
        m_frameProvider = Splash::DefaultFrameProvider::Instance();
}

Resources::ResourceId Manager::GetLogoSpriteId(ResourceName name) const
{
    static const ResourceName s_developer("predefined-developer-logo"), s_publisher("predefined-publisher-logo");
    if (m_logoLibrary == Resources::kNoResource)
        return Resources::kNoResource;
    // The two predefined names are mapped before the name is normalized, so both forms find the
    // same sprite.
    if (name == s_developer)
        name = ResourceName("logo-developer");
    else if (name == s_publisher)
        name = ResourceName("logo-publisher");
    ResourceName normalized;
    // A name that cannot be normalized finds nothing.
    if (!Resources::MakeNameFromEdict(name, normalized))
        return Resources::kNoResource;
    return AcquireResourceId(Resources::kSpriteTypeId, normalized, m_logoLibrary);
}

TiXmlElement* Manager::GetDeveloperLogoLayout() const
{
    return GetLogoLayout("logo-developer-layout");
}

TiXmlElement* Manager::GetPublisherLogoLayout() const
{
    return GetLogoLayout("logo-publisher-layout");
}

TiXmlElement* Manager::GetLogoLayout(const char* name) const
{
    if (m_logoLibrary == Resources::kNoResource)
        return nullptr;
    return Resources::GetDocumentRoot(
        Resources::FindByNameOrIndex(Resources::kDocumentTypeId, ResourceName(name), m_logoLibrary));
}

hgeSprite* Manager::GetSplashDeveloperSprite() const
{
    return Resources::GetSpriteOf(
        Resources::FindByNameOrIndex(Resources::kSpriteTypeId, ResourceName("splash-developer"), m_splashLibrary));
}

void Manager::ReleaseSplash()
{
    // The providers go first, as they collected their frames from the splash library that is
    // deleted below.
    Splash::DefaultFrameProvider::DestroyInstance();
    Splash::ThornquayFrameProvider::DestroyInstance();
    m_frameProvider = nullptr;
    if (m_splashLibrary == Resources::kNoResource)
        return;
    // The id is kept in a local so that the lock taken by Exchange is released and the member
    // cleared before Delete runs.
    const Resources::ResourceId library = m_splashLibrary;
    Resources::Unlock(library);
    m_splashLibrary = Resources::kNoResource;
    Resources::Delete(library);
}

} // namespace Branding
