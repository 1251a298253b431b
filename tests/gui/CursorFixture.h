#pragma once

// Cursors for tests: a mouse device that records what the cursor controller asks of it, and a cursor type
// ("probe") registered the way the game registers its own, recording its calls.
#include "GuiFixture.h"
#include "core/CSettingsManager.h"
#include "core/SettingsManager.h"
#include "core/SettingsSection.h"
#include "devices/CInputDevice.h"
#include "gui/xguiCursor.h"

#include <string>
#include <vector>

namespace GuiTesting
{

class RecordingMouse : public FakeMouse
{
  public:
    void ShowCursor(bool show) override
    {
        calls.push_back(show ? "show" : "hide");
    }
    void SetCapture(int32_t mode) override
    {
        calls.push_back("capture " + std::to_string(mode));
    }
    /// The calls since the last look.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    std::vector<std::string> calls;
};

class ProbeCursor : public xguiCursor
{
  public:
    /// Every probe cursor writes to this log ("show wait", "render arrow", "load arrow 2", ...).
    static std::vector<std::string>& Calls()
    {
        static std::vector<std::string> calls;
        return calls;
    }

    explicit ProbeCursor(Name name) : xguiCursor(name)
    {
    }
    void Update(float dt) override
    {
        Calls().push_back("update " + GetName().str() + " " + std::to_string(dt));
    }
    void Render() override
    {
        Calls().push_back("render " + GetName().str());
    }
    void Load(const ParamMap& params) override
    {
        Calls().push_back("load " + GetName().str() + " " + std::to_string(params.size()));
    }
    void Show() override
    {
        Calls().push_back("show " + GetName().str());
    }
    void Hide() override
    {
        Calls().push_back("hide " + GetName().str());
    }
};

/// Empties every stored settings domain (the merged view follows).
inline void ClearSettings()
{
    for (int32_t domain = Settings::SYSTEM; domain <= Settings::USER; ++domain)
        CSettingsManager::Instance()->GetSectionManager(domain).Clear();
}

/// Stores the name `value` under `key` of section "system" in the system domain.
inline void SetSystemSetting(const char* key, const char* value)
{
    CSettingsManager::Instance()->ObtainSection(Name("system"), Settings::SYSTEM)->SetName(Name(key), Name(value));
}

} // namespace GuiTesting
