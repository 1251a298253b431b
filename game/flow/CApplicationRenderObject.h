#pragma once

#include "core/Singleton.h"
#include "render/CDisplayObject.h"

#include <memory>

class hgexText;

// The version line on the "screen-overlay" layer, hidden until F5: "Version: 1.0.52.0", or "Developer mode: ..."
// with the developer level above 0, in the fontx "font-default" once that is ready.
class CVersionDisplayObject : public CDisplayObject
{
  public:
    static constexpr int32_t kLayerIndex = 1;

    CVersionDisplayObject();
    ~CVersionDisplayObject() override;

    /// Builds the text the first time the font is ready; nothing after that.
    void UpdateText();
    /// The text in the rectangle (8, 8, 256, 16).
    void Render() override;

    const hgexText& GetText() const
    {
        return *m_text;
    }

  private:
    std::unique_ptr<hgexText> m_text;
};

// The widget tree on the "ui" layer.
class CInterfaceDisplayObject : public CDisplayObject
{
  public:
    static constexpr int32_t kLayerIndex = 6;

    CInterfaceDisplayObject() : CDisplayObject(kLayerIndex)
    {
    }
    void Render() override;
};

// The current cursor on the "screen-overlay" layer.
class CCursorDisplayObject : public CDisplayObject
{
  public:
    static constexpr int32_t kLayerIndex = 1;

    CCursorDisplayObject() : CDisplayObject(kLayerIndex)
    {
    }
    void Render() override;
};

// Owns the three top-level displays: the version line, the widget tree and the cursor. Creating it attaches them
// in that order; deleting it detaches them in the same order. Created with the game services, deleted with them
// (and at exit, should it remain). Main thread only.
class CApplicationRenderObject : public Singleton<CApplicationRenderObject, SingletonBehavior::SelfDestroy>
{
  public:
    ~CApplicationRenderObject() override;
    void Initialize() override;

    /// The F5 key: the text is built when it can be, and the version line shown or hidden.
    void ToggleVersion();

    CVersionDisplayObject* GetVersionDisplay() const
    {
        return m_version.get();
    }
    CInterfaceDisplayObject* GetInterfaceDisplay() const
    {
        return m_interface.get();
    }
    CCursorDisplayObject* GetCursorDisplay() const
    {
        return m_cursor.get();
    }

  private:
    friend class Singleton<CApplicationRenderObject, SingletonBehavior::SelfDestroy>;
    CApplicationRenderObject() = default;

    std::unique_ptr<CVersionDisplayObject> m_version;
    std::unique_ptr<CInterfaceDisplayObject> m_interface;
    std::unique_ptr<CCursorDisplayObject> m_cursor;
};
