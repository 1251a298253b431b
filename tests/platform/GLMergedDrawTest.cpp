/*
 * Tests GLMergedDraw, which gathers several draw calls into one. Append copies each call's
 * vertices, records a texture unit per vertex and shifts the indices by the vertices already held,
 * while Fits decides whether a call may join. Texture units are handed out lowest first up to the
 * count given to SetUnitCount. Quad builds a two-triangle indexed call over a Vertices block whose
 * marked first bytes show where each copy landed.
 */
#include "platform/gl/GLMergedDraw.h"
#include "platform/gl/GLDriver.h"
#include "platform/gl/GLRecordingDriver.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

constexpr uint32_t kStride = 24;

// Vertices whose first byte tells them apart.
struct Vertices
{
    // Vertex i's first byte is mark + i, so copies from different blocks are told apart.
    explicit Vertices(uint32_t count, uint8_t mark) : bytes(size_t(count) * kStride, 0)
    {
        for (uint32_t i = 0; i < count; ++i)
            bytes[size_t(i) * kStride] = uint8_t(mark + i);
    }
    std::vector<uint8_t> bytes;
};

// Two triangles sharing vertices 0 and 2 make the quad.
const uint16_t kQuadIndices[6] = {0, 1, 2, 2, 3, 0};

GL::DrawCall Quad(const Vertices& v)
{
    GL::DrawCall call;
    call.type = GL::PrimitiveType::TriangleList;
    call.primitives = 2;
    call.vertices = v.bytes.data();
    call.vertexCount = 4;
    call.stride = kStride;
    call.indices = kQuadIndices;
    call.indexCount = 6;
    return call;
}

} // namespace

TEST(GLMergedDraw, GathersVerticesWithTheirUnitsAndRebasedIndices)
{
    GL::GLMergedDraw merged;
    Vertices a(4, 10), b(4, 20);
    merged.Append(Quad(a), 0);
    ASSERT_TRUE(merged.Fits(Quad(b)));
    merged.Append(Quad(b), GL::GLMergedDraw::kNoTexture);

    ASSERT_EQ(merged.VertexCount(), 8u);
    EXPECT_TRUE(merged.Indexed());
    EXPECT_EQ(merged.Vertices()[0], 10);
    EXPECT_EQ(merged.Vertices()[4 * kStride], 20); // copied: the source buffer is written again
    EXPECT_EQ(merged.Units()[3], 0);
    EXPECT_EQ(merged.Units()[4], GL::GLMergedDraw::kNoTexture);
    // The second quad's indices are shifted by the 4 vertices already held.
    const std::vector<uint16_t> indices = {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4};
    EXPECT_EQ(merged.Indices(), indices);

    merged.Clear();
    EXPECT_TRUE(merged.Empty());
    EXPECT_TRUE(merged.Indices().empty());
}

TEST(GLMergedDraw, OnlyDrawsOfOneKindAndSizeJoin)
{
    // many holds kMaxVertices - 4 vertices, so with the first quad's 4 the total reaches exactly
    // kMaxVertices.
    Vertices v(4, 0), many(GL::GLMergedDraw::kMaxVertices - 4, 0), lines(4, 0);
    GL::GLMergedDraw merged;
    merged.Append(Quad(v), 0);

    GL::DrawCall quad = Quad(v);
    GL::DrawCall list = Quad(v);
    list.indices = nullptr; // the same triangles, not indexed
    list.indexCount = 0;
    GL::DrawCall line = list;
    line.type = GL::PrimitiveType::LineList;
    GL::DrawCall wide = Quad(v);
    wide.stride = 32;
    GL::DrawCall full = Quad(many);
    full.vertexCount = GL::GLMergedDraw::kMaxVertices - 4;
    GL::DrawCall over = full;
    over.vertexCount += 1;
    struct Case
    {
        const char* name;
        // The cases refer to the local calls, which outlive the loop.
        const GL::DrawCall& call;
        bool fits;
    } cases[] = {{"indexed triangles", quad, true},
                 {"triangles without indices", list, false},
                 {"lines", line, false},
                 {"another stride", wide, false},
                 {"up to 16-bit indices", full, true},
                 {"past 16-bit indices", over, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(merged.Fits(c.call), c.fits);
    }
    merged.Clear();
    EXPECT_TRUE(merged.Fits(list)); // anything starts an empty draw
}

TEST(GLMergedDraw, TexturesTakeTheLowestFreeUnits)
{
    GL::GLRecordingDriver driver;
    std::vector<boost::intrusive_ptr<GL::GLTexture>> textures;
    for (int i = 0; i < 5; ++i)
        textures.push_back(driver.CreateTexture(2, 2, 1, GL::Format::A8R8G8B8));

    GL::GLMergedDraw merged;
    merged.SetUnitCount(4);
    EXPECT_EQ(merged.UnitsUsed(), 0u);
    for (int i = 0; i < 4; ++i)
    {
        // FreeUnit gives the lowest unclaimed unit: 0, 1, 2, 3 in turn.
        ASSERT_EQ(merged.FreeUnit(), i);
        merged.Claim(i, textures[size_t(i)].get());
    }
    EXPECT_EQ(merged.UnitsUsed(), 4u);
    EXPECT_EQ(merged.UnitOf(textures[2].get()), 2);
    EXPECT_EQ(merged.UnitOf(textures[4].get()), -1);
    EXPECT_EQ(merged.UnitOf(nullptr), -1);
    EXPECT_EQ(merged.FreeUnit(), -1); // a fifth texture needs a new draw

    // The merged draw keeps its textures alive until it is issued.
    GL::GLTexture* first = textures[0].get();
    // Dropping the test's reference leaves the merged draw as the texture's only holder.
    textures[0] = nullptr;
    EXPECT_EQ(merged.TextureOf(0), first);
    merged.Clear();
    EXPECT_EQ(merged.FreeUnit(), 0);
    EXPECT_EQ(merged.UnitsUsed(), 0u);
}
