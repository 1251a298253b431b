/*
 * Tests how hgeCore creates textures through the active graphics device and registers each one as
 * a resource. The test device records the last TextureDescription and returns textures whose
 * surfaces are padded to powers of two. The image size and the surface size therefore differ, and
 * both are checked through the core and through the resource's TextureInstance. The fixture
 * registers resource types and installs the device before each test. Afterwards it undoes both and
 * shuts the resource store down.
 */
#include "app/ResourceTypes.h"
#include "app/hgeCore.h"
#include "devices/CDummyGraphicsDevice.h"
#include "render/TextureResource.h"
#include "resources/Entity.h"
#include "resources/ResourceManager.h"

#include <gtest/gtest.h>

namespace
{
// A texture whose surface is padded to the next power of two, as real devices may do.
class PaddedTexture : public CTexture
{
  public:
    PaddedTexture(int32_t width, int32_t height)
    {
        // Returns the smallest power of two not below size: 100 gives 128 and 30 gives 32, while a
        // size of 0 or less gives 1.
        auto pad = [](int32_t size) {
            int32_t padded = 1;
            while (padded < size)
                padded *= 2;
            return padded;
        };
        m_width = width, m_height = height;
        m_surfaceWidth = pad(width), m_surfaceHeight = pad(height);
    }
};

class TextureMakingDevice : public CDummyGraphicsDevice
{
  public:
    void CreateTexture(boost::intrusive_ptr<CTexture>& out, const TextureDescription& description) override
    {
        lastDescription = description;
        // With makesTextures false the device hands back null, which the core sees as a failed
        // creation.
        out = makesTextures ? new PaddedTexture(description.width, description.height) : nullptr;
    }
    bool makesTextures = true;
    TextureDescription lastDescription;
};

class CoreTextureTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ResourceTypes::Register();
        m_device = new TextureMakingDevice();
        ASSERT_TRUE(CGraphicsDevice::SetActiveDevice(m_device));
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of SetUp: the device goes first, then the resources,
        // then the type registrations.
        CGraphicsDevice::SetActiveDevice(nullptr);
        Resources::Shutdown();
        ResourceTypes::Unregister();
    }
    TextureMakingDevice* m_device = nullptr; // owned by the graphics device registry
};
} // namespace

TEST_F(CoreTextureTest, EmptyTextureIsAResourceWithBothSizes)
{
    hgeCore* core = hgeCore::Instance();
    const HTEXTURE texture = core->CreateTextureEx(100, 30, false);
    ASSERT_NE(texture, -1);
    EXPECT_EQ(m_device->lastDescription.format, 0x20002u);
    EXPECT_FALSE(m_device->lastDescription.singleLevel);
    // true asks for the image size, false for the padded surface size.
    EXPECT_EQ(core->GetTextureWidth(texture, true), 100);
    EXPECT_EQ(core->GetTextureHeight(texture, true), 30);
    EXPECT_EQ(core->GetTextureWidth(texture, false), 128);
    EXPECT_EQ(core->GetTextureHeight(texture, false), 32);
    // Sprites check their regions against the sizes the resource holds.
    const Resources::EntityPtr entity = Resources::Find(static_cast<Resources::ResourceId>(texture));
    ASSERT_TRUE(entity);
    auto* instance = dynamic_cast<Resources::TextureInstance*>(Resources::GetInstance(entity).get());
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(instance->IsReady());
    EXPECT_EQ(instance->imageWidth, 100);
    EXPECT_EQ(instance->imageHeight, 30);
    EXPECT_EQ(instance->textureWidth, 128);
    EXPECT_EQ(instance->textureHeight, 32);

    // Freeing removes the resource too; afterwards the handle reads as size 0 and Find returns
    // null.
    core->FreeTexture(texture);
    EXPECT_EQ(core->GetTextureWidth(texture, true), 0);
    EXPECT_EQ(Resources::Find(static_cast<Resources::ResourceId>(texture)), nullptr);
}

TEST_F(CoreTextureTest, NoDeviceTextureLeavesNoResource)
{
    m_device->makesTextures = false;
    hgeCore* core = hgeCore::Instance();
    // A failed device texture makes the call return -1 and registers nothing; the next creation
    // with a working device still succeeds.
    EXPECT_EQ(core->CreateTexture(16, 16), -1);
    m_device->makesTextures = true;
    const HTEXTURE next = core->CreateTexture(16, 16);
    ASSERT_NE(next, -1);
    EXPECT_EQ(m_device->lastDescription.singleLevel, m_device->GetTextureFiltering()) << "the device's default";
    core->FreeTexture(next);
    // CreateTarget still gives -1 with this device.
    EXPECT_EQ(core->CreateTarget(64, 64, true), -1);
}
