/*
 * Builds a panel holding a stretched strip picture and a text label, attaches it to the widget
 * manager when a hint starts, and detaches it when the hint finishes. Sprite and text alpha are
 * faded through the appear and disappear stages. SetParams gives the label its font and localized
 * text. A composite predicate matches a click sent by this panel, which hides the hint. The
 * panel's ownership moves between the view and the manager's tree as it is attached and detached,
 * and m_hidden tracks which one holds it.
 */
#include "game/screens/CGameHintHelperView.h"

#include "core/CParamValue.h"
#include "core/CParams.h"
#include "core/Color.h"
#include "core/Log.h"
#include "game/hints/CHint.h"
#include "game/hints/CHintController.h"
#include "game/hints/CHintManager.h"
#include "gui/WidgetDrawing.h"
#include "gui/xguiManager.h"
#include "gui/xguiMessagePredicate.h"
#include "gui/xguiMessageSenderPredicate.h"
#include "gui/xguiMessages.h"
#include "gui/xguiPanel.h"
#include "gui/xguiTextWidget.h"
#include "render/CHitBody.h"
#include "render/CHitBodyRectShape.h"
#include "render/SpriteResource.h"
#include "render/hgeSprite.h"
#include "resources/ResourceManager.h"
#include "text/FontResource.h"

#include <memory>

namespace
{
const char* const kChannel = "hint.helper.text";
const char* const kStripSprite = "ui-hint-blackline";

// The strip's size is used both for the hit body and for the panel, so the clickable area matches
// the drawn strip.
constexpr float kStripWidth = 700.0f;
constexpr float kStripHeight = 70.0f;
constexpr float kStripX = 162.0f;
constexpr float kStripY = 16.0f;
constexpr int32_t kStripZOrder = 9;
constexpr int32_t kTextAlignment = 68;
constexpr int32_t kLineAlignment = 36;

// The strip's picture, stretched over the whole widget.
class StretchedImage : public xguiWidget
{
  public:
    explicit StretchedImage(const Resources::Lent<hgeSprite>& sprite) : m_sprite(sprite)
    {
    }

  protected:
    void OnRender() override
    {
        // A sprite that failed to load draws nothing.
        if (hgeSprite* sprite = m_sprite.Get())
            WidgetDrawing::DrawStretched(*sprite, *this, GetWidth(), GetHeight());
    }

  private:
    Resources::Lent<hgeSprite> m_sprite;
};

// Replaces only the alpha of a packed ARGB colour and keeps its RGB, so fading never changes the
// hue.
uint32_t WithAlpha(uint32_t argb, float alpha)
{
    Color color = Color::FromARGB(argb);
    color.a = alpha;
    return color.ToARGB();
}
} // namespace

CGameHintHelperView::CGameHintHelperView()
{
    m_sprite = Resources::GetSprite(ResourceName(kStripSprite));
    // The view goes on without the sprite; StretchedImage and SetAlpha both check for it before
    // use.
    if (!m_sprite.Get())
        LogPrint(LOG_ERROR, kChannel, "Failed to obtain sprite (%s)", kStripSprite);

    m_panel = new xguiPanel();
    auto shape = std::make_unique<CHitBodyRectShape>();
    shape->SetSize(kStripWidth, kStripHeight);
    auto body = std::make_unique<CHitBody>();
    body->SetShape(std::move(shape));
    m_panel->SetHitBody(std::move(body));
    m_panel->SetSize(kStripWidth, kStripHeight);
    m_panel->SetPosition(kStripX, kStripY);
    m_panel->SetZOrder(kStripZOrder);

    // The image holds the same lent sprite handle, and its z-order 0 keeps it under the label at
    // 1.
    auto* image = new StretchedImage(m_sprite);
    image->SetAlignment(xguiWidget::AlignClient);
    image->SetZOrder(0);
    m_panel->AddChild(image);

    m_label = new xguiTextWidget();
    m_label->GetMargins().Set(40.0f, 8.0f, 40.0f, 8.0f, true);
    m_label->SetAlignment(xguiWidget::AlignClient);
    m_label->SetZOrder(1);
    m_label->GetText().SetTextAlignment(kTextAlignment);
    m_label->GetText().SetLineAlignment(kLineAlignment);
    m_panel->AddChild(m_label);

    // Matches only events that are both a widget click and sent by this panel's id; the panel is
    // never replaced, so the predicate is built once.
    auto* click = new CSystemEventCompositePredicate(CSystemEventCompositePredicate::All);
    click->Add(new xguiMessagePredicate(xguiMessageId::WidgetClick));
    click->Add(new xguiMessageSenderPredicate(m_panel->GetId()));
    m_clickPredicate = click;
}

