/*
 * Checks texture locking and texture creation on the device's own texture classes, whose level 0
 * is a texture of the GL test driver. LockTexture clips the region asked for and hands back one
 * CTextureLock per locked texture. The lock's data is written back on UnlockTexture, on
 * UpdateTexture, or when the same texture is locked again. Failed calls are logged and leave no
 * locked entry. Pixels are checked by reading level 0 as ARGB words, and later tests check which
 * image formats, row layouts and encoded bytes make a texture.
 */
#include "DeviceFixture.h"

#include "devices/PixelFormat.h"
#include "platform/gl/GLDriver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <cstring>

namespace
{

GL::GLTexture* Level0(const boost::intrusive_ptr<CTexture>& texture)
{
    // Gives null for any texture that is not the device's own type.
    auto* own = dynamic_cast<CSDLDirect3D9Texture*>(texture.get());
    return own ? own->Texture() : nullptr;
}

// Pixel (x, y) of level 0 as an ARGB word.
uint32_t PixelAt(const boost::intrusive_ptr<CTexture>& texture, int x, int y)
{
    GL::GLTexture* level = Level0(texture);
    // Row y starts y pitches into the level, and each pixel takes four bytes.
    return GL::DecodePixel(level->GetFormat(), level->Pixels() + y * level->Pitch() + x * 4);
}

} // namespace

class TextureLockTest : public RecordingDeviceTest
{
  protected:
    void SetUp() override
    {
        RecordingDeviceTest::SetUp();
        Initialize();
        // Registers a 64 x 64 texture under handle 5.
        AddTexture(5, 64);
    }
};

TEST_F(TextureLockTest, RegionsAreClippedToTheTexture)
{
    // Example {60, 60, 10, 10}: right and bottom would be 70 but stop at 64, which gives a 4 x 4
    // region of 64 bytes. A region that clips to the whole level is not partial.
    struct Case
    {
        int32_t x, y, width, height;
        bool partial;
        GL::Rect clipped;
    } cases[] = {
        {0, 0, 0, 10, false, {0, 0, 64, 64}},    // width 0 means the whole texture
        {5, 5, 10, 0, false, {0, 0, 64, 64}},    // so does height 0
        {-10, 0, 50, 64, true, {0, 0, 50, 64}},  // the left edge is clamped first, the width counts from there
        {0, 0, 64, 64, false, {0, 0, 64, 64}},   // the whole level from its origin
        {0, 0, 100, 100, false, {0, 0, 64, 64}}, // clipped to the whole level
        {60, 60, 10, 10, true, {60, 60, 64, 64}},
    };
    for (const Case& c : cases)
    {
        // x * 1000 + width differs for each case and names it in failure output.
        SCOPED_TRACE(c.x * 1000 + c.width);
        boost::intrusive_ptr<CTextureLock> lock;
        ASSERT_TRUE(device->LockTexture(5, false, c.x, c.y, c.width, c.height, lock));
        auto* own = dynamic_cast<CSDLDirect3D9TextureLock*>(lock.get());
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->IsPartial(), c.partial);
        if (c.partial)
        {
            EXPECT_EQ(own->Clipped().left, c.clipped.left);
            EXPECT_EQ(own->Clipped().right, c.clipped.right);
            EXPECT_EQ(own->Clipped().bottom, c.clipped.bottom);
        }
        // For cases that are not partial, clipped is the whole 64 x 64 level, so the size is 16384
        // bytes.
        int32_t width = c.clipped.right - c.clipped.left, height = c.clipped.bottom - c.clipped.top;
        EXPECT_EQ(lock->GetSize(), uint32_t(width * height * 4));
        // The pitch stays a full 256-byte texture row, whatever the width of the region.
        EXPECT_EQ(lock->GetPitch(), 64 * 4);
        EXPECT_TRUE(device->UnlockTexture(5));
    }
    // A region wholly outside the texture cannot be locked.
    TestSupport::LogCapture capture;
    boost::intrusive_ptr<CTextureLock> lock;
    // x = 70 lies past the 64-pixel width, so clipping leaves nothing to lock.
    EXPECT_FALSE(device->LockTexture(5, false, 70, 0, 5, 5, lock));
    EXPECT_TRUE(capture.Contains("LockTexture() - failed to acquire lock"));
    EXPECT_EQ(device->LockedTextureCount(), 0u);
}

