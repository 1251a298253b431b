/*
 * Each test starts from a location manager holding the single hidden-object location "study",
 * built from inline XML, with the rush blocker's clock pinned at zero, that location activated and
 * the mist view created. The tests drive the blocker through Rush() and EndBlock() and then read
 * the view: its alpha envelope over block progress, whether it finds its sprite and joins the
 * update manager, and how its vertex grid moves. TearDown destroys every singleton the tests
 * touch, so no block or view carries over into the next test.
 */
#include "core/CCustomEvent.h"
#include "core/CSettingsManager.h"
#include "core/CSystemEventManager.h"
#include "core/CUpdateManager.h"
#include "game/hints/CRushBlocker.h"
#include "game/locations/CLocationManager.h"
#include "game/screens/CGameRushBlockerView.h"
#include "resources/DocumentIO.h"
#include "scene/CSceneEventDispatcher.h"
#include "tests/render/ResourceFixture.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{

class RushBlockerViewTest : public ResourceFixture
{
  protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        TiXmlDocument document;
        const std::string text = "<locations><location name=\"study\"><param name=\"path\" value=\"study/\"/>"
                                 "<param name=\"definition\" value=\"def.xml\"/><param name=\"params\" "
                                 "type=\"params\"><param name=\"mode\" type=\"name\" value=\"hiddenobject\"/>"
                                 "</param></location></locations>" +
                                 std::string(4, '\0');
        ParseDocumentText(document, text.c_str());
        CLocationManager::Instance()->Unlock();
        // A fatal assertion here returns from SetUp, and gtest then skips the test body.
        ASSERT_TRUE(CLocationManager::Instance()->Setup(document.RootElement()));
        // With the clock always at zero, all five clicks in Rush() land at the same instant.
        CRushBlocker::Instance()->SetClock([] { return 0.0f; });
        CRushBlocker::Instance()->OnLocationActivating(Name("study"));
        // The view is created before any block starts, so it is already present when Rush() begins
        // one.
        CGameRushBlockerView::Instance();
    }
    void TearDown() override
    {
        // The view is destroyed first, before the blocker and the managers it was built on.
        CGameRushBlockerView::DestroyInstance();
        CRushBlocker::DestroyInstance();
        CSceneEventDispatcher::DestroyInstance();
        CLocationManager::DestroyInstance();
        CCommonCustomEventSource::DestroyInstance();
        CSystemEventManager::DestroyInstance();
        CUpdateManager::DestroyInstance();
        CSettingsManager::DestroyInstance();
        ResourceFixture::TearDown();
    }

    void LoadMist()
    {
        // The 64×64 image matches the sprite's rect "0 0 64 64", so the sprite covers the whole
        // texture.
        WriteImage("mist.png", 64, 64);
        LoadLibrary("lib.xml", Entry("texture", "mist-tex", Param("filename", "mist.png")) +
                                   Entry("sprite", "rush-cooldown-mist",
                                         Param("texture", "mist-tex") + Param("rect", "0 0 64 64")));
    }
    /// Five quick misses: a block of 30 s.
    static void Rush()
    {
        // ASSERT_TRUE inside this helper returns only from the helper, so the calling test keeps
        // running after a failure here.
        for (int i = 0; i < 5; ++i)
            CRushBlocker::Instance()->RegisterClick();
        ASSERT_TRUE(CRushBlocker::Instance()->IsBlocking());
    }
    static bool Updated(CUpdateUnit* unit)
    {
        const std::vector<CUpdateUnit*>& units = CUpdateManager::Instance()->GetUnits();
        // Reports whether the unit is in the update manager's list right now, by a linear search.
        return std::find(units.begin(), units.end(), unit) != units.end();
    }
    static void EndBlock()
    {
        // 3600 s is far past the 30 s block, so this one call is enough to end it.
        CRushBlocker::Instance()->Update(3600.0f);
    }
};

TEST_F(RushBlockerViewTest, TheMistFadesInAndOutAtTheEdgesOfTheBlock)
{
    const struct
    {
        float progress;
        float alpha;
    } cases[] = {{-0.1f, 0.0f}, {0.0f, 0.0f},         {0.025f, 0.70710677f}, {0.05f, 1.0f}, {0.5f, 1.0f},
                 {0.95f, 1.0f}, {0.975f, 0.7071068f}, {1.0f, 0.0f},          {1.1f, 0.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.progress);
        EXPECT_NEAR(CGameRushBlockerView::Envelope(c.progress), c.alpha, 1e-5f);
    }
}

TEST_F(RushBlockerViewTest, AMissingSpriteShowsNothingAndIsLookedForAgainAtTheNextBlock)
{
    CGameRushBlockerView& view = *CGameRushBlockerView::Instance();
    Rush();
    // With no "rush-cooldown-mist" sprite loaded, the view shows nothing and stays out of the
    // update manager.
    EXPECT_FALSE(view.HasSprite());
    EXPECT_FALSE(Updated(&view));
    EndBlock();

    LoadMist();
    // The sprite is looked up again when this second block starts, so loading it between blocks is
    // enough.
    Rush();
    EXPECT_TRUE(view.HasSprite());
    EXPECT_TRUE(Updated(&view));
    // The expected value is 1.5707964 (π/2) times 30.
    EXPECT_FLOAT_EQ(view.GetSwirlSpeed(), 1.5707964f * 30.0f);
    EndBlock();
    // The view leaves the update manager once the block ends.
    EXPECT_FALSE(Updated(&view));
}

TEST_F(RushBlockerViewTest, TheMistSwaysItsInnerVerticesAroundAStillCentre)
{
    LoadMist();
    CGameRushBlockerView& view = *CGameRushBlockerView::Instance();
    Rush();
    const std::vector<Graphics::Vertex> start = view.GetMesh().GetVertices();
    // 256 vertices form a 16×16 grid, and vertex (i, j) sits at index i·16 + j.
    ASSERT_EQ(start.size(), 256u);
    // Alpha is the top byte of the packed colour, and it is zero at progress 0.
    EXPECT_EQ(start.front().color >> 24, 0u) << "transparent at the start";

    // 0.75 s of the 30 s block gives progress 0.025, where the envelope gives about 0.7071.
    CUpdateManager::Instance()->UpdateAll(0.75f); // progress 0.025 of 30 s
    EXPECT_NEAR(view.GetColor().a, 0.7071f, 1e-3f);
    const std::vector<Graphics::Vertex>& now = view.GetMesh().GetVertices();
    // The tolerance is wider here because the alpha is stored as a byte: 0.7071 × 255 rounds to
    // 180, and 180 / 255 ≈ 0.7059.
    EXPECT_NEAR(static_cast<float>(now[0].color >> 24) / 255.0f, 0.7071f, 0.01f);
    int moved = 0;
    for (int i = 0; i <= 15; ++i)
        for (int j = 0; j <= 15; ++j)
        {
            const size_t k = static_cast<size_t>(i * 16 + j);
            // The exact float comparison is deliberate: a still vertex must keep exactly its
            // starting position.
            const bool still = now[k].x == start[k].x && now[k].y == start[k].y;
            const bool border = i == 0 || j == 0 || i == 15 || j == 15;
            if (border || (i == 8 && j == 8))
            {
                EXPECT_TRUE(still) << i << "," << j;
            }
            else
                moved += still ? 0 : 1;
        }
    // Rows and columns 0 and 15 hold 60 still vertices. The 14×14 = 196 inner vertices minus the
    // centre (8, 8) give 195 that must move.
    EXPECT_EQ(moved, 14 * 14 - 1) << "every other inner vertex moves";
}

} // namespace
