#pragma once

#include "core/Singleton.h"

// The game's version for its version display ("Version: %s").
class CGameApplicationVersion
{
  public:
    virtual ~CGameApplicationVersion() = default;
    static CGameApplicationVersion* Instance();
    virtual const char* GetVersion() const = 0;
};
