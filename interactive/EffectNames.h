#pragma once

#include "core/StringEdict.h"

class CEffect;

// The one place where this library learns an effect's name: effects belong to the game flow's effect manager
// above it, which installs its reader at start-up. Until then (and in tests, which install their own) every effect
// is nameless.
using EffectNameReader = Name (*)(const CEffect* effect);

/// Installs the reader; null uninstalls.
void SetEffectNameReader(EffectNameReader reader);
/// The effect's name; the empty name for null or without a reader.
Name GetEffectName(const CEffect* effect);
