/*
 * Tests for the spline scene object: how it answers position and direction queries with and
 * without a spline, and how its "visualize" switch turns control points into arrow primitives held
 * by the primitive manager singleton. Scenes are loaded from small XML documents through the
 * shared scene fixture, and objects are looked up by name in the registry. The count of live
 * primitives is read straight from the manager, so each test checks both the object and the
 * primitives it leaves behind.
 */
#include "SceneFixture.h"
#include "core/Color.h"
#include "core/Spline.h"
#include "devices/ColorPacking.h"
#include "render/hgexPrimitives.h"
#include "scene/CSplineSceneObject.h"
#include "scene/SceneDocument.h"

#include <tinyxml.h>

#include <string>

namespace
{

using namespace SceneTest;
using hgexPrimitives::CPrimitiveManager;

class SplineSceneObjects : public SceneTestBase
{
  protected:
    // The scene is torn down before the primitive manager is destroyed, so one test's primitives
    // do not carry into the next test's count.
    void TearDown() override
    {
        SceneTestBase::TearDown();
        CPrimitiveManager::DestroyInstance();
    }

    // Wraps params in a single sceneObject of type "sceneobject/spline" inside a scene root and
    // loads it. The ASSERT returns only from this helper on failure, so callers still check the
    // outcome through Find.
    static void Load(const std::string& params, const char* name = "path")
    {
        const auto document = ParseXml("<scene><sceneObject type=\"sceneobject/spline\" name=\"" + std::string(name) +
                                       "\">" + params + "</sceneObject></scene>");
        ASSERT_TRUE(LoadSceneDocument(*document));
    }
    // dynamic_cast yields null both for a missing name and for an object of another type, which
    // the tests use to see that an object was refused.
    static CSplineSceneObject* Find(const char* name = "path")
    {
        return dynamic_cast<CSplineSceneObject*>(Registry().FindByName(Name(name)));
    }
    static size_t Primitives()
    {
        return CPrimitiveManager::Instance()->GetPrimitives().size();
    }
};

// Four control points on three sides of a 100 by 100 square: (0,0), (100,0), (100,100), (0,100).
// That gives three segments of 100, a length of 300, and one arrow between each pair of
// neighbouring points, three in all.
const char* const kFourPoints = "<param name=\"spline\"><param name=\"points\" type=\"array\">"
                                "<param type=\"float2\" value=\"0 0\"/><param type=\"float2\" value=\"100 0\"/>"
                                "<param type=\"float2\" value=\"100 100\"/><param type=\"float2\" value=\"0 100\"/>"
                                "</param></param>";

TEST_F(SplineSceneObjects, WithoutASplineEveryQueryAnswersTheOrigin)
{
    CSplineSceneObject spline;
    // A default-constructed object reports a depth of -1.
    EXPECT_FLOAT_EQ(spline.GetZ(), -1.0f);
    // Without a spline, and with one that has no points.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        for (const Vector2<float>& answer :
             {spline.Evaluate(0.5f), spline.EvaluateByLength(10), spline.GetDirection(0.2f)})
        {
            EXPECT_EQ(answer.x, 0.0f);
            EXPECT_EQ(answer.y, 0.0f);
        }
        // The second round repeats the same queries against a spline that has no points.
        spline.SetSpline(new Spline());
    }
    spline.SetVisualize(true);
    // Visualizing a spline without points makes no arrows.
    EXPECT_TRUE(spline.GetArrows().empty());
}

TEST_F(SplineSceneObjects, VisualizedControlPointsBecomeArrowsInTheColourOfTheirMaking)
{
    Load(std::string("<param name=\"visualize\" value=\"1\"/><param name=\"color\" value=\"0 1 0 1\"/>") + kFourPoints);
    CSplineSceneObject* path = Find();
    ASSERT_TRUE(path && path->GetSpline());
    ASSERT_EQ(path->GetArrows().size(), 3u);
    EXPECT_EQ(Primitives(), 3u);
    const uint32_t green = PackColor(Color(0, 1, 0, 1));
    for (const hgexPrimitives::CArrowPrimitive* arrow : path->GetArrows())
        EXPECT_EQ(arrow->GetColor(), green);
    // 150 along the path is the whole first side plus 50 up the second side, which gives (100,
    // 50).
    const Vector2<float> middle = path->EvaluateByLength(150);
    EXPECT_FLOAT_EQ(middle.x, 100);
    EXPECT_FLOAT_EQ(middle.y, 50);

    // Later colours do not reach the arrows; the arrows go with the object.
    path->SetColor(Color(1, 0, 0, 1));
    // The first arrow keeps the green it was made with.
    EXPECT_EQ(path->GetArrows()[0]->GetColor(), green);
    // Removing the object from the registry also takes its three arrows out of the manager.
    Registry().RemoveObject(path);
    EXPECT_EQ(Primitives(), 0u);
}

TEST_F(SplineSceneObjects, NoArrowsWithoutVisualizeAndNoObjectWithoutASpline)
{
    Load(kFourPoints, "plain");
    // "empty" has visualize set but no spline param, and the object is not created at all.
    Load("<param name=\"visualize\" value=\"1\"/>", "empty");
    ASSERT_TRUE(Find("plain"));
    EXPECT_TRUE(Find("plain")->GetArrows().empty());
    EXPECT_EQ(Primitives(), 0u);
    EXPECT_FALSE(Find("empty"));

    // Switched on later, the arrows follow the spline there is.
    Find("plain")->SetVisualize(true);
    EXPECT_EQ(Primitives(), 3u);
    Find("plain")->SetVisualize(false);
    EXPECT_EQ(Primitives(), 0u);
}

TEST_F(SplineSceneObjects, PointsAndVisualizeSurviveSaveAndLoad)
{
    Load(std::string("<param name=\"visualize\" value=\"1\"/>") + kFourPoints);
    TiXmlDocument saved;
    ASSERT_TRUE(SaveSceneDocument(saved));
    // A new context drops the loaded scene along with its arrows, as the zero count shows, so the
    // reload starts from nothing.
    CSceneManager::Instance()->CreateContext();
    EXPECT_EQ(Primitives(), 0u);
    ASSERT_TRUE(LoadSceneDocument(saved)) << PrintXml(saved);

    CSplineSceneObject* path = Find();
    ASSERT_TRUE(path && path->GetSpline()) << PrintXml(saved);
    EXPECT_TRUE(path->GetVisualize());
    EXPECT_EQ(path->GetArrows().size(), 3u);
    ASSERT_EQ(path->GetSpline()->Points().size(), 4u);
    EXPECT_FLOAT_EQ(path->GetSpline()->Points()[2].x, 100);
    EXPECT_FLOAT_EQ(path->GetSpline()->Points()[2].y, 100);
    EXPECT_FLOAT_EQ(path->GetSpline()->GetLength(), 300);

    // An object made without a spline is saved with an empty one and loads again.
    Registry().AddObject(new CSplineSceneObject());
    TiXmlDocument again;
    ASSERT_TRUE(SaveSceneDocument(again));
    CSceneManager::Instance()->CreateContext();
    ASSERT_TRUE(LoadSceneDocument(again));
    // The reloaded path plus the added object make two objects after the second save and load.
    EXPECT_EQ(Registry().GetObjects().size(), 2u) << PrintXml(again);
}

} // namespace
