#pragma once

#include "core/Singleton.h"
#include "core/StringEdict.h"
#include "resources/ResourceFwd.h"

class hgeSprite;
class TiXmlElement;

namespace Splash
{
class FrameProvider;
}

namespace Branding
{

/// "thornquay": the branding key of the publisher's build.
Name PublisherKey();

// The game's branding: the logo library ("lib-logo") and the splash library ("lib-splash"), each held with one
// lock while the game runs, the splash frame provider chosen by the application definition's branding key, and
// the logos and their layouts for the main menu. Made at the first library hand-over; the game application
// releases the splash part and deletes it at shut-down. Main thread only.
class Manager : public Singleton<Manager, SingletonBehavior::DoNotSelfDestroy>
{
  public:
    /// Releases the splash part and unlocks the logo library (which is not deleted).
    ~Manager() override;

    /// Each: nothing for the id already held; otherwise unlocks the held library and locks the new one.
    /// kNoResource stands for none.
    void SetLogoLibrary(Resources::ResourceId id);
    void SetSplashLibrary(Resources::ResourceId id);
    Resources::ResourceId GetLogoLibrary() const
    {
        return m_logoLibrary;
    }
    Resources::ResourceId GetSplashLibrary() const
    {
        return m_splashLibrary;
    }

    /// The publisher's provider for "thornquay", the default one for any other key; made (collecting its frames)
    /// on the first call of each, so the splash library must be loaded and held first.
    void SelectFrameProvider(Name key);
    /// Not owned; null until one is selected and after ReleaseSplash.
    Splash::FrameProvider* GetFrameProvider() const
    {
        return m_frameProvider;
    }

    /// The id of the sprite resource of that name in the logo library, kNoResource when there is none (or no logo
    /// library). "predefined-developer-logo" and "predefined-publisher-logo" stand for "logo-developer" and
    /// "logo-publisher".
    Resources::ResourceId GetLogoSpriteId(ResourceName name) const;
    /// The root elements of "logo-developer-layout" and "logo-publisher-layout" in the logo library; null when
    /// missing, not loaded or broken. Owned by their resources.
    TiXmlElement* GetDeveloperLogoLayout() const;
    TiXmlElement* GetPublisherLogoLayout() const;
    /// The sprite of "splash-developer" in the splash library, or null; owned by its resource.
    hgeSprite* GetSplashDeveloperSprite() const;

    /// Deletes both frame providers, then unlocks the splash library and deletes it (unless another locks it).
    void ReleaseSplash();

  private:
    friend class Singleton<Manager, SingletonBehavior::DoNotSelfDestroy>;
    Manager() = default;

    TiXmlElement* GetLogoLayout(const char* name) const;

    Resources::ResourceId m_logoLibrary = Resources::kNoResource;
    Resources::ResourceId m_splashLibrary = Resources::kNoResource;
    Splash::FrameProvider* m_frameProvider = nullptr; // not owned: a provider singleton
};

} // namespace Branding
