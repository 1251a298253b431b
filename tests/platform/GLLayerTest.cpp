/*
 * Exercises the GL layer through GLRecordingDriver, whose log of backend calls is searched with
 * Has and Count. It covers pixel encoding per format, texture creation, locking and loading,
 * replay of kept state on device creation and reset, bounds checks on draws, and the matrix
 * helpers. Each test builds its own driver, so no log or state carries over between them.
 */
#include "platform/gl/GLRecordingDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{

// Matches a whole log line exactly, not a prefix.
bool Has(const GL::GLRecordingDriver& driver, const std::string& line)
{
    return std::find(driver.Log().begin(), driver.Log().end(), line) != driver.Log().end();
}

} // namespace

TEST(GLTexture, PixelsKeepTheirFormatsByteOrder)
{
    // Every case encodes this one value, so the expected bytes show only how each format orders or
    // drops channels.
    const uint32_t argb = 0x80FF4010u; // a 0x80, r 0xFF, g 0x40, b 0x10
    struct Case
    {
        GL::Format format;
        std::vector<uint8_t> bytes;
        uint32_t decoded;
    } cases[] = {
        {GL::Format::A8R8G8B8, {0x10, 0x40, 0xFF, 0x80}, argb},
        {GL::Format::X8R8G8B8, {0x10, 0x40, 0xFF, 0xFF}, 0xFFFF4010u},
        {GL::Format::A8B8G8R8, {0xFF, 0x40, 0x10, 0x80}, argb},
        {GL::Format::X8B8G8R8, {0xFF, 0x40, 0x10, 0xFF}, 0xFFFF4010u},
        {GL::Format::R8G8B8, {0x10, 0x40, 0xFF}, 0xFFFF4010u},
        {GL::Format::A8, {0x80}, 0x80000000u},
        {GL::Format::L8, {0x6F}, 0xFF6F6F6Fu}, // (0xFF + 0x40 + 0x10) / 3
        {GL::Format::A8L8, {0x6F, 0x80}, 0x806F6F6Fu},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.format));
        // The case's byte count must equal the format's size before its bytes are compared.
        ASSERT_EQ(size_t(GL::BytesPerPixel(c.format)), c.bytes.size());
        uint8_t out[4] = {};
        GL::EncodePixel(c.format, argb, out);
        // Only the format's bytes are compared; R8G8B8 must give 0x10, 0x40, 0xFF with alpha
        // dropped, which decodes back as opaque 0xFFFF4010.
        EXPECT_TRUE(std::equal(c.bytes.begin(), c.bytes.end(), out));
        EXPECT_EQ(GL::DecodePixel(c.format, c.bytes.data()), c.decoded);
    }
    // The depth format D16 reports no pixel bytes.
    EXPECT_EQ(GL::BytesPerPixel(GL::Format::D16), 0);
}

