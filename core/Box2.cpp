#include "core/Box2.h"

#include <locale>
#include <ostream>

namespace
{
template <class T> void PrintBox(std::ostream& stream, const Box2<T>& box)
{
    // A private stream over the same buffer: the caller's flags and locale stay as they were.
    std::ostream out(stream.rdbuf());
    out.imbue(std::locale::classic());
    out.setf(std::ios::fixed, std::ios::floatfield);
    out.precision(6);
    out << "[box2:" << box.min.x << ',' << box.min.y << ',' << box.max.x << ',' << box.max.y << ']';
}
} // namespace

std::ostream& operator<<(std::ostream& stream, const Box2<float>& box)
{
    PrintBox(stream, box);
    return stream;
}

std::ostream& operator<<(std::ostream& stream, const Box2<int32_t>& box)
{
    PrintBox(stream, box);
    return stream;
}
