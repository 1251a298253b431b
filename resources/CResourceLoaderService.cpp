#include "resources/CResourceLoaderService.h"

#include "resources/Loader.h"

CResourceLoaderService::CResourceLoaderService() : CService(Name(kName))
{
    Resources::Loader::Instance();
}

CResourceLoaderService::~CResourceLoaderService()
{
    Resources::Loader::DestroyInstance();
}

void CResourceLoaderService::Update()
{
    Resources::Loader::Instance()->Update();
}
