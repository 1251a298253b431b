// The branding manager over real libraries: the frames each splash provider collects and their order, the
// provider chosen by the branding key, the locks held on the libraries, and the logos looked up by name.
#include "TransitionFixture.h"

#include "game/flow/BrandingManager.h"
#include "game/flow/SplashDefaultFrameProvider.h"
#include "game/flow/SplashFrameProvider.h"
#include "game/flow/SplashThornquayFrameProvider.h"
#include "render/hgeSprite.h"
#include "resources/Entity.h"
#include "resources/FileInstance.h"
#include "tests/render/ResourceFixture.h"

#include <tinyxml.h>

#include <filesystem>
#include <optional>

using namespace TransitionTest;

namespace
{

class BrandingTest : public ResourceFixture
{
  protected:
    // The base fixture is set up before the transition scope is made, and TearDown undoes the two
    // in the reverse order.
    void SetUp() override
    {
        ResourceFixture::SetUp();
        scope.emplace();
    }
    void TearDown() override
    {
        // The manager is destroyed first, so it gives back its library locks while the resources
        // still exist; the last test shows that destroying it unlocks a library it holds.
        Branding::Manager::DestroyInstance();
        scope.reset();
        ResourceFixture::TearDown();
    }

    static Branding::Manager& Manager()
    {
        return *Branding::Manager::Instance();
    }
    // Find is dereferenced without a check, so call this only while the library still exists:
    // after ReleaseSplash, Find returns null for the splash library.
    static uint32_t Locks(Resources::ResourceId id)
    {
        return Resources::Find(id)->LockCount();
    }
    static hgeSprite* Sprite(const char* name)
    {
        return Resources::GetSprite(ResourceName(name));
    }
    /// The sprites of the provider's frames in showing order.
    static std::vector<hgeSprite*> Shown(Splash::FrameProvider* provider)
    {
        // Reset comes before popping, so each call lists the frames from the first one; calling it
        // twice on one provider gives equal vectors. The cast assumes that every frame is a
        // SpriteFrame.
        std::vector<hgeSprite*> sprites;
        provider->Reset();
        while (Splash::Frame* frame = provider->PopFront())
            sprites.push_back(static_cast<Splash::SpriteFrame*>(frame)->GetSprite());
        return sprites;
    }

    /// "splash-1" to "splash-3" and, after a gap, "splash-5", with "splash-developer"; picture files 0 (".png"
    /// only), 1 (both, of different sizes) and, after a gap, 3.
    Resources::ResourceId LoadSplash()
    {
        // All five sprites share one 8×8 texture. The branding pictures have distinct sizes so
        // that a shown frame can be told apart by its width and height.
        WriteImage("pic.png", 8, 8);
        std::string entries = Entry("texture", "tex", Param("filename", "pic.png"));
        for (const char* name : {"splash-1", "splash-2", "splash-3", "splash-5", "splash-developer"})
            entries += Entry("sprite", name, Param("texture", "tex") + Param("rect", "0 0 8 8"));
        const Resources::ResourceId library = LoadLibrary("lib-splash.xml", entries);
        // WriteImage writes into the branding subfolder, so the folder must exist first.
        std::filesystem::create_directories(folder.Path() + "/branding");
        WriteImage("branding/splash0.png", 48, 24);
        WriteImage("branding/splash1.jpg", 40, 20); // the decoder goes by the leading bytes
        WriteImage("branding/splash1.png", 10, 10);
        WriteImage("branding/splash3.png", 12, 12);
        return library;
    }

    // It is optional so that SetUp and TearDown choose when the scope is made and destroyed.
    std::optional<TransitionScope> scope;
};

} // namespace

TEST_F(BrandingTest, EachKeySelectsItsProviderWithItsFramesInOrder)
{
    const Resources::ResourceId library = LoadSplash();
    Manager().SetSplashLibrary(library);
    // Setting the splash library takes exactly one lock on it.
    EXPECT_EQ(Locks(library), 1u);
    const std::vector<hgeSprite*> numbered = {Sprite("splash-1"), Sprite("splash-2"), Sprite("splash-3"),
                                              Sprite("splash-developer")};
    ASSERT_EQ(Manager().GetSplashDeveloperSprite(), Sprite("splash-developer"));

    // An empty key and an unknown key both fall back to the default provider, which shows the
    // numbered sprites and then the developer sprite.
    for (const char* key : {"", "other"})
    {
        SCOPED_TRACE(std::string("key \"") + key + "\"");
        Manager().SelectFrameProvider(Name(key));
        EXPECT_EQ(Manager().GetFrameProvider(), Splash::DefaultFrameProvider::Instance());
        EXPECT_EQ(Shown(Manager().GetFrameProvider()), numbered);
    }

    Manager().SelectFrameProvider(Branding::PublisherKey());
    Splash::FrameProvider* publisher = Manager().GetFrameProvider();
    ASSERT_EQ(publisher, Splash::ThornquayFrameProvider::Instance());
    const std::vector<hgeSprite*> shown = Shown(publisher);
    // There are six frames. Pictures 0 and 1 come first and picture 3 is dropped, because number 2
    // is missing. Then come sprites 1 to 3 and the developer sprite; sprite 5 is dropped because 4
    // is missing.
    ASSERT_EQ(shown.size(), 6u) << "two picture files, then the sprites";
    EXPECT_EQ(std::vector<hgeSprite*>(shown.begin() + 2, shown.end()), numbered);
    EXPECT_FLOAT_EQ(shown[0]->GetWidth(), 48);
    EXPECT_FLOAT_EQ(shown[0]->GetHeight(), 24);
    EXPECT_FLOAT_EQ(shown[1]->GetWidth(), 40) << "the \".jpg\" picture before the \".png\" one";
    EXPECT_FLOAT_EQ(shown[1]->GetHeight(), 20);
    EXPECT_EQ(Shown(publisher), shown) << "played again from the first frame";

    // Releasing the splash deletes the providers and the library, which nothing else holds.
    Manager().ReleaseSplash();
    // After the release, the provider instances and the library are gone, and the manager reports
    // kNoResource.
    EXPECT_EQ(Manager().GetFrameProvider(), nullptr);
    EXPECT_EQ(Splash::DefaultFrameProvider::InstancePointer(), nullptr);
    EXPECT_EQ(Splash::ThornquayFrameProvider::InstancePointer(), nullptr);
    EXPECT_EQ(Manager().GetSplashLibrary(), Resources::kNoResource);
    EXPECT_EQ(Resources::Find(library), nullptr);
}

