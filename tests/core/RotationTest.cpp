/*
 * Tests RotateVector2, which turns a vector in place by an angle in radians, and
 * RotateRectAboutPivot, which replaces a box with the ordered bounding box of its corners turned
 * about a pivot.
 */
#include "core/Rotation.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Rotation, VectorTurnsCounterClockwiseInMathTermsAndIgnoresTinyAngles)
{
    Vector2<float> v(10, 0);
    // Quarter turn: x·cos − y·sin gives 0 and x·sin + y·cos gives 10.
    RotateVector2(v, 3.14159265f / 2);
    EXPECT_NEAR(v.x, 0, 1e-5f);
    EXPECT_NEAR(v.y, 10, 1e-5f);

    Vector2<float> still(3, 4);
    // Exact equality after turning there and back shows that angles this small change nothing.
    RotateVector2(still, 1.1920929e-7f);
    RotateVector2(still, -1.1920929e-7f);
    EXPECT_EQ(still, Vector2<float>(3, 4));
}

TEST(Rotation, BoxTurnedAboutAPivotBecomesTheBoxAroundItsTurnedCorners)
{
    Box2<float> box(0, 0, 20, 10);
    RotateRectAboutPivot(box, box.GetCenter(), 3.14159265f / 2); // width and height swap about the centre
    EXPECT_NEAR(box.min.x, 5, 1e-4f);
    EXPECT_NEAR(box.min.y, -5, 1e-4f);
    EXPECT_NEAR(box.max.x, 15, 1e-4f);
    EXPECT_NEAR(box.max.y, 15, 1e-4f);

    Box2<float> square(-1, -1, 1, 1);
    // Relative to the pivot the corners are (−2,−2), (0,−2), (−2,0) and (0,0); turned 45° they
    // span x from −√2 to √2 and y from −2√2 to 0.
    RotateRectAboutPivot(square, Vector2<float>(1, 1), 3.14159265f / 4);
    const float r2 = std::sqrt(2.0f);
    EXPECT_NEAR(square.min.x, 1 - r2, 1e-4f);
    EXPECT_NEAR(square.max.x, 1 + r2, 1e-4f);
    EXPECT_NEAR(square.min.y, 1 - 2 * r2, 1e-4f); // the far corner swings up above the pivot
    EXPECT_NEAR(square.max.y, 1, 1e-4f);
}

TEST(Rotation, BoxWithSwappedCornersComesBackInOrderAtAnyAngle)
{
    const float angles[] = {0.0f, 1e-8f, -1.1920929e-7f, 3.14159265f};
    for (float angle : angles)
    {
        SCOPED_TRACE(angle);
        // The corners are given max first, and even at zero or tiny angles the result must come
        // back in min/max order.
        Box2<float> box(20, 10, 0, 0);
        RotateRectAboutPivot(box, Vector2<float>(10, 5), angle);
        EXPECT_NEAR(box.min.x, 0, 1e-4f);
        EXPECT_NEAR(box.min.y, 0, 1e-4f);
        EXPECT_NEAR(box.max.x, 20, 1e-4f);
        EXPECT_NEAR(box.max.y, 10, 1e-4f);
    }

    Box2<float> still(0.1f, 0.2f, 300.3f, 400.4f);
    RotateRectAboutPivot(still, Vector2<float>(7, 9), 0.0f);
    EXPECT_EQ(still.min, Vector2<float>(0.1f, 0.2f)) << "no turn moves no corner";
    EXPECT_EQ(still.max, Vector2<float>(300.3f, 400.4f));
}
