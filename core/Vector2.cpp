#include "core/Vector2.h"

#include <locale>
#include <ostream>

namespace
{
template <class T> void PrintVector(std::ostream& stream, const Vector2<T>& v)
{
    // A private stream over the same buffer: the caller's flags and locale stay as they were.
    std::ostream out(stream.rdbuf());
    out.imbue(std::locale::classic());
    out.setf(std::ios::fixed, std::ios::floatfield);
    out.precision(6);
    out << "[vec2:" << v.x << ',' << v.y << ']';
}
} // namespace

std::ostream& operator<<(std::ostream& stream, const Vector2<float>& v)
{
    PrintVector(stream, v);
    return stream;
}

std::ostream& operator<<(std::ostream& stream, const Vector2<int32_t>& v)
{
    PrintVector(stream, v);
    return stream;
}
