#pragma once

#include "core/Singleton.h"
#include "core/StringEdict.h"

#include <cstdint>

// The load state of the game library's nine sub-libraries, one slot per library type (slot 0 is never used). The
// bootstrapper fills it as the libraries load; the game phases wait on it and the loading screen shows it as
// progress. Main thread only.
namespace Game::Resources
{

/// The nine sub-libraries of the game library, by their type number.
enum LibraryType : int
{
    kLibraryCursor = 1,
    kLibraryFonts = 2,
    kLibraryGraphics = 3,
    kLibraryItems = 4,
    kLibraryMisc = 5,
    kLibrarySound = 6,
    kLibraryUi = 7,
    kLibraryLogo = 8,
    kLibrarySplash = 9
};

/// A slot's state.
enum LoadState : int
{
    kStateNone = 0,
    kStateLoading = 1,
    kStateLoaded = 2
};

class Manager : public Singleton<Manager, SingletonBehavior::SelfDestroy>
{
  public:
    static constexpr int kSlotCount = 10;
    static constexpr int kNoLibrary = -1;

    /// 1 while any slot is loading, else 2 when any slot has loaded, else 0.
    int GetLoadState() const;
    /// The number of slots that are loading.
    int CountState1() const;
    int GetSlotCount() const
    {
        return kSlotCount;
    }
    /// The slot holding the library `handle`; 0 for -1 and for a library no slot holds.
    int IndexOfLibrary(int handle) const;

    /// 0 for a slot out of range.
    int GetState(int slot) const;
    /// -1 for a slot out of range.
    int GetHandle(int slot) const;
    /// Nothing for a slot out of range.
    void SetState(int slot, int state);
    void SetHandle(int slot, int handle);

  private:
    friend class Singleton<Manager, SingletonBehavior::SelfDestroy>;
    Manager();

    static bool IsSlot(int slot)
    {
        return slot >= 0 && slot < kSlotCount;
    }

    int m_states[kSlotCount];
    int m_handles[kSlotCount];
};

} // namespace Game::Resources

/// The resource name of a sub-library type ("lib-cursor" .. "lib-splash"); the empty name for any other type.
ResourceName GetLibraryName(int type);
