#pragma once

#include <string>

// The names of the global script functions that hidden-object play runs for every scene before the scene's own
// functions: the settings "complete-global-callback" and "collect-global-callback" of the section
// "game/hiddenobject", kept by the hidden-object supervisor. The supervisor installs itself at start-up; until
// then (and in tests, which install their own) both names are empty.
class IHiddenObjectGlobalCallbacks
{
  public:
    /// Run when a location's hidden objects are all found; empty for none.
    virtual const std::string& GetCompleteGlobalCallback() const = 0;
    /// Run when a hidden object is collected; empty for none.
    virtual const std::string& GetCollectGlobalCallback() const = 0;

    /// Installs the provider (not owned); null uninstalls.
    static void Install(const IHiddenObjectGlobalCallbacks* provider);
    /// The installed provider's name, or the empty text without one.
    static const std::string& CompleteGlobalCallback();
    static const std::string& CollectGlobalCallback();

  protected:
    virtual ~IHiddenObjectGlobalCallbacks() = default;
};
