// Draws that differ only in their texture, merged by the OpenGL driver into one draw call: the pictures
// match what the fixed-function path draws (the goldens merged.png and merged-point.png are written from it),
// and anything but the texture ends a merged draw.

#include "tests/devices/OpenGLDeviceFixture.h"

#include <string>
#include <vector>

namespace
{

constexpr int32_t kChecker = 1, kEdges = 2, kRamp = 3;

// Sprites from three textures in turn under MODULATE and ADD, untextured quads between them, the alpha
// test cutting texels, and linear or point filtering at sprites' edges with wrap addressing.
class MergedDrawTest : public OpenGLDeviceTest, public ::testing::WithParamInterface<GLDrawPath>
{
  protected:
    void MakeTextures()
    {
        MakeTexture(kChecker, 8, [](int x, int y) { return ((x / 2 + y / 2) % 2) ? 0xFFF0F0F0u : 0xFFE07020u; });
        // Red left column, blue right column, yellow between: wrapping shows at the sprite's edges.
        MakeTexture(kEdges, 4, [](int x, int) { return x == 0 ? 0xFFFF0000u : x == 3 ? 0xFF0000FFu : 0xFFFFE040u; });
        // Alpha rising by 17 a column, white.
        MakeTexture(kRamp, 16, [](int x, int) { return uint32_t(x * 17) << 24 | 0xFFFFFFu; });
    }

    void Quad(float x, float y, float w, float h, uint32_t argb, int32_t texture, int32_t blend, float uv0 = 0.0f,
              float uv1 = 1.0f)
    {
        Graphics::Quad q = Rect(x, y, w, h, argb, texture, blend);
        q.v[0].u = q.v[3].u = q.v[0].v = q.v[1].v = uv0;
        q.v[1].u = q.v[2].u = q.v[2].v = q.v[3].v = uv1;
        device->DrawQuad(&q);
    }

    void SetAlphaTest(bool enabled, float ref, Graphics::Predicate predicate)
    {
        Graphics::RasterizerState state = device->GetRasterizer().GetState();
        state.alphatest = {enabled, ref, predicate};
        device->GetRasterizer().SetState(state);
        device->SetClipRect(0, 0, 0, 0); // applies the settings
    }

    void DrawScene()
    {
        const int32_t modulate = Graphics::BlendDefault, add = Graphics::BlendDefault | Graphics::BlendColorAdd;
        ASSERT_TRUE(device->BeginScene(-1));
        device->Clear(0xFF202040u);
        for (int row = 0; row < 2; ++row)
        {
            const int32_t blend = row == 0 ? modulate : add;
            const float y = 6.0f + float(row) * 28.0f;
            Quad(6, y, 26, 24, row == 0 ? 0xFFFFFFFFu : 0xFF400000u, kChecker, blend);
            Quad(36, y, 26, 24, row == 0 ? 0xFFFFFFFFu : 0xFF000060u, kEdges, blend);
            Quad(66, y, 26, 24, row == 0 ? 0xFF40C040u : 0xFF804000u, -1, blend);
            Quad(96, y, 26, 24, row == 0 ? 0xFF8080FFu : 0xFF003030u, kChecker, blend);
            Quad(126, y, 26, 24, row == 0 ? 0x80FFFFFFu : 0x80202020u, kRamp, blend);
        }
        // The alpha test keeps alpha above 136: the ramp's right half, less where the vertex alpha lowers it.
        SetAlphaTest(true, 136.0f, Graphics::PredicateGreater);
        Quad(6, 62, 32, 24, 0xFFFFFFFFu, kRamp, modulate);
        Quad(42, 62, 32, 24, 0xFFFFFFFFu, kChecker, modulate);
        Quad(78, 62, 32, 24, 0xC0FFFFFFu, kRamp, add);
        Quad(114, 62, 32, 24, 0xC080FF80u, kRamp, modulate);
        SetAlphaTest(true, 1.0f, Graphics::PredicateGreaterEqual);
        // Filtering at the edges: once, and repeated by wrap addressing.
        Quad(6, 92, 44, 24, 0xFFFFFFFFu, kEdges, modulate);
        Quad(56, 92, 48, 24, 0xFFFFFFFFu, kEdges, modulate, -0.5f, 1.5f);
        Quad(110, 92, 44, 24, 0xFFFFFFFFu, kChecker, modulate, 0.0f, 2.0f);
        device->EndScene();
    }
};

} // namespace

TEST_P(MergedDrawTest, PicturesMatchTheFixedFunctionPath)
{
    for (bool filtering : {true, false})
    {
        SCOPED_TRACE(filtering ? "linear" : "point");
        if (device)
        {
            device->Shutdown();
            delete device;
            device = nullptr;
            textures.clear();
        }
        Start(GetParam().units, filtering);
        MakeTextures();
        DrawScene();
        ExpectGolden(Capture(), filtering ? "merged.png" : "merged-point.png", GetParam().units == 0);
    }
}

