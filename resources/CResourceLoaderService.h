#pragma once

#include "core/CService.h"

// "EngineResourceLoader": completes the loader threads' finished work on the main thread, once per
// frame. Constructing it starts the loader; destroying it stops the loader and drops queued tasks.
class CResourceLoaderService : public CService
{
  public:
    static constexpr const char* kName = "EngineResourceLoader";

    CResourceLoaderService();
    ~CResourceLoaderService() override;

    void Update() override;
};
