/*
 * Keeps the rush blocker's accessor in a function-local static, built on first call; Get answers
 * null while none is installed.
 */
#include "components/IRushBlocker.h"

namespace
{

IRushBlocker::Accessor& InstalledAccessor()
{
    static IRushBlocker::Accessor accessor;
    return accessor;
}

} // namespace

void IRushBlocker::SetAccessor(Accessor accessor)
{
    InstalledAccessor() = std::move(accessor);
}

IRushBlocker* IRushBlocker::Get()
{
    const Accessor& accessor = InstalledAccessor();
    return accessor ? accessor() : nullptr;
}
