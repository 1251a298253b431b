#pragma once

#include <string>

namespace Platform
{
/// Hands `target` (a document, a folder or a web address) to the desktop's opener ("xdg-open") as one
/// argument, with no shell in between; true when the opener was started. Does not wait for it.
bool OpenWithDesktop(const std::string& target);
} // namespace Platform
