#pragma once

#include <functional>
#include <utility>

// The way this library reaches a service that a later subsystem provides (the item factory, the rush blocker):
// an accessor installed at start-up, which may create the service on first use. Tests install doubles. Main
// thread only.
template <class T> class InstalledAccessor
{
  public:
    using Accessor = std::function<T*()>;

    /// Installs `accessor`; an empty one removes it.
    static void Set(Accessor accessor)
    {
        Slot() = std::move(accessor);
    }
    /// The service; null when no accessor is installed or it answers none.
    static T* Get()
    {
        const Accessor& accessor = Slot();
        return accessor ? accessor() : nullptr;
    }

  private:
    static Accessor& Slot()
    {
        static Accessor accessor;
        return accessor;
    }
};