// The only numbered sprite is splash-2, so the run never starts and the default provider shows no
// frames at all.
TEST_F(BrandingTest, NumberedSpritesMustStartAtZeroOrOne)
{
    WriteImage("pic.png", 8, 8);
    const Resources::ResourceId library = LoadLibrary(
        "lib-splash.xml", Entry("texture", "tex", Param("filename", "pic.png")) +
                              Entry("sprite", "splash-2", Param("texture", "tex") + Param("rect", "0 0 8 8")));
    Manager().SetSplashLibrary(library);
    Manager().SelectFrameProvider(Name());
    EXPECT_TRUE(Shown(Manager().GetFrameProvider()).empty()) << "numbers 0 and 1 are both missing";
}

TEST_F(BrandingTest, HoldsOneLockPerLibraryAndFindsTheLogosByName)
{
    // Before any logo library is set, a lookup by name gives kNoResource and a layout lookup gives
    // null.
    EXPECT_EQ(Manager().GetLogoSpriteId(ResourceName("logo-publisher")), Resources::kNoResource) << "no library";
    EXPECT_EQ(Manager().GetDeveloperLogoLayout(), nullptr);

    WriteImage("logo.png", 16, 16);
    TestSupport::WriteFile(folder.Path() + "/layout.xml", "<layout kind=\"developer\"/>");
    const Resources::ResourceId logos = LoadLibrary(
        "lib-logo.xml", Entry("texture", "tex-logo", Param("filename", "logo.png")) +
                            Entry("sprite", "logo-developer", Param("texture", "tex-logo") + Param("rect", "0 0 8 8")) +
                            Entry("sprite", "logo-publisher", Param("texture", "tex-logo") + Param("rect", "8 8 8 8")) +
                            Entry("document", "logo-developer-layout", Param("filename", "layout.xml")));
    const Resources::ResourceId other = LoadLibrary("lib-other.xml", "");

    Manager().SetLogoLibrary(logos);
    Manager().SetLogoLibrary(logos);
    EXPECT_EQ(Locks(logos), 1u) << "the id already held neither locks nor unlocks";

    const Resources::ResourceId publisher =
        Resources::FindByName(Resources::kSpriteTypeId, ResourceName("logo-publisher"))->Id();
    const Resources::ResourceId developer =
        Resources::FindByName(Resources::kSpriteTypeId, ResourceName("logo-developer"))->Id();
    // Each predefined name maps to the sprite with the matching logo name. A name that is missing,
    // or that is empty after normalising, gives kNoResource.
    const std::pair<const char*, Resources::ResourceId> cases[] = {
        {"predefined-publisher-logo", publisher}, {"predefined-developer-logo", developer},
        {"logo-publisher?", publisher}, // normalised as resource names are
        {"logo-missing", Resources::kNoResource}, {"", Resources::kNoResource},
        {"??", Resources::kNoResource}, // normalises to nothing
    };
    for (const auto& [name, id] : cases)
        EXPECT_EQ(Manager().GetLogoSpriteId(ResourceName(name)), id) << name;

    // The developer layout is the parsed document entry. The library has no publisher layout
    // entry, so that lookup gives null.
    ASSERT_NE(Manager().GetDeveloperLogoLayout(), nullptr);
    EXPECT_STREQ(Manager().GetDeveloperLogoLayout()->Attribute("kind"), "developer");
    EXPECT_EQ(Manager().GetPublisherLogoLayout(), nullptr);

    // Setting a different library unlocks the old one and locks the new one, so each id keeps one
    // lock at most.
    Manager().SetLogoLibrary(other);
    EXPECT_EQ(Locks(logos), 0u);
    EXPECT_EQ(Locks(other), 1u);
    Branding::Manager::DestroyInstance();
    EXPECT_EQ(Locks(other), 0u) << "unlocked, not deleted";
}
