#pragma once

#include <cstdint>

namespace Graphics
{

// One vertex as every device takes it: 24 bytes.
struct Vertex
{
    float x, y, z;
    uint32_t color; // packed ARGB
    float u, v;
};
static_assert(sizeof(Vertex) == 24, "vertices are copied to the device as 24-byte records");

struct Line
{
    int32_t texture;
    Vertex v[2];
    int32_t blend;
};

struct Triple
{
    int32_t texture;
    Vertex v[3];
    int32_t blend;
};

struct Quad
{
    int32_t texture;
    Vertex v[4];
    int32_t blend;
};

// Blend mode bits.
enum BlendBits : int32_t
{
    BlendColorAdd = 1,   // texture stage colour ADD, else MODULATE
    BlendAlphaBlend = 2, // destination INVSRCALPHA, else ONE
    BlendZWrite = 4,
    BlendNoZTest = 8,
    BlendTranslucent = 16, // alpha blending on
    BlendDefault = 18
};

// Primitive types of batches.
enum PrimitiveKind : int32_t
{
    PrimitiveLines = 2,
    PrimitiveTriples = 3,
    PrimitiveQuads = 4
};

} // namespace Graphics
