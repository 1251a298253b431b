/*
 * Keeps one load state and one library handle per slot. Out-of-range slots read as state 0 and
 * handle -1, and writes to them are ignored. GetLibraryName maps a type number to its
 * sub-library's resource name.
 */
#include "game/flow/GameResourcesManager.h"

#include "resources/ResourceManager.h"

namespace Game::Resources
{

Manager::Manager()
{
    // Every slot starts at state 0 with handle -1; slot 0 is never used and keeps these values.
    for (int slot = 0; slot < kSlotCount; ++slot)
    {
        m_states[slot] = kStateNone;
        m_handles[slot] = kNoLibrary;
    }
}

int Manager::GetLoadState() const
{
    bool loaded = false;
    for (int state : m_states)
    {
        // A loading slot wins at once; for states {0, 2, 1} the result is 1, even though one slot
        // has loaded.
        if (state == kStateLoading)
            return kStateLoading;
        loaded = loaded || state == kStateLoaded;
    }
    return loaded ? kStateLoaded : kStateNone;
}

int Manager::CountState1() const
{
    int count = 0;
    for (int state : m_states)
        count += state == kStateLoading ? 1 : 0;
    return count;
}

int Manager::IndexOfLibrary(int handle) const
{
    // Slot 0 serves as "not found": -1 returns it early, and an unknown handle returns it after
    // the loop.
    if (handle == kNoLibrary)
        return 0;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (m_handles[slot] == handle)
            return slot;
    return 0;
}

int Manager::GetState(int slot) const
{
    return IsSlot(slot) ? m_states[slot] : kStateNone;
}

int Manager::GetHandle(int slot) const
{
    return IsSlot(slot) ? m_handles[slot] : kNoLibrary;
}

void Manager::SetState(int slot, int state)
{
    if (IsSlot(slot))
        m_states[slot] = state;
}

void Manager::SetHandle(int slot, int handle)
{
    if (IsSlot(slot))
        m_handles[slot] = handle;
}

} // namespace Game::Resources

ResourceName GetLibraryName(int type)
{
    static const char* const kNames[] = {nullptr,    "lib-cursor", "lib-fonts", "lib-graphics", "lib-items",
                                         "lib-misc", "lib-sound",  "lib-ui",    "lib-logo",     "lib-splash"};
    // Entry 0 of the table is null, so any type outside 1 to 9 gets the empty name before the
    // table is indexed.
    if (type < 1 || type > 9)
        return ResourceName();
    ResourceName name;
    ::Resources::MakeName(kNames[type], name);
    return name;
}
