/*
 * Keeps the installed name reader in a static; without one, every name is empty.
 */
#include "interactive/EffectNames.h"

namespace
{
EffectNameReader s_reader = nullptr;
} // namespace

void SetEffectNameReader(EffectNameReader reader)
{
    s_reader = reader;
}

Name GetEffectName(const CEffect* effect)
{
    return effect && s_reader ? s_reader(effect) : Name();
}
