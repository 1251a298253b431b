/*
 * Reads each saved-game key from the merged CURRENT view of the settings and writes it into the
 * USER domain. Floats are checked to be finite before use, and difficulty is converted between the
 * names "undefined", "casual" and "expert" and the numbers 0 to 2.
 */
#include "game/profiles/GameProfileSettings.h"

#include "core/CSettingsManager.h"
#include "core/Log.h"

#include <cmath>

namespace Game
{

namespace
{
// This is a read-only lookup across all domains. A null result is treated by each getter as a
// missing key.
const Settings::Section* Merged(const char* section)
{
    return CSettingsManager::Instance()->FindSection(Name(section), Settings::CURRENT);
}

// ObtainSection makes the USER section when it is missing; each setter skips the write if it still
// returns null.
Settings::Section* User(const char* section)
{
    return CSettingsManager::Instance()->ObtainSection(Name(section), Settings::USER);
}

float GetFloat(const char* key, float fallback)
{
    float value = fallback;
    const Settings::Section* section = Merged("hint");
    // `fallback` is returned explicitly rather than `value`, and only the non-finite case below
    // logs a warning.
    if (!section || !section->GetFloat(Name(key), value))
        return fallback;
    // Example: a stored NaN or infinity parses as a float but is replaced by `fallback`, with a
    // warning naming the key.
    if (!std::isfinite(value))
    {
        LogPrint(LOG_WARN, "game", "\"%s\" of \"hint\" is not a finite number; %g is used", key, double(fallback));
        return fallback;
    }
    return value;
}

void StoreFloat(const char* key, float value)
{
    if (Settings::Section* section = User("hint"))
        section->SetFloat(Name(key), value);
}
} // namespace

Name GetStoredLocation()
{
    Name location;
    const Settings::Section* section = Merged("game");
    return section && section->GetName(Name("location"), location) ? location : Name();
}

void StoreLocation(Name location)
{
    if (Settings::Section* section = User("game"))
        section->SetName(Name("location"), location);
}

int GetStoredDifficulty()
{
    Name word;
    const Settings::Section* section = Merged("game");
    if (!section || !section->GetName(Name("difficulty"), word))
        return 0;
    if (word == Name("undefined"))
        return 0;
    if (word == Name("expert"))
        return 2;
    // Any other stored name, "casual" included, reads as 1.
    return 1;
}

void StoreDifficulty(int difficulty)
{
    Name word;
    switch (difficulty)
    {
    case 0:
        word = Name("undefined");
        break;
    case 1:
        word = Name("casual");
        break;
    case 2:
        word = Name("expert");
        break;
    // For an out-of-range value, `word` stays default-constructed. For example, 5 stores the empty
    // name, which reads back as 1.
    default:
        break;
    }
    if (Settings::Section* section = User("game"))
        section->SetName(Name("difficulty"), word);
}

bool GetStoredContinue()
{
    bool value = false;
    const Settings::Section* section = Merged("game");
    // This is true only when the key exists, parses as a bool and holds true.
    return section && section->GetBool(Name("continue"), value) && value;
}

void StoreContinue(bool value)
{
    if (Settings::Section* section = User("game"))
        section->SetBool(Name("continue"), value);
}

float GetStoredHintBarChargeTime(float fallback)
{
    return GetFloat("hintbar-charge-time", fallback);
}

void StoreHintBarChargeTime(float seconds)
{
    StoreFloat("hintbar-charge-time", seconds);
}

float GetStoredHintBarState(float fallback)
{
    return GetFloat("hintbar-state", fallback);
}

void StoreHintBarState(float charge)
{
    StoreFloat("hintbar-state", charge);
}

} // namespace Game
