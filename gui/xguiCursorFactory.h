#pragma once

#include "core/Factory.h"
#include "core/Singleton.h"
#include "core/StringEdict.h"

class xguiCursor;

// Cursor types by name: each creator makes a cursor of its type from the cursor's name. "sprite" and "animation"
// are registered at creation; the game registers its own types (RegisterCreator) at start-up. A created cursor
// belongs to the caller (the cursor manager keeps them). Lives to the end of the process. Main thread only.
class xguiCursorFactory : public Singleton<xguiCursorFactory, SingletonBehavior::SelfDestroy>,
                          public FactoryWithParameter<xguiCursor, StringEdict<0>>
{
  public:
    ~xguiCursorFactory() override = default;
    void Initialize() override
    {
        RegisterDefaults();
    }

    /// Registers "sprite" (xguiSpriteCursor) and "animation" (xguiAnimationCursor), replacing what those names held.
    void RegisterDefaults();

  private:
    friend class Singleton<xguiCursorFactory, SingletonBehavior::SelfDestroy>;
    xguiCursorFactory() = default;
};
