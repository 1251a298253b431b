// Pictures drawn through the OpenGL driver (under Xvfb with Mesa's software rasterizer), compared with
// golden PNGs kept in tests/devices/golden/. Set BRINDLEMOOR_UPDATE_GOLDEN=1 to write the goldens anew
// from what is drawn; look at them before committing.

#include "tests/support/GoldenImage.h"
#include "core/CSystemEventManager.h"
#include "devices/CSDLDirect3D9Device.h"
#include "devices/GraphicsSettings.h"
#include "platform/gl/GLDriver.h"
#include "tests/support/TempFolder.h"

#include <IL/il.h>
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using TestSupport::CountDifferences;
using TestSupport::Frame;
using TestSupport::LoadPng;
using TestSupport::UncheckedAllocations;

// Largest difference allowed in any channel of any pixel.
constexpr int kTolerance = 6;
constexpr uint32_t kWidth = 160, kHeight = 120;

std::string GoldenPath(const std::string& name)
{
    const char* source = std::getenv("BRINDLEMOOR_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/devices/golden/" + name;
}

Graphics::Quad Rect(float x, float y, float w, float h, uint32_t argb, int32_t texture, int32_t blend, float z = 0.5f)
{
    Graphics::Quad q{};
    q.texture = texture;
    q.blend = blend;
    q.v[0] = {x, y, z, argb, 0.0f, 0.0f};
    q.v[1] = {x + w, y, z, argb, 1.0f, 0.0f};
    q.v[2] = {x + w, y + h, z, argb, 1.0f, 1.0f};
    q.v[3] = {x, y + h, z, argb, 0.0f, 1.0f};
    return q;
}

class GoldenImageTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display: run under xvfb-run";
        // Mesa's softpipe compiles nothing at run time. llvmpipe's compiler registers unwind tables under
        // the unwinder's lock and allocates meanwhile, which deadlocks when the sanitizer unwinds slowly
        // on each allocation (as this test executable asks).
        softpipe = std::make_unique<TestSupport::ScopedEnv>("GALLIUM_DRIVER", "softpipe");
        settings.windowed = true;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.bitsPerPixel = 32u;
        CSystemEventManager::Instance();
        device = new CSDLDirect3D9Device();
        device->SetSettings(&settings);
        CGraphicsDevice::SetTextureLookup([this](int32_t handle, boost::intrusive_ptr<CTexture>& texture) {
            auto it = textures.find(handle);
            if (it == textures.end())
                return TextureLookupResult::Missing;
            texture = it->second;
            return TextureLookupResult::Found;
        });
        unchecked = std::make_unique<UncheckedAllocations>();
        ASSERT_TRUE(device->Initialize());
        device->Driver().SetFrameCapture(true);
    }

    void TearDown() override
    {
        if (device)
        {
            device->Shutdown();
            delete device;
        }
        CGraphicsDevice::SetTextureLookup(nullptr);
        textures.clear();
        SDL_Quit();
        unchecked.reset();
    }

    /// A texture of `size` x `size` pixels written through a write-only lock; `pixel` gives ARGB.
    template <class F> void MakeTexture(int32_t handle, int32_t size, F pixel)
    {
        boost::intrusive_ptr<CTexture> texture;
        device->CreateTexture(texture, {size, size, 131074, true});
        ASSERT_TRUE(texture);
        textures[handle] = texture;
        boost::intrusive_ptr<CTextureLock> lock;
        ASSERT_TRUE(device->LockTexture(handle, lock, false, true, 0, 0, 0, 0));
        for (int32_t y = 0; y < size; ++y)
            for (int32_t x = 0; x < size; ++x)
            {
                uint32_t argb = pixel(x, y);
                std::memcpy(lock->GetData() + y * lock->GetPitch() + x * 4, &argb, 4);
            }
        ASSERT_TRUE(device->UnlockTexture(handle));
    }

    void MakeTextures()
    {
        MakeTexture(1, 8, [](int x, int y) { return ((x / 2 + y / 2) % 2) ? 0xFFFFFFFFu : 0xFFD02020u; });
        MakeTexture(2, 2, [](int x, int y) {
            static const uint32_t corners[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
            return corners[y * 2 + x];
        });
        // Opaque disc on a transparent ground, for the alpha test.
        MakeTexture(3, 16, [](int x, int y) {
            int dx = x - 8, dy = y - 8;
            return dx * dx + dy * dy < 36 ? 0xFFFFC040u : 0x00FFFFFFu;
        });
    }

    void DrawScene()
    {
        ASSERT_TRUE(device->BeginScene(-1));
        device->Clear(0xFF202040u);
        // Opaque textured quad, z written at 0.5.
        Graphics::Quad q = Rect(8, 8, 40, 40, 0xFFFFFFFFu, 1, Graphics::BlendZWrite);
        device->DrawQuad(&q);
        // Alpha-blended untextured quad half over it.
        q = Rect(28, 28, 40, 40, 0x8000FF00u, -1, Graphics::BlendDefault, 0.4f);
        device->DrawQuad(&q);
        // Additive: adds to the ground, a lighter band.
        q = Rect(76, 8, 30, 40, 0xFF604000u, -1, Graphics::BlendTranslucent);
        device->DrawQuad(&q);
        // Z test: a near quad writes depth, a far one drawn after is hidden where they overlap.
        q = Rect(112, 8, 24, 24, 0xFFFF00FFu, -1, Graphics::BlendZWrite, 0.2f);
        device->DrawQuad(&q);
        q = Rect(124, 20, 24, 24, 0xFF00FFFFu, -1, Graphics::BlendZWrite, 0.8f);
        device->DrawQuad(&q);
        // Scissored: a wide quad clipped to a window.
        device->SetClipRect(10, 60, 30, 20);
        q = Rect(0, 55, 60, 40, 0xFFFFFF00u, -1, Graphics::BlendDefault);
        device->DrawQuad(&q);
        device->SetClipRect(0, 0, 0, 0);
        // Wireframe.
        Graphics::RasterizerState state = device->GetRasterizer().GetState();
        state.fillMode = 1;
        device->GetRasterizer().SetState(state);
        device->SetClipRect(0, 0, 0, 0);
        q = Rect(50, 60, 30, 30, 0xFFFFFFFFu, -1, Graphics::BlendDefault);
        device->DrawQuad(&q);
        state.fillMode = 0;
        device->GetRasterizer().SetState(state);
        device->SetClipRect(0, 0, 0, 0);
        // A reversed (counter-clockwise) quad is culled.
        q = Rect(86, 60, 20, 20, 0xFFFF0000u, -1, Graphics::BlendDefault);
        std::swap(q.v[1], q.v[3]);
        device->DrawQuad(&q);
        // Untextured opaque quad with per-vertex colours.
        q = Rect(112, 60, 20, 20, 0xFFFFFFFFu, -1, 0);
        q.v[1].color = 0xFFFF0000u;
        q.v[2].color = 0xFF0000FFu;
        device->DrawQuad(&q);
        // A 2x2 texture scaled to 36x36 with linear filtering.
        q = Rect(8, 82, 36, 36, 0xFFFFFFFFu, 2, 0);
        device->DrawQuad(&q);
        // The alpha test keeps the disc and drops the transparent ground, even with z written.
        q = Rect(112, 90, 28, 28, 0xFFFFFFFFu, 3, Graphics::BlendZWrite);
        device->DrawQuad(&q);
        // A line between quads.
        device->DrawLine(60, 100, 100, 110, 0xFFFFFFFFu, 0.5f);
        device->EndScene();
    }

    Frame Capture()
    {
        Frame frame;
        device->Driver().LastFrame(frame.rgba, frame.width, frame.height);
        return frame;
    }

    /// `writer`: this test writes the golden when goldens are written anew (one writer per file, as
    /// tests run in parallel).
    void ExpectGolden(const Frame& frame, const std::string& name, bool writer)
    {
        ASSERT_EQ(frame.width, int(kWidth));
        std::string path = GoldenPath(name);
        if (std::getenv("BRINDLEMOOR_UPDATE_GOLDEN"))
        {
            if (writer)
            {
                ASSERT_TRUE(GL::WritePng(path, frame.rgba.data(), frame.width, frame.height));
            }
            return;
        }
        Frame golden;
        ASSERT_TRUE(LoadPng(path, golden)) << path;
        int differing = CountDifferences(frame, golden, kTolerance);
        if (differing != 0)
            GL::WritePng(std::string(::testing::TempDir()) + "/" + name, frame.rgba.data(), frame.width, frame.height);
        EXPECT_EQ(differing, 0) << "pixels off by more than " << kTolerance << "; drawn frame written to "
                                << ::testing::TempDir() << name;
    }

    std::unique_ptr<TestSupport::ScopedEnv> softpipe;
    std::unique_ptr<UncheckedAllocations> unchecked;
    GraphicsSettings settings;
    CSDLDirect3D9Device* device = nullptr;
    std::map<int32_t, boost::intrusive_ptr<CTexture>> textures;
};

} // namespace

