/*
 * Wraps dlopen, dlsym, dlclose and dlerror, turning null or empty arguments into failures.
 */
#include "platform/os/DynamicModule.h"

#include <dlfcn.h>

namespace Platform
{

void* LoadModule(const char* name)
{
    if (!name || !*name)
        return nullptr;
    return dlopen(name, RTLD_NOW | RTLD_LOCAL);
}

void* GetModuleSymbol(void* module, const char* name)
{
    if (!module || !name)
        return nullptr;
    // Clears any pending error so that LastModuleError afterwards describes this lookup.
    dlerror();
    return dlsym(module, name);
}

bool FreeModule(void* module)
{
    return module && dlclose(module) == 0;
}

std::string LastModuleError()
{
    const char* text = dlerror();
    return text ? std::string(text) : std::string();
}

} // namespace Platform
