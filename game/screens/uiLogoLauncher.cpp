/*
 * Checks a logo's target and passes web addresses to an opener: the stored function when one is
 * set, otherwise the engine core's LaunchUrl. The opener is a function-local static, so it exists
 * on first use.
 */
#include "game/screens/uiLogoLauncher.h"

#include "app/hgeCore.h"

#include <cctype>
#include <utility>

namespace uiLogoLauncher
{

namespace
{
Opener& CurrentOpener()
{
    static Opener opener;
    return opener;
}

// Only the text is lowercased, so the prefix must be lowercase, as both schemes are.
bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}
} // namespace

void SetOpener(Opener opener)
{
    CurrentOpener() = std::move(opener);
}

bool IsWebAddress(const std::string& target)
{
    for (const char* scheme : {"http://", "https://"})
    {
        const size_t length = std::char_traits<char>::length(scheme);
        if (StartsWithNoCase(target, scheme) && target.size() > length)
            return true;
    }
    return false;
}

bool Open(const std::string& target)
{
    if (!IsWebAddress(target))
        return false;
    // An empty std::function tests false, so the core's launcher is used.
    if (const Opener& opener = CurrentOpener())
        return opener(target);
    return hgeCore::Instance()->LaunchUrl(target.c_str());
}

} // namespace uiLogoLauncher