CGameHintHelperView::~CGameHintHelperView()
{
    // Detaching first brings the panel back into the view's ownership; a panel still attached
    // because detaching failed is left to the manager's tree and not deleted.
    HideWidget();
    if (m_hidden)
        delete m_panel;
    m_panel = nullptr;
    m_label = nullptr;
    m_text = LocalizedString();
    m_clickPredicate.reset();
}

void CGameHintHelperView::SetParams(const CParams& params)
{
    CHintBaseView::SetParams(params);
    ResourceName font;
    // A missing "font" key keeps the label's current font; a named font that cannot be obtained is
    // logged and also keeps it.
    if (GetTypedParam(params.ToMap(), Name("font"), font))
    {
        if (hgexFont* face = Resources::GetFontX(font))
            m_label->GetText().SetFont(face);
        else
            LogPrint(LOG_ERROR, kChannel, "Failed to obtain font (%s)", font.c_str());
    }
    m_text.ReadParams(params);
    m_label->GetText().SetTextFromString(m_text.GetText());
}

bool CGameHintHelperView::ShowWidget()
{
    xguiManager* gui = xguiManager::InstancePointer();
    // Attaching only from the hidden state avoids attaching twice; with no manager or a refused
    // attach, m_hidden stays true and false is returned.
    if (m_hidden && gui && gui->AttachWidget(m_panel))
        m_hidden = false;
    return !m_hidden;
}

void CGameHintHelperView::HideWidget()
{
    if (m_hidden)
        return;
    xguiManager* gui = xguiManager::InstancePointer();
    // If detaching fails, m_hidden stays false and the panel still counts as attached.
    if (gui && gui->DetachWidget(m_panel))
        m_hidden = true;
}

void CGameHintHelperView::SetAlpha(float alpha)
{
    m_alpha = alpha;
    // The sprite is the resource's shared one, so this alpha change shows on every strip drawing
    // it.
    if (hgeSprite* sprite = m_sprite.Get())
        sprite->SetColor(WithAlpha(sprite->GetColor(0), alpha));
    if (m_label)
        m_label->GetText().SetColor(WithAlpha(m_label->GetText().GetColor(), alpha));
}

void CGameHintHelperView::OnSystemEvent(SystemEvent& event)
{
    // A click on the strip is handled here and never reaches the base's handlers.
    if (m_clickPredicate && m_clickPredicate->Match(event))
    {
        if (CHint* hint = GetHint())
            hint->Hide();
        return;
    }
    CHintBaseView::OnSystemEvent(event);
}

void CGameHintHelperView::OnHintStarted()
{
    // Starting fully transparent lets the appear stage fade in from 0.
    SetAlpha(0.0f);
    // A hint asked to hide while it waited still runs its stages; the player never sees it.
    if (!IsHideRequested())
        ShowWidget();
}

bool CGameHintHelperView::IsHideRequested() const
{
    CHint* hint = GetHint();
    CHintManager* hints = CHintManager::InstancePointer();
    // Each link may be missing, and no hint, no manager, no controller or no callback all count as
    // no hide request.
    const CHintControllerPtr controller = hint && hints ? hints->GetController(hint) : CHintControllerPtr();
    return controller && controller->GetCallback() && controller->GetCallback()->IsHideRequested();
}

void CGameHintHelperView::OnHintFinished()
{
    HideWidget();
}

// Alpha follows progress directly: at appear progress 0.25 the alpha is 0.25, and
// OnDisappearUpdate at 0.25 gives 0.75.
void CGameHintHelperView::OnAppearUpdate(float progress)
{
    SetAlpha(progress);
}

void CGameHintHelperView::OnDisappearUpdate(float progress)
{
    SetAlpha(1.0f - progress);
}