TEST_F(TextureLockTest, WritesInPlaceReachTheTextureOnUnlock)
{
    boost::intrusive_ptr<CTextureLock> lock;
    // The region's first byte is texture pixel (2, 3), so the red word written there shows up at
    // that pixel once unlocked.
    ASSERT_TRUE(device->LockTexture(5, false, 2, 3, 4, 4, lock));
    uint32_t red = 0xFFFF0000u;
    std::memcpy(lock->GetData(), &red, 4);
    uint32_t revision = Level0(textures[5])->Revision();
    EXPECT_TRUE(device->UnlockTexture(5));
    EXPECT_EQ(PixelAt(textures[5], 2, 3), red);
    // Unlocking changes the level's revision and leaves the level unlocked.
    EXPECT_NE(Level0(textures[5])->Revision(), revision);
    EXPECT_FALSE(Level0(textures[5])->IsLocked());
}

TEST_F(TextureLockTest, LockingALockedTextureHandsOutTheSameLockAndWritesBack)
{
    TestSupport::LogCapture capture;
    boost::intrusive_ptr<CTextureLock> first, second;
    ASSERT_TRUE(device->LockTexture(5, first, false, true, 0, 0, 8, 8));
    uint32_t green = 0xFF00FF00u;
    // Byte offset 8 in row 0 of a region at the origin is pixel (2, 0).
    std::memcpy(first->GetData() + 8, &green, 4);
    // Locking a locked texture returns the same lock, whatever region is asked for. It first
    // writes back the pending data, which is why green is already visible.
    ASSERT_TRUE(device->LockTexture(5, true, 10, 10, 2, 2, second));
    EXPECT_EQ(first, second);
    EXPECT_TRUE(capture.Contains("LockTexture() - texture already locked"));
    EXPECT_EQ(PixelAt(textures[5], 2, 0), green);

    // UpdateTexture keeps the entry; later writes still land.
    uint32_t blue = 0xFF0000FFu;
    // Offset 12 is pixel (3, 0).
    std::memcpy(first->GetData() + 12, &blue, 4);
    EXPECT_TRUE(device->UpdateTexture(5));
    EXPECT_EQ(device->LockedTextureCount(), 1u);
    EXPECT_EQ(PixelAt(textures[5], 3, 0), blue);
    EXPECT_TRUE(device->UnlockTexture(5));
    EXPECT_EQ(device->LockedTextureCount(), 0u);
}

TEST_F(TextureLockTest, AHandleGivenANewTextureIsNotHandedTheOldLock)
{
    boost::intrusive_ptr<CTextureLock> lock;
    ASSERT_TRUE(device->LockTexture(5, false, 0, 0, 0, 0, lock));
    const boost::intrusive_ptr<CTexture> old = textures[5];
    device->ForgetTexture(5);
    EXPECT_EQ(device->LockedTextureCount(), 0u);
    EXPECT_FALSE(Level0(old)->IsLocked()) << "the old texture was unlocked";

    AddTexture(5, 16);
    ASSERT_TRUE(device->LockTexture(5, false, 0, 0, 0, 0, lock));
    // The new lock refers to the new 16-pixel texture, not the forgotten one.
    EXPECT_EQ(lock->GetTexture(), textures[5].get());
    EXPECT_TRUE(device->UnlockTexture(5));
}

