/*
 * Holds the shared helpers of the GL types: bytes per pixel of each format, printable render state
 * names, and 4x4 float matrices. Matrices keep translation in row 3, so points are row vectors
 * multiplied on the left, and Multiply(a, b) applies a first, then b.
 */
#include "platform/gl/GLTypes.h"

#include <cmath>
#include <cstring>

namespace GL
{

int BytesPerPixel(Format format)
{
    switch (format)
    {
    case Format::A8R8G8B8:
    case Format::X8R8G8B8:
    case Format::A8B8G8R8:
    case Format::X8B8G8R8:
        return 4;
    case Format::R8G8B8:
        return 3;
    case Format::A8L8:
        return 2;
    case Format::L8:
    case Format::A8:
        return 1;
    // 0 marks an unsupported format; LoadFromMemory treats it as a rejection.
    default:
        return 0;
    }
}

const char* RenderStateName(RenderState state)
{
    static const char* const names[] = {
        "ZEnable",          "ZFunc",    "ZWriteEnable", "AlphaTestEnable", "AlphaFunc", "AlphaRef",
        "AlphaBlendEnable", "SrcBlend", "DestBlend",    "CullMode",        "FillMode",  "ScissorTestEnable",
        "Lighting",         "ColorOp",  "AlphaOp",      "MagFilter",       "MinFilter", "MipFilter"};
    // Keeps the name table the same length as the enum, so adding a state without a name fails to
    // compile.
    static_assert(sizeof(names) / sizeof(names[0]) == static_cast<size_t>(RenderState::Count));
    auto index = static_cast<size_t>(state);
    return index < static_cast<size_t>(RenderState::Count) ? names[index] : "?";
}

Matrix Matrix::Scaling(float x, float y, float z)
{
    Matrix r;
    r.m[0][0] = x;
    r.m[1][1] = y;
    r.m[2][2] = z;
    return r;
}

Matrix Matrix::Translation(float x, float y, float z)
{
    Matrix r;
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

Matrix Matrix::RotationZ(float angle)
{
    Matrix r;
    float c = std::cos(angle), s = std::sin(angle);
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

Matrix Matrix::OrthoOffCenterLH(float left, float right, float bottom, float top, float zn, float zf)
{
    Matrix r;
    // Maps left..right to -1..1 and zn..zf to 0..1; with left=0 and right=800, m[0][0] is 1/400
    // and m[3][0] is -1, so x=800 maps to 1.
    r.m[0][0] = 2.0f / (right - left);
    r.m[1][1] = 2.0f / (top - bottom);
    r.m[2][2] = 1.0f / (zf - zn);
    r.m[3][0] = (left + right) / (left - right);
    r.m[3][1] = (top + bottom) / (bottom - top);
    r.m[3][2] = zn / (zn - zf);
    return r;
}

Matrix Matrix::Multiply(const Matrix& a, const Matrix& b)
{
    Matrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

bool Matrix::operator==(const Matrix& other) const
{
    // Compares bytes, so 0.0 and -0.0 differ while two NaNs with the same bits compare equal.
    return std::memcmp(m, other.m, sizeof(m)) == 0;
}

} // namespace GL