TEST_F(GoldenImageTest, SceneMatchesGolden)
{
    MakeTextures();
    DrawScene();
    ExpectGolden(Capture(), "scene.png", true);
}

TEST_F(GoldenImageTest, TexturesSurviveAModeSwitch)
{
    MakeTextures();
    DrawScene();
    Frame before = Capture();

    // A new present interval switches the video mode: a new GL context without the old textures.
    device->GetPresentation().SetPresentInterval(-1);
    SystemEvent change;
    change.type = 9;
    change.w0 = 1;
    CSystemEventManager::Instance()->Dispatch(change);
    DrawScene();
    Frame after = Capture();
    EXPECT_EQ(CountDifferences(before, after, kTolerance), 0);
    ExpectGolden(after, "scene.png", false);
}

TEST_F(GoldenImageTest, TextureWritesReachTheNextFrame)
{
    MakeTextures();
    DrawScene();
    // Repaint the checker blue through an in-place lock and draw again: the texture is uploaded anew.
    boost::intrusive_ptr<CTextureLock> lock;
    ASSERT_TRUE(device->LockTexture(1, false, 0, 0, 0, 0, lock));
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x)
        {
            uint32_t blue = 0xFF0000FFu;
            std::memcpy(lock->GetData() + y * lock->GetPitch() + x * 4, &blue, 4);
        }
    ASSERT_TRUE(device->UnlockTexture(1));
    DrawScene();
    Frame frame = Capture();
    const uint8_t* pixel = &frame.rgba[(12 * kWidth + 12) * 4];
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(pixel[2], 255);
}