TEST(GLTexture, LocksAndLoads)
{
    GL::GLRecordingDriver driver;
    // A zero width and a depth format are both refused.
    EXPECT_FALSE(driver.CreateTexture(0, 4, 1, GL::Format::A8R8G8B8));
    EXPECT_FALSE(driver.CreateTexture(4, 4, 1, GL::Format::D16));
    auto texture = driver.CreateTexture(4, 2, 1, GL::Format::A8R8G8B8);
    ASSERT_TRUE(texture);
    // 4 pixels of 4 bytes give a 16-byte pitch.
    EXPECT_EQ(texture->Pitch(), 16);

    GL::LockedRect locked;
    // The right edge 5 passes the texture width of 4, so the lock is refused.
    GL::Rect outside{2, 0, 5, 1};
    EXPECT_FALSE(texture->LockRect(locked, &outside, false));
    GL::Rect inner{1, 1, 3, 2};
    ASSERT_TRUE(texture->LockRect(locked, &inner, true));
    // One row of pitch 16 plus one 4-byte pixel puts the lock at column 1 of row 1.
    EXPECT_EQ(locked.bits, texture->Pixels() + 16 + 4);
    // A second lock is refused while the first is held, even for the whole texture.
    EXPECT_FALSE(texture->LockRect(locked, nullptr, false)); // one lock at a time
    uint32_t revision = texture->Revision();
    EXPECT_TRUE(texture->UnlockRect());
    EXPECT_EQ(texture->Revision(), revision); // reading changes nothing
    // Unlocking without a lock fails.
    EXPECT_FALSE(texture->UnlockRect());

    // Red-first bytes into the blue-first texture, converted on the way.
    const uint8_t source[2 * 4] = {1, 2, 3, 4, 5, 6, 7, 8};
    GL::Rect dest{2, 1, 4, 2};
    // Two source pixels from an 8-byte-pitch row go to columns 2 and 3 of row 1.
    ASSERT_TRUE(texture->LoadFromMemory(&dest, source, GL::Format::A8B8G8R8, 8, {0, 0, 2, 1}));
    EXPECT_NE(texture->Revision(), revision);
    // Bytes 1, 2, 3, 4 read as red, green, blue, alpha become ARGB 0x04010203, stored at row 1
    // column 2 (16 + 8).
    EXPECT_EQ(GL::DecodePixel(GL::Format::A8R8G8B8, texture->Pixels() + 16 + 8), 0x04010203u);
    EXPECT_EQ(GL::DecodePixel(GL::Format::A8R8G8B8, texture->Pixels() + 16 + 12), 0x08050607u);
    EXPECT_FALSE(texture->LoadFromMemory(&dest, source, GL::Format::A8B8G8R8, 8, {0, 0, 1, 1})); // sizes differ

    std::vector<uint8_t> rgba;
    // ToRGBA gives 4 bytes per pixel over the full 4x2 texture, so pixel (2, 1) starts at (4 + 2)
    // * 4 with red 1 and alpha 4.
    texture->ToRGBA(rgba);
    ASSERT_EQ(rgba.size(), 4u * 2u * 4u);
    EXPECT_EQ(rgba[(4 + 2) * 4 + 0], 1);
    EXPECT_EQ(rgba[(4 + 2) * 4 + 3], 4);
}

TEST(GLDriver, KeptStateIsPushedOnCreateAndReset)
{
    GL::GLRecordingDriver driver;
    // State set before a device exists is kept and pushed when one is created.
    driver.SetRenderState(GL::RenderState::FillMode, uint32_t(GL::FillMode::Wireframe));
    driver.SetScissorRect({1, 2, 3, 4});
    EXPECT_TRUE(driver.Log().empty()); // nothing reaches a backend without a device

    GL::PresentParameters params;
    params.backBufferWidth = 320;
    params.backBufferHeight = 200;
    ASSERT_TRUE(driver.CreateDevice(params));
    // A second device is refused while one exists.
    EXPECT_FALSE(driver.CreateDevice(params));
    EXPECT_TRUE(Has(driver, "SetRenderState FillMode 2"));
    EXPECT_TRUE(Has(driver, "SetScissorRect 1 2 3 4"));
    // The viewport defaults to the back buffer's size.
    EXPECT_TRUE(Has(driver, "SetViewport 0 0 320 200"));

    auto texture = driver.CreateTexture(8, 8, 1, GL::Format::A8R8G8B8);
    driver.SetTexture(texture.get());
    driver.ClearLog();
    ASSERT_TRUE(driver.Reset(params));
    EXPECT_TRUE(Has(driver, "SetRenderState FillMode 2"));
    EXPECT_TRUE(Has(driver, "SetTexture 8x8"));
    // Reset pushes each render state exactly once, so the count equals RenderState::Count.
    EXPECT_EQ(driver.Count("SetRenderState "), size_t(GL::RenderState::Count));

    // Direct3D's depth range is 0..1: anything else is refused and the viewport kept.
    EXPECT_FALSE(driver.SetViewport({0, 0, 10, 10, -1.0f, 1.0f}));
    // The refused viewport leaves the back-buffer width of 320 in place.
    EXPECT_EQ(driver.GetViewport().width, 320);
    EXPECT_TRUE(driver.SetViewport({0, 0, 10, 10, 0.0f, 1.0f}));

    driver.ReleaseDevice();
    EXPECT_FALSE(driver.HasDevice());
    // Releasing the device drops the bound texture, and no scene can begin without a device.
    EXPECT_EQ(driver.GetTexture(), nullptr);
    EXPECT_FALSE(driver.BeginScene());
}