TEST_F(TextureLockTest, StagingBufferIsKeptForTheSameSize)
{
    boost::intrusive_ptr<CTextureLock> lock;
    // A standalone lock for an 8 x 8 region. Its data is a staging buffer with a tight 32-byte
    // pitch, unlike registry locks, which use the full texture row.
    device->CreateTextureLock(lock, {0, 0, 8, 8, kPixelFormatRGBA8, TextureLockWrite});
    auto* own = static_cast<CSDLDirect3D9TextureLock*>(lock.get());
    ASSERT_TRUE(lock->Lock(textures[5].get()));
    const uint8_t* staging = own->Staging();
    EXPECT_EQ(lock->GetData(), staging);
    EXPECT_EQ(lock->GetPitch(), 32);
    std::memset(lock->GetData(), 0xFF, 32); // first row white
    EXPECT_TRUE(lock->Unlock());
    EXPECT_EQ(PixelAt(textures[5], 7, 0), 0xFFFFFFFFu);
    // Only the 32 bytes of row 0 were set, so (0, 1) stays zero.
    EXPECT_EQ(PixelAt(textures[5], 0, 1), 0u);
    // After Unlock the lock reports a size of 0.
    EXPECT_EQ(lock->GetSize(), 0u);

    AddTexture(6, 64);
    ASSERT_TRUE(lock->Lock(textures[6].get()));
    // Locking another texture with the same 8 x 8 region reuses the same staging buffer.
    EXPECT_EQ(own->Staging(), staging);
    EXPECT_TRUE(lock->Unlock());

    boost::intrusive_ptr<CTextureLock> whole;
    device->CreateTextureLock(whole, {0, 0, 0, 0, kPixelFormatRGBA8, TextureLockWrite});
    ASSERT_TRUE(whole->Lock(textures[6].get()));
    // A zero-sized region covers the whole texture, here 16384 bytes.
    EXPECT_EQ(whole->GetSize(), 64u * 64u * 4u);
}

TEST_F(TextureLockTest, RegistryFailures)
{
    TestSupport::LogCapture capture;
    // Handle 9 holds no texture and fails with a different message from 404, which is unknown.
    textures[9] = nullptr;
    boost::intrusive_ptr<CTextureLock> lock;
    EXPECT_FALSE(device->LockTexture(404, true, 0, 0, 0, 0, lock));
    EXPECT_TRUE(capture.Contains("LockTexture() - invalid texture handle"));
    EXPECT_FALSE(device->LockTexture(9, true, 0, 0, 0, 0, lock));
    EXPECT_TRUE(capture.Contains("LockTexture() - texture is not available"));
    // Unlock and update each need an earlier lock on that handle.
    EXPECT_FALSE(device->UnlockTexture(5));
    EXPECT_TRUE(capture.Contains("UnlockTexture() - texture wasn't locked"));
    EXPECT_FALSE(device->UpdateTexture(5));
    EXPECT_TRUE(capture.Contains("UpdateTexture() - texture wasn't locked"));
    EXPECT_EQ(device->LockedTextureCount(), 0u);
}

TEST_F(TextureLockTest, OnlyThirtyTwoBitTexturesLock)
{
    // A one-byte-per-pixel luminance image still makes a texture, but locking it is refused.
    CImagePtr image = MakeImage(MakePixelFormat(PixelKindLuminance, PixelComponentByte), 2, 2, 2, {1, 2, 3, 4});
    boost::intrusive_ptr<CTexture> texture;
    device->CreateTextureFromImage(texture, image.get(), true);
    ASSERT_TRUE(texture);
    textures[11] = texture;
    boost::intrusive_ptr<CTextureLock> lock;
    EXPECT_FALSE(device->LockTexture(11, true, 0, 0, 0, 0, lock));
}

