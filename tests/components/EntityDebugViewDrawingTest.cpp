/*
 * Builds a zone entity whose hit body is a 4 x 2 rectangle with a two-bit mask, placed at (30,
 * 20), and attaches an entity debug view to it. It then checks the view's defaults and the one
 * textured quad the view sends to the recording driver. Before each test the fixture clears and
 * re-registers the entity component creators, and after it drops the root it destroys the
 * singletons.
 */
#include "tests/render/PixelFixture.h"

#include "components/CComponentFactory.h"
#include "components/CEntityDebugViewComponent.h"
#include "components/CGlobalComponentManager.h"
#include "components/CZoneEntityComponent.h"
#include "components/ComponentTypeTable.h"
#include "components/EntityComponents.h"
#include "devices/ColorPacking.h"
#include "render/CHitBody.h"
#include "render/CHitBodyMask.h"
#include "render/CHitBodyRectShape.h"
#include "render/CRenderManager.h"
#include "render/hgeSprite.h"
#include "render/hgexPrimitives.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

// The entity components over the Direct3D 9 device and the recording driver, whose textures keep their pixels.
class EntityDebugViewDrawingTest : public PixelFixture
{
  protected:
    void SetUp() override
    {
        PixelFixture::SetUp(); // activating the device initialises it
        ComponentTypeTable::ClearCreators();
        // Clearing first leaves only the creators registered here, so the factory below resolves
        // the zone and view types from that table alone.
        ASSERT_TRUE(RegisterEntityComponents());
    }
    void TearDown() override
    {
        // The root is released before the managers and the factory are destroyed, so its
        // components go while those still exist.
        m_root.reset();
        CGlobalComponentManager::DestroyInstance();
        CComponentFactory::DestroyInstance();
        hgexPrimitives::CPrimitiveManager::DestroyInstance();
        CRenderManager::DestroyInstance();
        PixelFixture::TearDown();
    }

    CComponentPtr m_root;
};

} // namespace

TEST_F(EntityDebugViewDrawingTest, TheMaskIsDrawnGreenWithAlpha64AtDepth0)
{
    auto body = std::make_unique<CHitBody>();
    auto rect = std::make_unique<CHitBodyRectShape>();
    rect->SetSize(4, 2);
    body->SetShape(std::move(rect));
    auto mask = std::make_unique<CHitBodyMask>();
    mask->Resize(4, 2);
    mask->SetBit(0, 0, true);
    mask->SetBit(3, 1, true);
    body->SetMask(std::move(mask));
    body->SetTransform(EX::Transform(30, 20));

    CComponentPtr made =
        CComponentFactory::Instance()->CreateNamed(CZoneEntityComponent::StaticType().GetFull(), Name("zone"));
    auto* zone = dynamic_cast<CZoneEntityComponent*>(made.get());
    ASSERT_NE(zone, nullptr);
    m_root = made;
    zone->SetHitBody(std::move(body));
    CComponentPtr viewComponent =
        CComponentFactory::Instance()->CreateNamed(CEntityDebugViewComponent::StaticType().GetFull(), Name("view"));
    auto* view = dynamic_cast<CEntityDebugViewComponent*>(viewComponent.get());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Attach(m_root));

    EXPECT_EQ(view->GetColor(), Color(0.0f, 1.0f, 0.0f, 64.0f / 255.0f));
    EXPECT_EQ(view->GetZ(), 0.0f);
    EXPECT_EQ(view->GetTarget(), zone);
    ASSERT_EQ(view->GetDisplayList().GetPrimitives().size(), 1u) << "the rectangle's outline";
    hgeSprite* sprite = view->GetDisplayList().GetMaskSprite();
    ASSERT_NE(sprite, nullptr);

    auto& recorder = static_cast<GL::GLRecordingDriver&>(device->Driver());
    ASSERT_TRUE(device->BeginScene(-1));
    // The log is cleared after BeginScene, so the draw count below holds only what Update and
    // Render record.
    recorder.ClearLog();
    view->Update(1.0f / 30.0f);
    view->Render();
    device->EndScene();

    ASSERT_EQ(recorder.Draws().size(), 1u);
    const GL::GLRecordingDriver::Draw& draw = recorder.Draws().front();
    ASSERT_NE(draw.texture, nullptr) << "the mask's own texture";
    // The driver keeps raw vertex bytes, and four vertices make the quad; they are copied out with
    // memcpy into typed vertices.
    ASSERT_EQ(draw.vertices.size(), 4 * sizeof(Graphics::Vertex));
    Graphics::Vertex vertices[4];
    std::memcpy(vertices, draw.vertices.data(), sizeof(vertices));
    for (const Graphics::Vertex& v : vertices)
    {
        EXPECT_EQ(v.color, 0x4000FF00u) << "green, alpha 64, in the device's ARGB packing";
        EXPECT_EQ(v.z, 0.0f);
    }
    // Vertices 0 and 2 are opposite corners, so their midpoint is the quad's centre, which must
    // match the body's (30, 20) transform.
    EXPECT_FLOAT_EQ((vertices[0].x + vertices[2].x) / 2, 30.0f) << "centred on the body";
    EXPECT_FLOAT_EQ((vertices[0].y + vertices[2].y) / 2, 20.0f);
    EXPECT_EQ(sprite->GetBlendMode(), view->GetBlendMode());
}
