// Pictures drawn through each path of the OpenGL driver, compared with the golden tests/devices/golden/scene.png.

#include "core/CSystemEventManager.h"
#include "tests/devices/OpenGLDeviceFixture.h"

#include <utility>

namespace
{

using TestSupport::CountDifferences;
using TestSupport::Frame;

class GoldenImageTest : public OpenGLDeviceTest, public ::testing::WithParamInterface<GLDrawPath>
{
  protected:
    void SetUp() override
    {
        OpenGLDeviceTest::SetUp();
        if (!IsSkipped())
            Start(GetParam().units);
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
};

} // namespace

TEST_P(GoldenImageTest, SceneMatchesGolden)
{
    MakeTextures();
    DrawScene();
    ExpectGolden(Capture(), "scene.png", GetParam().units == 0);
}

TEST_P(GoldenImageTest, TexturesSurviveAModeSwitch)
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
    EXPECT_EQ(gl->MergesDraws(), GetParam().units != 0);
    DrawScene();
    Frame after = Capture();
    EXPECT_EQ(CountDifferences(before, after, kTolerance), 0);
    ExpectGolden(after, "scene.png", false);
}

TEST_P(GoldenImageTest, TextureWritesReachTheNextFrame)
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

INSTANTIATE_TEST_SUITE_P(DrawPaths, GoldenImageTest, ::testing::ValuesIn(kGLDrawPaths), GLDrawPathName);