TEST(GLDriver, DrawsStayInsideTheirBuffers)
{
    GL::GLRecordingDriver driver;
    GL::PresentParameters params;
    params.backBufferWidth = 64;
    params.backBufferHeight = 64;
    ASSERT_TRUE(driver.CreateDevice(params));
    // The vertex buffer holds 8 vertices of 24 bytes and the index buffer six 16-bit indices.
    auto vertices = driver.CreateBuffer(24 * 8);
    auto indices = driver.CreateBuffer(2 * 6);
    void* data = nullptr;
    ASSERT_TRUE(indices->Lock(0, 0, &data));
    const uint16_t quad[6] = {0, 1, 2, 2, 3, 0};
    std::memcpy(data, quad, sizeof(quad));
    // The index buffer is still locked, so a second lock fails.
    EXPECT_FALSE(indices->Lock(0, 0, &data));
    ASSERT_TRUE(indices->Unlock());
    driver.SetStreamSource(vertices.get(), 24);
    driver.SetIndices(indices.get());

    EXPECT_FALSE(driver.DrawPrimitive(GL::PrimitiveType::TriangleList, 0, 1)); // outside a scene
    ASSERT_TRUE(driver.BeginScene());
    EXPECT_FALSE(driver.BeginScene());
    // Four lines from vertex 0 use all 8 vertices; starting at vertex 1 would need a ninth.
    EXPECT_TRUE(driver.DrawPrimitive(GL::PrimitiveType::LineList, 0, 4));
    EXPECT_FALSE(driver.DrawPrimitive(GL::PrimitiveType::LineList, 1, 4)); // one vertex too many
    // Base 4 with 4 vertices maps the quad's indices 0 to 3 onto vertices 4 to 7 of 8; base 5
    // reaches vertex 8.
    EXPECT_TRUE(driver.DrawIndexedPrimitive(GL::PrimitiveType::TriangleList, 4, 4, 0, 2));
    EXPECT_FALSE(driver.DrawIndexedPrimitive(GL::PrimitiveType::TriangleList, 5, 4, 0, 2)); // past the buffer
    EXPECT_FALSE(driver.DrawIndexedPrimitive(GL::PrimitiveType::TriangleList, 0, 3, 0, 2)); // index 3 not allowed
    EXPECT_FALSE(driver.DrawIndexedPrimitive(GL::PrimitiveType::TriangleList, 0, 4, 0, 3)); // past the indices
    ASSERT_TRUE(vertices->Lock(0, 0, &data));
    EXPECT_FALSE(driver.DrawPrimitive(GL::PrimitiveType::LineList, 0, 1)); // locked
    vertices->Unlock();
    EXPECT_TRUE(driver.EndScene());
    // Only the two successful draws are logged, and the second records its 4 vertices of 24 bytes.
    EXPECT_EQ(driver.Count("Draw "), 2u);
    EXPECT_EQ(driver.Draws()[1].vertices.size(), 4u * 24u);
}

TEST(GLMatrix, OrthographicProjectionMapsDepthToUnitRange)
{
    // The arguments run left, right, bottom, top, near, far: x 0..100 maps to -1..1, y -50..0 to
    // -1..1 and z -1..1 to 0..1.
    GL::Matrix m = GL::Matrix::OrthoOffCenterLH(0, 100, -50, 0, -1, 1);
    // Points are row vectors times the matrix, so translation sits in row 3.
    auto transform = [&](float x, float y, float z) {
        float out[3];
        for (int j = 0; j < 3; ++j)
            out[j] = x * m.m[0][j] + y * m.m[1][j] + z * m.m[2][j] + m.m[3][j];
        return std::vector<float>(out, out + 3);
    };
    auto a = transform(0, 0, -1);
    EXPECT_FLOAT_EQ(a[0], -1.0f);
    EXPECT_FLOAT_EQ(a[1], 1.0f);
    EXPECT_FLOAT_EQ(a[2], 0.0f);
    auto b = transform(100, -50, 1);
    EXPECT_FLOAT_EQ(b[0], 1.0f);
    EXPECT_FLOAT_EQ(b[1], -1.0f);
    EXPECT_FLOAT_EQ(b[2], 1.0f);
    // Translation (1, 2, 3) scaled by 2 leaves row 3 as (2, 4, 6).
    GL::Matrix t = GL::Matrix::Multiply(GL::Matrix::Translation(1, 2, 3), GL::Matrix::Scaling(2, 2, 2));
    EXPECT_FLOAT_EQ(t.m[3][0], 2.0f); // translated first, then scaled
    EXPECT_FLOAT_EQ(t.m[3][2], 6.0f);
}
