#pragma once

#include <string>

// Shared libraries loaded by name at run time.
namespace Platform
{
/// Opens a shared library by file name (searched the usual way) or path; null on failure.
void* LoadModule(const char* name);
/// The address of an exported symbol, or null when the module lacks it.
void* GetModuleSymbol(void* module, const char* name);
/// Closes a module opened by LoadModule; false when the loader refuses or the module is null.
bool FreeModule(void* module);
/// The loader's text for the last failure of the calling thread; empty when none is pending.
std::string LastModuleError();
} // namespace Platform
