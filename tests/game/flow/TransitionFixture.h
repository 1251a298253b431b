#pragma once

// The transition effects on a recording device whose display mode is the game's 1024 x 768, with the render
// manager's layers to attach to, the effect manager the teleport's sound goes to, and settings sections of the
// test's own.
#include "core/CParamValue.h"
#include "core/CSettingsManager.h"
#include "core/SettingsSection.h"
#include "effects/CEffectManager.h"
#include "game/locations/CLocationTransitionEffectFactory.h"
#include "game/locations/CLocationTransitionEffectManager.h"
#include "render/CRenderManager.h"
#include "tests/render/FakeDevice.h"

#include <gtest/gtest.h>

namespace TransitionTest
{

constexpr float kWidth = 1024.0f;
constexpr float kHeight = 768.0f;
constexpr float kPi = 3.14159265358979f;

/// The opacity byte of a packed ARGB colour.
inline uint32_t AlphaOf(uint32_t argb)
{
    return argb >> 24;
}

inline void UseGameDisplayMode(CGraphicsDevice& device)
{
    Graphics::DisplayMode mode;
    mode.width = uint32_t(kWidth);
    mode.height = uint32_t(kHeight);
    device.GetPresentation().SetDisplayMode(mode);
}

/// Values of one settings section, stored in the system domain and merged.
inline void SetSection(const char* name, const ParamMap& values)
{
    CSettingsManager* settings = CSettingsManager::Instance();
    Settings::Section* section = settings->ObtainSection(Name(name), Settings::SYSTEM);
    ASSERT_NE(section, nullptr);
    section->Assign(values);
    settings->Merge();
}

inline CParamValue Float(float value)
{
    CParamValue param;
    param.SetFloat(value);
    return param;
}

/// Draws the layers and hands back the quads the device was given.
inline std::vector<Graphics::Quad> Draw(FakeDevice& device)
{
    device.quads.clear();
    CRenderManager::Instance()->Render();
    return device.quads;
}

// Made after the active device: gives it the game's display mode and makes the render manager. Release (or the
// destructor) takes down every singleton the effects touch.
class TransitionScope
{
  public:
    TransitionScope()
    {
        UseGameDisplayMode(*CGraphicsDevice::GetActiveDevice());
        CRenderManager::Instance();
    }
    ~TransitionScope()
    {
        Release();
    }
    TransitionScope(const TransitionScope&) = delete;
    TransitionScope& operator=(const TransitionScope&) = delete;

    void Release()
    {
        CLocationTransitionEffectManager::DestroyInstance();
        CLocationTransitionEffectFactory::DestroyInstance();
        CEffectManager::DestroyInstance();
        CRenderManager::DestroyInstance();
        CSettingsManager::DestroyInstance();
    }
};

} // namespace TransitionTest
