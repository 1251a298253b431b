#pragma once

#include "bindings/IHiddenObjectController.h"
#include "components/Fwd.h"
#include "components/InstalledAccessor.h"

#include <utility>

// What HiddenObjectCollect needs of the hidden-object supervisor: whether a hidden-object location is active, and
// the controller its hidden-object manager keeps for a hidden-object component ("item.hiddenobject"). The
// hidden-object play implements it and installs an accessor at start-up; tests install doubles. Main thread only.
class IHiddenObjectSupervisor
{
  public:
    using Accessor = InstalledAccessor<IHiddenObjectSupervisor>::Accessor;

    virtual ~IHiddenObjectSupervisor() = default;

    /// True while at least one location of the hidden-object kind is active.
    virtual bool IsActive() const = 0;
    /// The controller registered for the component; null for a null component or one without a controller.
    virtual IHiddenObjectControllerPtr FindController(const CComponent* component) const = 0;

    /// Installs (or, with an empty accessor, removes) the way to reach the supervisor.
    static void SetAccessor(Accessor accessor)
    {
        InstalledAccessor<IHiddenObjectSupervisor>::Set(std::move(accessor));
    }
    /// The installed supervisor; null when none is installed or the accessor answers none.
    static IHiddenObjectSupervisor* Get()
    {
        return InstalledAccessor<IHiddenObjectSupervisor>::Get();
    }
};
