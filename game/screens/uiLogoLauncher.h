#pragma once

#include <functional>
#include <string>

// Where a main-menu logo's click target goes: the engine core's opener (the desktop's default handler, handed the
// target as one argument, no shell) unless a test put a recorder in its place. Main thread only.
namespace uiLogoLauncher
{

/// Answers whether the target was handed on.
using Opener = std::function<bool(const std::string& target)>;

/// Replaces the opener; an empty one restores the engine core's.
void SetOpener(Opener opener);

/// True for an http or https address: the scheme (in any letter case), "://" and something after it. Layouts are
/// content that packs in the user folder may override, and the desktop's opener runs whatever it is handed, so
/// nothing else is ever opened.
bool IsWebAddress(const std::string& target);

/// Hands the target to the opener; false, handing nothing, for a target that is not a web address.
bool Open(const std::string& target);

} // namespace uiLogoLauncher