TEST_F(TextureLockTest, TexturesFromImages)
{
    // Blue-first bytes, as the loader gives them once the device is up.
    std::vector<uint8_t> pixels = {0, 0, 255, 255, 0, 255, 0, 128, 255, 0, 0, 255, 9, 9, 9, 0};
    const uint32_t bgra = MakePixelFormat(PixelKindBGRA, PixelComponentByte);
    boost::intrusive_ptr<CTexture> texture;
    device->CreateTextureFromImage(texture, MakeImage(bgra, 2, 2, 8, pixels).get(), true);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetFormat(), bgra);
    EXPECT_EQ(texture->GetSurfaceWidth(), 2);
    // Before filtering is turned off below, a texture made from an image has one level.
    EXPECT_EQ(Level0(texture)->Levels(), 1u);
    // Pixel 0's bytes 0, 0, 255, 255 read as blue, green, red, alpha give ARGB 0xFFFF0000; pixel
    // 1's 0, 255, 0, 128 give 0x8000FF00.
    EXPECT_EQ(PixelAt(texture, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(texture, 1, 0), 0x8000FF00u);

    // A 2 x 2 image at four bytes per pixel needs rows of at least 8 bytes and pitch + 8 bytes in
    // all. Pitch 12 needs 20, so 20 bytes pass, while pitch 8 with 12 bytes falls short of 16.
    // Float, short and zero formats are refused, and one-byte alpha is accepted.
    struct Case
    {
        uint32_t format;
        uint32_t pitch;
        size_t bytes;
        bool made;
    } cases[] = {
        {MakePixelFormat(PixelKindRGBA, PixelComponentFloat), 8, 16, false},
        {MakePixelFormat(PixelKindRGBA, PixelComponentShort), 8, 16, false},
        {0, 8, 16, false},
        {MakePixelFormat(PixelKindAlpha, PixelComponentByte), 8, 16, true},
        {bgra, 4, 16, false}, // rows shorter than the width
        {bgra, 8, 12, false}, // fewer bytes than the rows need
        {bgra, 12, 20, true}, // padded rows; the last needs no padding
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format * 100 + c.pitch);
        // resize keeps the earlier bytes, so only the length changes between cases.
        pixels.resize(c.bytes);
        device->CreateTextureFromImage(texture, MakeImage(c.format, 2, 2, c.pitch, pixels).get(), true);
        EXPECT_EQ(bool(texture), c.made);
    }
    // texture still holds the last case's texture here, so these checks show that a failed call
    // resets the out pointer.
    device->CreateTextureFromImage(texture, nullptr, true);
    EXPECT_FALSE(texture);
    CImagePtr empty(new CImage);
    device->CreateTextureFromImage(texture, empty.get(), true);
    EXPECT_FALSE(texture);

    // Without filtering every texture gets a full chain, of which only level 0 is filled.
    device->SetTextureFiltering(false);
    pixels.resize(16);
    device->CreateTextureFromImage(texture, MakeImage(bgra, 2, 2, 8, pixels).get(), true);
    EXPECT_EQ(Level0(texture)->Levels(), 0u);
    device->CreateTexture(texture, {16, 16, kPixelFormatRGBA8, true});
    EXPECT_EQ(Level0(texture)->Levels(), 0u);
}

TEST_F(TextureLockTest, TexturesFromImageFilesInMemory)
{
    // A 3 x 2 PNG: the decoder hands blue-first rows once the device is up.
    TestSupport::TempFolder folder;
    const uint8_t rgba[3 * 2 * 4] = {255, 0,  0,  255, 0,  255, 0,  255, 0,  0,   255, 255,
                                     10,  20, 30, 40,  50, 60,  70, 80,  90, 100, 110, 120};
    ASSERT_TRUE(GL::WritePng(folder / "image.png", rgba, 3, 2));
    std::string bytes = TestSupport::ReadFile(folder / "image.png");
    boost::intrusive_ptr<CTexture> texture;
    device->CreateTextureFromMemory(texture, bytes.data(), bytes.size(), true);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetWidth(), 3);
    EXPECT_EQ(texture->GetHeight(), 2);
    // The decoded first pixel, 255, 0, 0, 255, reads back as 0xFFFF0000, and (0, 1), from 10, 20,
    // 30, 40, reads back as 0x280A141E, with alpha first.
    EXPECT_EQ(PixelAt(texture, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(texture, 2, 0), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(texture, 0, 1), 0x280A141Eu);

    // Unrecognized bytes, zero length and a null pointer each leave the out pointer empty.
    device->CreateTextureFromMemory(texture, "not an image", 12, true);
    EXPECT_FALSE(texture);
    device->CreateTextureFromMemory(texture, bytes.data(), 0, true);
    EXPECT_FALSE(texture);
    device->CreateTextureFromMemory(texture, nullptr, 10, true);
    EXPECT_FALSE(texture);
}