TEST_P(MergedDrawTest, DrawsGatheredEarlierKeepATexturesOldPixels)
{
    Start(GetParam().units);
    MakeTexture(1, 4, [](int, int) { return 0xFFFF0000u; });
    MakeTexture(2, 4, [](int, int) { return 0xFF00FF00u; });
    ASSERT_TRUE(device->BeginScene(-1));
    device->Clear(0xFF000000u);
    Graphics::Quad q = Rect(0, 0, 40, 40, 0xFFFFFFFFu, 1, 0);
    device->DrawQuad(&q);
    q = Rect(60, 0, 40, 40, 0xFFFFFFFFu, 2, 0);
    device->DrawQuad(&q);
    // Texture 1 turns blue between its two draws.
    boost::intrusive_ptr<CTextureLock> lock;
    ASSERT_TRUE(device->LockTexture(1, false, 0, 0, 0, 0, lock));
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
        {
            const uint32_t blue = 0xFF0000FFu;
            std::memcpy(lock->GetData() + y * lock->GetPitch() + x * 4, &blue, 4);
        }
    ASSERT_TRUE(device->UnlockTexture(1));
    q = Rect(120, 0, 40, 40, 0xFFFFFFFFu, 1, 0);
    device->DrawQuad(&q);
    device->EndScene();

    TestSupport::Frame frame = Capture();
    auto pixel = [&frame](int x, int y) {
        const uint8_t* p = &frame.rgba[(size_t(y) * kWidth + size_t(x)) * 4];
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    };
    EXPECT_EQ(pixel(20, 20), 0xFF0000u);
    EXPECT_EQ(pixel(80, 20), 0x00FF00u);
    EXPECT_EQ(pixel(140, 20), 0x0000FFu);
}

TEST_P(MergedDrawTest, MoreTexturesThanUnitsKeepTheirOwnPixels)
{
    Start(GetParam().units);
    // Twenty textures of twenty colours, drawn in turn twice: more than any program has units.
    constexpr int kTextures = 20;
    auto colour = [](int i) { return 0xFF000000u | uint32_t(i * 12 + 8) << 16 | uint32_t(250 - i * 11) << 8 | 0x80u; };
    for (int i = 0; i < kTextures; ++i)
        MakeTexture(i + 1, 2, [&](int, int) { return colour(i); });
    ASSERT_TRUE(device->BeginScene(-1));
    device->Clear(0xFF000000u);
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < kTextures; ++i)
        {
            Graphics::Quad q =
                Rect(float(i % 10) * 16.0f, float(i / 10 + pass * 2) * 30.0f, 16, 30, 0xFFFFFFFFu, i + 1, 0);
            device->DrawQuad(&q);
        }
    device->EndScene();

    TestSupport::Frame frame = Capture();
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < kTextures; ++i)
        {
            SCOPED_TRACE(std::to_string(pass) + "/" + std::to_string(i));
            const int x = (i % 10) * 16 + 8, y = (i / 10 + pass * 2) * 30 + 15;
            const uint8_t* p = &frame.rgba[(size_t(y) * kWidth + size_t(x)) * 4];
            EXPECT_EQ(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2], colour(i) & 0xFFFFFFu);
        }
    const GL::GLOpenGLDriver::FrameDraws& draws = gl->LastFrameDraws();
    EXPECT_EQ(draws.requested, 2u * kTextures);
    if (GetParam().units == 0)
        EXPECT_EQ(draws.issued, draws.requested);
    else
        EXPECT_LT(draws.issued, draws.requested);
}

INSTANTIATE_TEST_SUITE_P(DrawPaths, MergedDrawTest, ::testing::ValuesIn(kGLDrawPaths), GLDrawPathName);

// What ends a merged draw. The device hands the driver the same draws as ever: one per texture change.
TEST_F(OpenGLDeviceTest, OnlyTextureChangesStayInOneDrawCall)
{
    Start();
    MakeTexture(1, 4, [](int, int) { return 0xFFFF0000u; });
    MakeTexture(2, 4, [](int, int) { return 0xFF00FF00u; });
    const int32_t alpha = Graphics::BlendDefault, additive = Graphics::BlendTranslucent;
    struct Step
    {
        int32_t texture; // 0 for a line
        int32_t blend;
        bool clip = false; // a clip rectangle before the step
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        uint32_t requested, issued;
    } cases[] = {
        {"two textures in turn", {{1, alpha}, {2, alpha}, {1, alpha}, {2, alpha}}, 4, 1},
        {"an untextured quad between", {{1, alpha}, {-1, alpha}, {2, alpha}}, 3, 1},
        {"a blend mode change", {{1, alpha}, {2, alpha}, {1, additive}, {2, additive}}, 4, 2},
        {"a line between", {{1, alpha}, {0, alpha}, {2, alpha}}, 3, 3},
        {"a clip rectangle", {{1, alpha}, {2, alpha}, {1, alpha, true}, {2, alpha}}, 4, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(device->BeginScene(-1));
        device->Clear(0xFF000000u);
        float x = 0.0f;
        for (const Step& step : c.steps)
        {
            if (step.clip)
                device->SetClipRect(0, 0, 100, 100);
            if (step.texture == 0)
                device->DrawLine(x, 50.0f, x + 20.0f, 60.0f, 0xFFFFFFFFu, 0.5f);
            else
            {
                Graphics::Quad q = Rect(x, 10.0f, 20.0f, 20.0f, 0xFFFFFFFFu, step.texture, step.blend);
                device->DrawQuad(&q);
            }
            x += 24.0f;
        }
        device->SetClipRect(0, 0, 0, 0);
        device->EndScene();
        EXPECT_EQ(gl->LastFrameDraws().requested, c.requested);
        EXPECT_EQ(gl->LastFrameDraws().issued, c.issued);
    }
}
