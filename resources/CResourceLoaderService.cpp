/*
 * Ties the loader singletons to this service's lifetime. Construction creates the loader;
 * destruction destroys the library manager first, then the loader.
 */
#include "resources/CResourceLoaderService.h"

#include "resources/LibraryLoader.h"
#include "resources/Loader.h"

CResourceLoaderService::CResourceLoaderService() : CService(Name(kName))
{
    Resources::Loader::Instance();
}

CResourceLoaderService::~CResourceLoaderService()
{
    Resources::Library::Manager::DestroyInstance();
    Resources::Loader::DestroyInstance();
}

void CResourceLoaderService::Update()
{
    // Each frame, the loader's update runs before the library manager's.
    Resources::Loader::Instance()->Update();
    Resources::Library::Manager::Instance()->Update();
}
