#pragma once

#include "core/Factory.h"
#include "core/Singleton.h"
#include "core/StringEdict.h"
#include "game/hints/Fwd.h"

#include <memory>

class CGameTask;
class CHint;
class CHintSpawner;
class CHintView;
class CParams;

// Hint classes by type name; an unregistered type makes a plain CHint.
class CHintFactory : public Singleton<CHintFactory, SingletonBehavior::DoNotSelfDestroy>,
                     public FactoryWithoutParameter<CHint, FactoryExecutive<CHint>>
{
  public:
    ~CHintFactory() override = default;
    /// A new hint of the type; a plain CHint when the type has no creator or its creator makes none.
    CHint* CreateHint(Name type) const;

  private:
    friend class Singleton<CHintFactory, SingletonBehavior::DoNotSelfDestroy>;
    CHintFactory() = default;
};

// View classes by type name; an unregistered type makes none.
class CHintViewFactory : public Singleton<CHintViewFactory, SingletonBehavior::DoNotSelfDestroy>,
                         public FactoryWithoutParameter<CHintView, FactoryExecutive<CHintView>>
{
  public:
    ~CHintViewFactory() override = default;

  private:
    friend class Singleton<CHintViewFactory, SingletonBehavior::DoNotSelfDestroy>;
    CHintViewFactory() = default;
};

// Spawners by spawner name, made with that name; an unregistered name makes none.
class CHintSpawnerFactory : public Singleton<CHintSpawnerFactory, SingletonBehavior::DoNotSelfDestroy>,
                            public FactoryWithParameter<CHintSpawner, Name, FactoryExecutive<CHintSpawner>>
{
  public:
    ~CHintSpawnerFactory() override = default;

  private:
    friend class Singleton<CHintSpawnerFactory, SingletonBehavior::DoNotSelfDestroy>;
    CHintSpawnerFactory() = default;
};

/// A hint of the prototype's class, initialised from it; null for the empty key, and for an unknown one (logged
/// on "hint.factory").
CHintPtr CreateHintFromProto(const CHintFactory& factory, Name prototype);
/// The view of the block's "type" given the whole block; null without "type" or a creator.
CHintViewPtr CreateViewFromParams(const CHintViewFactory& factory, const CParams& block);
/// The task chain of the prototype's controller block; null for the empty or an unknown key.
std::unique_ptr<CGameTask> CreateHintTaskFromProto(const CHintGameTaskCallbackPtr& callback, Name prototype);
