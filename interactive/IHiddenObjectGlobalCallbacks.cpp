/*
 * Keeps the installed provider in a static pointer and answers its names or, without one, a static
 * empty string whose reference stays valid.
 */
#include "interactive/IHiddenObjectGlobalCallbacks.h"

namespace
{
const IHiddenObjectGlobalCallbacks* s_provider = nullptr; // not owned
const std::string s_none;
} // namespace

void IHiddenObjectGlobalCallbacks::Install(const IHiddenObjectGlobalCallbacks* provider)
{
    s_provider = provider;
}

const std::string& IHiddenObjectGlobalCallbacks::CompleteGlobalCallback()
{
    return s_provider ? s_provider->GetCompleteGlobalCallback() : s_none;
}

const std::string& IHiddenObjectGlobalCallbacks::CollectGlobalCallback()
{
    return s_provider ? s_provider->GetCollectGlobalCallback() : s_none;
}
