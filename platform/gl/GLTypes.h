#pragma once

#include <cstdint>
#include <string>

// Plain values of our graphics layer. Format codes, state values and matrix conventions follow the
// Direct3D 9 model the graphics device is written against: formats are named by their bit layout in a
// little-endian 32-bit word, matrices are row-major and transform row vectors.
namespace GL
{

enum class Format : uint32_t
{
    Unknown = 0,
    R8G8B8 = 20,   // bytes B, G, R
    A8R8G8B8 = 21, // bytes B, G, R, A
    X8R8G8B8 = 22, // bytes B, G, R, unused
    R5G6B5 = 23,
    X1R5G5B5 = 24,
    A1R5G5B5 = 25,
    A8 = 28,
    A8B8G8R8 = 32, // bytes R, G, B, A
    X8B8G8R8 = 33, // bytes R, G, B, unused
    L8 = 50,
    A8L8 = 51, // bytes L, A
    D16 = 80
};

/// Bytes per pixel of a colour format; 0 for formats textures cannot hold.
int BytesPerPixel(Format format);

enum class Compare : uint32_t
{
    Never = 1,
    Less = 2,
    Equal = 3,
    LessEqual = 4,
    Greater = 5,
    NotEqual = 6,
    GreaterEqual = 7,
    Always = 8
};

enum class Blend : uint32_t
{
    Zero = 1,
    One = 2,
    SrcAlpha = 5,
    InvSrcAlpha = 6
};

enum class CullMode : uint32_t
{
    None = 1,
    Clockwise = 2,
    CounterClockwise = 3
};

enum class FillMode : uint32_t
{
    Wireframe = 2,
    Solid = 3
};

enum class TextureOp : uint32_t
{
    Modulate = 4,
    Add = 7
};

enum class Filter : uint32_t
{
    None = 0,
    Point = 1,
    Linear = 2
};

// The render states the graphics device sets; values are the enums above or booleans (0, 1).
enum class RenderState : uint32_t
{
    ZEnable,
    ZFunc,
    ZWriteEnable,
    AlphaTestEnable,
    AlphaFunc,
    AlphaRef,
    AlphaBlendEnable,
    SrcBlend,
    DestBlend,
    CullMode,
    FillMode,
    ScissorTestEnable,
    Lighting,
    ColorOp,   // texture stage 0 colour operation
    AlphaOp,   // texture stage 0 alpha operation
    MagFilter, // sampler 0
    MinFilter,
    MipFilter,
    Count
};

const char* RenderStateName(RenderState state);

enum class PrimitiveType : uint32_t
{
    LineList = 2,
    TriangleList = 4
};

enum class Transform : uint32_t
{
    View,
    Projection
};

enum class PresentInterval : uint32_t
{
    Default, // synchronised with the retrace
    One,     // synchronised with the retrace
    Immediate
};

enum ClearFlags : uint32_t
{
    ClearTarget = 1,
    ClearZBuffer = 2,
    ClearStencil = 4
};

// Video mode flags, as SDL 1.2 defines them.
enum VideoFlags : uint32_t
{
    VideoFullScreen = 0x80000000u,
    VideoDoubleBuffer = 0x40000000u,
    VideoNoFrame = 0x00000020u
};

struct Rect
{
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct Viewport
{
    int32_t x = 0, y = 0, width = 0, height = 0;
    float minZ = 0.0f, maxZ = 1.0f;
};

struct LockedRect
{
    int32_t pitch = 0;
    uint8_t* bits = nullptr;
};

struct LevelDesc
{
    Format format = Format::Unknown;
    int32_t width = 0, height = 0;
};

struct DisplayMode
{
    uint32_t width = 0, height = 0;
    Format format = Format::Unknown;
};

struct AdapterIdentifier
{
    std::string driver, description;
    uint16_t version[4] = {0, 0, 0, 0}; // most significant part first
};

struct PresentParameters
{
    uint32_t backBufferWidth = 0, backBufferHeight = 0;
    Format backBufferFormat = Format::Unknown;
    bool windowed = true;
    bool depthBuffer = false; // automatic D16 depth buffer
    PresentInterval interval = PresentInterval::Immediate;
};

// Answers of TestCooperativeLevel and Reset.
enum class DeviceStatus
{
    Ok,
    Lost,
    NotReset,
    DriverInternalError,
    Failed
};

struct Matrix
{
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix Identity()
    {
        return Matrix();
    }
    static Matrix Scaling(float x, float y, float z);
    static Matrix Translation(float x, float y, float z);
    /// Rotation about z by `angle` radians (row-vector convention).
    static Matrix RotationZ(float angle);
    /// Left-handed off-centre orthographic projection mapping z in [zn, zf] to [0, 1].
    static Matrix OrthoOffCenterLH(float left, float right, float bottom, float top, float zn, float zf);
    /// a then b: a row vector is transformed by a first.
    static Matrix Multiply(const Matrix& a, const Matrix& b);

    bool operator==(const Matrix& other) const;
};

} // namespace GL
