#pragma once

#include "components/Fwd.h"
#include "core/Factory.h"
#include "core/ParamFwd.h"
#include "core/Singleton.h"
#include "core/StringEdict.h"

// Creates components by type name (names are interned, so letter case does not matter). A new component gets
// its type (InitType), runs OnCreate and is handed to its type's manager in the top component context, which
// takes the first reference; only then is it named and given parameters. A caller that drops the returned
// reference without attaching the component leaves it to the manager, which releases it on a following tick.
//
// Failures give null: a name without creator and a component whose type has no manager (it is taken apart
// and deleted) are logged as "Component could not be created: %s" (debug, "component.factory"); a creator
// that makes nothing is silent. Main thread only.
class CComponentFactory : public Singleton<CComponentFactory, SingletonBehavior::SelfDestroy>,
                          public FactoryWithoutParameter<CComponent, FactoryExecutive<CComponent>>
{
  public:
    ~CComponentFactory() override = default;
    void Initialize() override
    {
        RegisterCreators();
    }
    /// The creators of the component type table, in table order, each logged "Component registered: %s".
    virtual void RegisterCreators();

    /// Enters or replaces a creator under a full type name and logs it; false for the empty name or no creator.
    bool RegisterCreator(const Name& type, Creator creator);

    CComponentPtr Create(Name type);
    CComponentPtr CreateNamed(Name type, Name name);
    CComponentPtr CreateWithParams(Name type, const ParamMap& params);
    CComponentPtr CreateNamedWithParams(Name type, Name name, const ParamMap& params);
    /// The new component without a reference of the caller's: its manager holds the only one.
    CComponent* CreateRaw(Name type);

  protected:
    CComponentFactory() = default;

    /// Type, OnCreate, and the manager of its type in the top context (made when there is none); false, with
    /// the component taken apart, when its type has no manager there.
    bool InitializeComponent(CComponent* component);

  private:
    friend class Singleton<CComponentFactory, SingletonBehavior::SelfDestroy>;

    /// Steps 1-3 of every create operation: the initialised component held by the manager, or null.
    CComponentPtr Make(Name type);
};
