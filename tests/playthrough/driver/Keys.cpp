/*
 * Converts between text and X keysyms for key input. ParseCombo reads '+'-joined modifier names
 * and a keysym name into a KeyCombo, and ComboName prints one back using the same modifier table.
 * DecodeUtf8 and KeysymForCharacter turn typed text into one keysym per code point. Because both
 * combo functions share kModifiers, a name accepted by ParseCombo is the name that ComboName
 * prints, with its first letter raised.
 */
#include "tests/playthrough/driver/Keys.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cctype>

namespace Playthrough
{
namespace
{

struct ModifierName
{
    const char* name;
    KeySymbol keysym;
};

// "ctrl" and "control" map to the same keysym. ComboName stops at the first match, so it prints
// "Ctrl".
const ModifierName kModifiers[] = {
    {"shift", XK_Shift_L}, {"ctrl", XK_Control_L}, {"control", XK_Control_L},
    {"alt", XK_Alt_L},     {"meta", XK_Meta_L},    {"super", XK_Super_L},
};

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

// The combo is reset first, so a failed parse never leaves parts of an earlier combo behind.
bool ParseCombo(const std::string& text, KeyCombo& combo, std::string& error)
{
    combo = KeyCombo{};
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;)
    {
        const size_t plus = text.find('+', start);
        // A '+' at the very end is the key itself ("Shift++" is not needed: the keysym is "plus").
        parts.push_back(text.substr(start, plus == std::string::npos ? std::string::npos : plus - start));
        if (plus == std::string::npos)
            break;
        start = plus + 1;
    }
    // Every part except the last must be a modifier. An empty part, as in "ctrl++", is rejected as
    // an unknown modifier.
    for (size_t i = 0; i + 1 < parts.size(); ++i)
    {
        const std::string name = Lower(parts[i]);
        bool known = false;
        // The names are distinct, so each part matches at most one entry even without a break.
        for (const ModifierName& modifier : kModifiers)
            if (name == modifier.name)
            {
                combo.modifiers.push_back(modifier.keysym);
                known = true;
            }
        if (!known)
        {
            error = "unknown modifier \"" + parts[i] + "\" in \"" + text + "\"";
            return false;
        }
    }
    std::string key = parts.back();
    if (key.empty())
    {
        error = "no key in \"" + text + "\"";
        return false;
    }
    // Only single letters are lowered, so "X" and "x" both give keysym x. Longer names such as
    // "Escape" go to XStringToKeysym as written.
    if (key.size() == 1 && std::isalpha(static_cast<unsigned char>(key[0])))
        key = Lower(key);
    combo.key = XStringToKeysym(key.c_str());
    if (combo.key == NoSymbol)
    {
        error = "unknown key \"" + key + "\" (an X keysym name such as Escape, Return, F5 or a)";
        return false;
    }
    return true;
}

std::string ComboName(const KeyCombo& combo)
{
    std::string name;
    for (KeySymbol modifier : combo.modifiers)
    {
        for (const ModifierName& known : kModifiers)
            if (known.keysym == modifier)
            {
                std::string word = known.name;
                word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
                name += word + "+";
                break;
            }
    }
    // XKeysymToString returns null for a keysym that has no name, and "?" stands in for it then.
    const char* key = XKeysymToString(combo.key);
    return name + (key ? key : "?");
}

bool DecodeUtf8(const std::string& text, std::vector<uint32_t>& codePoints)
{
    codePoints.clear();
    for (size_t i = 0; i < text.size();)
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        uint32_t value = 0;
        // The high bits of the lead byte give the sequence length and the payload bits it keeps. A
        // stray continuation byte (10xxxxxx) fails.
        if (lead < 0x80)
            length = 1, value = lead;
        else if ((lead & 0xe0) == 0xc0)
            length = 2, value = lead & 0x1fu;
        else if ((lead & 0xf0) == 0xe0)
            length = 3, value = lead & 0x0fu;
        else if ((lead & 0xf8) == 0xf0)
            length = 4, value = lead & 0x07u;
        else
            return false;
        // A sequence cut short by the end of the text fails here, before any byte past the end is
        // read.
        if (i + static_cast<size_t>(length) > text.size())
            return false;
        for (int k = 1; k < length; ++k)
        {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xc0) != 0x80)
                return false;
            // Each continuation byte adds 6 bits. For example, C3 A9 gives (0x03 << 6) | 0x29 =
            // 0xE9, which is U+00E9.
            value = (value << 6) | (next & 0x3fu);
        }
        // Indexed by length, this rejects overlong forms. For example, C0 80 decodes to 0, which
        // is below 0x80, so it fails.
        static const uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (value < kSmallest[length] || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff))
            return false;
        codePoints.push_back(value);
        i += static_cast<size_t>(length);
    }
    return true;
}

// Latin-1 printable code points are their own keysyms. Others get 0x01000000 added, so U+20AC
// gives 0x010020AC.
KeySymbol KeysymForCharacter(uint32_t codePoint)
{
    if (codePoint == '\n')
        return XK_Return;
    if (codePoint == '\t')
        return XK_Tab;
    if ((codePoint >= 0x20 && codePoint <= 0x7e) || (codePoint >= 0xa0 && codePoint <= 0xff))
        return codePoint;
    // This covers C0 controls other than newline and tab, DEL (0x7f) and the C1 range, none of
    // which has a keysym here.
    if (codePoint < 0x20 || (codePoint >= 0x7f && codePoint < 0xa0))
        return 0;
    return 0x01000000u | codePoint;
}

} // namespace Playthrough
