/*
 * Makes transition effects by name through the factory and keeps each under the name it was asked
 * for. Settings are read from "effect/transition/<name>" once, when the effect is made. Later
 * requests return the kept object unchanged.
 */
#include "game/locations/CLocationTransitionEffectManager.h"

#include "core/CParamValue.h"
#include "core/CSettingsManager.h"
#include "core/SettingsSection.h"
#include "game/locations/CLocationTransitionBlackOutEffect.h"
#include "game/locations/CLocationTransitionEffectFactory.h"

#include <string>

CLocationTransitionEffectManager::~CLocationTransitionEffectManager() = default;

void CLocationTransitionEffectManager::Initialize()
{
    CLocationTransitionEffectFactory::Instance()->RegisterCreator(CLocationTransitionBlackOutEffect::TypeName(),
                                                                  &CLocationTransitionBlackOutEffect::Create);
}

CLocationTransitionEffect* CLocationTransitionEffectManager::CreateEffect(Name name)
{
    static const Name s_none("none");
    // "none" and the empty name mean no effect, and nothing is kept for them.
    if (name.Empty() || name == s_none)
        return nullptr;
    // A kept effect is returned as is: settings are not read again, so changes made after its
    // first creation do not reach it.
    if (CLocationTransitionEffect* kept = FindEffect(name))
        return kept;
    // Held by unique_ptr until it enters the map, so it is freed if it never gets there.
    std::unique_ptr<CLocationTransitionEffect> effect(CLocationTransitionEffectFactory::Instance()->Create(name));
    if (!effect)
        return nullptr;
    ParamMap params;
    // Without a settings section SetParams is not called, and the effect keeps its own defaults.
    if (ReadTransitionSettings(name, params))
        effect->SetParams(params);
    CLocationTransitionEffect* made = effect.get();
    m_effects[name] = std::move(effect);
    return made;
}

CLocationTransitionEffect* CLocationTransitionEffectManager::FindEffect(Name name) const
{
    auto it = m_effects.find(name);
    return it == m_effects.end() ? nullptr : it->second.get();
}

bool ReadTransitionSettings(Name name, ParamMap& params)
{
    if (name.Empty())
        return false;
    const Settings::Section* section =
        CSettingsManager::Instance()->FindSection(Name("effect/transition/" + name.str()), Settings::CURRENT);
    if (!section)
        return false;
    for (const auto& [key, value] : section->Values())
        params[key] = value;
    return true;
}
