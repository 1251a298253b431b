/*
 * Makes and renders the three top-level displays. Each display object draws one thing on its layer
 * every frame: the version line, the widget tree through the GUI manager, and the cursor through
 * the cursor controller. The render object creates and attaches them in Initialize, and detaches
 * each one before it frees it.
 */
#include "game/flow/CApplicationRenderObject.h"

#include "app/CGameApplicationVersion.h"
#include "core/Log.h"
#include "gui/xguiCursorController.h"
#include "gui/xguiManager.h"
#include "resources/ResourceManager.h"
#include "script/ScriptHooks.h"
#include "text/FontResource.h"
#include "text/hgexText.h"

namespace
{
// The text object's alignment words: the block in the middle of the rectangle, each line at its bottom.
constexpr int32_t kTextAlignment = 64;
constexpr int32_t kLineAlignment = 32;
} // namespace

CVersionDisplayObject::CVersionDisplayObject() : CDisplayObject(kLayerIndex), m_text(std::make_unique<hgexText>())
{
    // Hidden from the start; only ToggleVersion shows it.
    SetZ(-1.0f);
    SetVisible(false);
    m_text->SetTextAlignment(kTextAlignment);
    m_text->SetLineAlignment(kLineAlignment);
}

CVersionDisplayObject::~CVersionDisplayObject() = default;

void CVersionDisplayObject::UpdateText()
{
    // Once a font is set the text is final, so later calls return at once. While the font resource
    // is not ready, the call sets no font, and the next Render tries again.
    if (m_text->GetFont())
        return;
    ResourceName name;
    Resources::MakeName("font-default", name);
    hgexFont* font = Resources::GetFontX(name);
    if (!font)
        return;
    m_text->SetFont(font);
    const char* version = CGameApplicationVersion::Instance()->GetVersion();
    // Any nonzero developer level picks the developer text, not only a positive one.
    if (GetDeveloperLevel() != 0)
        m_text->Format("Developer mode: %s", version);
    else
        m_text->Format("Version: %s", version);
}

void CVersionDisplayObject::Render()
{
    UpdateText();
    m_text->RenderInRect(8.0f, 8.0f, 256.0f, 16.0f);
}

void CInterfaceDisplayObject::Render()
{
    // Nothing is drawn while the GUI manager does not exist.
    if (xguiManager* gui = xguiManager::InstancePointer())
        gui->Render();
}

void CCursorDisplayObject::Render()
{
    if (xguiCursorController* cursors = xguiCursorController::InstancePointer())
        cursors->Render();
}

void CApplicationRenderObject::Initialize()
{
    m_version = std::make_unique<CVersionDisplayObject>();
    m_version->Attach();
    m_interface = std::make_unique<CInterfaceDisplayObject>();
    m_interface->Attach();
    m_cursor = std::make_unique<CCursorDisplayObject>();
    m_cursor->Attach();
}

CApplicationRenderObject::~CApplicationRenderObject()
{
    // The null checks cover a render object deleted before Initialize ran; each display is
    // detached from its layer before it is freed.
    for (CDisplayObject* display :
         {static_cast<CDisplayObject*>(m_version.get()), static_cast<CDisplayObject*>(m_interface.get()),
          static_cast<CDisplayObject*>(m_cursor.get())})
        if (display)
            display->Detach();
    m_version.reset();
    m_interface.reset();
    m_cursor.reset();
}

void CApplicationRenderObject::ToggleVersion()
{
    if (!m_version)
        return;
    // The text is built first, so a line that is being shown already has it when the font is
    // ready.
    m_version->UpdateText();
    m_version->SetVisible(!m_version->IsVisible());
    LogPrint(LOG_INFO, "game", "Version line %s", m_version->IsVisible() ? "shown" : "hidden");
}
