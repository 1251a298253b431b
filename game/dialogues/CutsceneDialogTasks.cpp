/*
 * Animates a cutscene dialogue as a queue of tasks. The tween base steps its tweener each Update,
 * then calls the subclass Apply to copy the tweened floats onto widgets and sprites, and a
 * completed tween sets the flag IsFinished reports. Each tweening subclass sets start values and
 * adds one tween in OnStart, then snaps to the final values in OnComplete. The starting task
 * slides the characters in and fades the window in. The click wait ends when its shared flag is
 * set from outside. The text fade hides the text, the character switch swaps sprites and
 * cross-fades, and the finishing task slides everything out and posts Finished.
 */
#include "game/dialogues/CutsceneDialogTasks.h"

#include "game/dialogues/CutsceneDialogParts.h"
#include "game/interface/uiSounds.h"
#include "gui/xguiImageWidget.h"
#include "gui/xguiTextWidget.h"
#include "render/hgeSprite.h"
#include "tasks/TaskTypeName.h"

using namespace CutsceneDialogAlpha;

namespace
{

const char* const kClickSound = "snd-cutscene-dialog-click";

// These helpers do nothing or return 0 for a missing widget, so the layout arithmetic still runs.
void Place(const CutsceneDialogCharacterImage& image, float x, float y)
{
    if (image.widget)
        image.widget->SetPosition(x, y);
}
float X(const CutsceneDialogCharacterImage& image)
{
    return image.widget ? image.widget->GetPosition().x : 0.0f;
}
float Y(const CutsceneDialogCharacterImage& image)
{
    return image.widget ? image.widget->GetPosition().y : 0.0f;
}
float W(const CutsceneDialogCharacterImage& image)
{
    return image.widget ? image.widget->GetWidth() : 0.0f;
}
float H(const CutsceneDialogCharacterImage& image)
{
    return image.widget ? image.widget->GetHeight() : 0.0f;
}

/// Both characters in their bottom corners, each by its own size.
void PlaceInCorners(CutsceneDialogParts& parts)
{
    float screenW = 0.0f, screenH = 0.0f;
    GetScreenSize(screenW, screenH);
    // Example: on an 800 x 600 screen, a 200 x 300 left character goes to (0, 300) and a 250 x 400
    // right character to (550, 200).
    Place(parts.left, 0.0f, screenH - H(parts.left));
    Place(parts.right, screenW - W(parts.right), screenH - H(parts.right));
}

void SetWindowAlpha(CutsceneDialogParts& parts, float alpha)
{
    SetSprite(parts.gradient.get(), alpha);
    SetSprite(parts.textWindow.get(), alpha);
}

} // namespace

BRINDLEMOOR_TASK_TYPE(CutsceneDialogStartingTask, "CutsceneDialogStartingTask")
BRINDLEMOOR_TASK_TYPE(WaitForClickTask, "WaitForClickTask")
BRINDLEMOOR_TASK_TYPE(FadeoutTextTask, "FadeoutTextTask")
BRINDLEMOOR_TASK_TYPE(SwitchCharactersTask, "SwitchCharactersTask")
BRINDLEMOOR_TASK_TYPE(CutsceneDialogFinishingTask, "CutsceneDialogFinishingTask")

CutsceneDialogTweenTask::CutsceneDialogTweenTask()
{
    // Registered so that OnTweenComplete is called; the destructor unregisters.
    m_tweener.AddListener(this);
}

CutsceneDialogTweenTask::~CutsceneDialogTweenTask()
{
    m_tweener.RemoveListener(this);
}

void CutsceneDialogTweenTask::Update(float dt)
{
    m_tweener.Step(dt);
    // Apply runs after Step, so the frame on which a tween completes still shows its final values.
    Apply();
}

void CutsceneDialogTweenTask::OnTweenComplete(const tween::TweenerParam&)
{
    // Any completed tween ends the task; each subclass adds only one.
    m_done = true;
}

CutsceneDialogStartingTask::CutsceneDialogStartingTask(CutsceneDialogParts& parts, const CutsceneDialogInfo& dialog)
    : m_parts(parts), m_dialog(dialog)
{
    // At x = -width - 1 even the last pixel column is off screen until OnStart places them.
    Place(parts.left, -W(parts.left) - 1.0f, Y(parts.left));
    Place(parts.right, -W(parts.right) - 1.0f, Y(parts.right));
    SetWindowAlpha(parts, 0.0f);
    SetText(parts.text, 0.0f);
}

void CutsceneDialogStartingTask::OnStart()
{
    CutsceneDialogSharedData* shared = CutsceneDialogSharedData::Instance();
    // The sprites are set before the layout below because the widget sizes come from them.
    m_parts.left.SetSprite(shared->GetCharacterSprite(m_dialog.initialLeftCharacter));
    m_parts.right.SetSprite(shared->GetCharacterSprite(m_dialog.initialRightCharacter));
    float screenW = 0.0f, screenH = 0.0f;
    GetScreenSize(screenW, screenH);
    // Example: on an 800 x 600 screen, a 200 x 300 left character starts at (-200, 300) and slides
    // to x 0, while a 250 x 400 right character starts at (800, 200) and slides to x 550.
    m_leftX = -W(m_parts.left);
    m_leftY = screenH - H(m_parts.left);
    m_leftTarget = 0.0f;
    m_rightX = screenW;
    m_rightY = screenH - H(m_parts.right);
    m_rightTarget = screenW - W(m_parts.right);
    Place(m_parts.left, m_leftX, m_leftY);
    Place(m_parts.right, m_rightX, m_rightY);
    // Made opaque whatever alpha the copied sprites carry.
    SetSprite(m_parts.left.sprite.get(), 1.0f);
    SetSprite(m_parts.right.sprite.get(), 1.0f);
    m_alpha = 0.0f;
    SetWindowAlpha(m_parts, 0.0f);
    if (m_parts.text)
    {
        SetText(m_parts.text, 0.0f);
        // The text is set now but is not in the tween, so it stays transparent until OnComplete.
        m_parts.text->GetText().SetTextFromString(m_dialog.cues.empty() ? std::string() : m_dialog.cues.front().text);
    }
    tween::TweenerParam tween(1000.0f, tween::kExpo, tween::kEaseOut);
    tween.AddProperty(&m_leftX, m_leftTarget);
    tween.AddProperty(&m_rightX, m_rightTarget);
    tween.AddProperty(&m_alpha, 1.0f);
    AddTween(tween);
}

void CutsceneDialogStartingTask::Apply()
{
    Place(m_parts.left, m_leftX, m_leftY);
    Place(m_parts.right, m_rightX, m_rightY);
    SetWindowAlpha(m_parts, m_alpha);
}

void CutsceneDialogStartingTask::OnComplete()
{
    Place(m_parts.left, m_leftTarget, m_leftY);
    Place(m_parts.right, m_rightTarget, m_rightY);
    SetWindowAlpha(m_parts, 1.0f);
    SetText(m_parts.text, 1.0f);
    // The opening characters only walk in; the first cue's stand from here on.
    if (!m_dialog.cues.empty())
    {
        CutsceneDialogSharedData* shared = CutsceneDialogSharedData::Instance();
        m_parts.left.SetSprite(shared->GetCharacterSprite(m_dialog.cues.front().leftCharacter));
        m_parts.right.SetSprite(shared->GetCharacterSprite(m_dialog.cues.front().rightCharacter));
    }
    // The first cue's sprites may differ in size, so both are placed again by their own sizes.
    PlaceInCorners(m_parts);
}

WaitForClickTask::WaitForClickTask(bool& clicked) : m_clicked(clicked)
{
    // OnComplete clears the flag too, so the click that ended one wait cannot end the next.
    m_clicked = false;
}

// Nothing happens per frame; the owner of the flag ends the wait.
void WaitForClickTask::Update(float)
{
}

void WaitForClickTask::OnComplete()
{
    m_clicked = false;
    uiSounds::Play(kClickSound);
}

FadeoutTextTask::FadeoutTextTask(xguiTextWidget* text) : m_text(text)
{
}

void FadeoutTextTask::OnStart()
{
    // The fade always starts from full alpha, whatever the text showed before.
    m_alpha = 1.0f;
    SetText(m_text, 1.0f);
    tween::TweenerParam tween(100.0f, tween::kLinear, tween::kEaseOut);
    tween.AddProperty(&m_alpha, 0.0f);
    AddTween(tween);
}

void FadeoutTextTask::Apply()
{
    SetText(m_text, m_alpha);
}

void FadeoutTextTask::OnComplete()
{
    SetText(m_text, 0.0f);
}

SwitchCharactersTask::SwitchCharactersTask(CutsceneDialogParts& parts, const CutsceneDialogCue& cue,
                                           const CutsceneDialogCue& previous)
    : m_parts(parts), m_cue(cue), m_previous(previous)
{
}

SwitchCharactersTask::~SwitchCharactersTask()
{
    RemoveOverlays();
}

int32_t SwitchCharactersTask::GetOverlayCount() const
{
    int32_t count = 0;
    for (const Overlay& overlay : m_overlays)
        count += xguiWidget::FindLiveWidget(overlay.widgetId) ? 1 : 0;
    return count;
}

// The copy lets the fade leave the shared resource's sprite alone. With no sprite for the previous
// character or no root, no overlay is shown and GetOverlayCount counts it out.
void SwitchCharactersTask::ShowOverlay(Overlay& overlay, const std::string& previous, bool left)
{
    const hgeSprite* source = CutsceneDialogSharedData::Instance()->GetCharacterSprite(previous);
    if (!source || !m_parts.root)
        return;
    overlay.sprite = std::make_unique<hgeSprite>(*source);
    SetSprite(overlay.sprite.get(), 1.0f);
    auto* widget = new xguiImageWidget();
    widget->SetSprite(overlay.sprite.get());
    widget->SetSize(overlay.sprite->GetWidth(), overlay.sprite->GetHeight());
    // Z order 5 puts the previous character above the new one in the same corner while it fades
    // out.
    widget->SetZOrder(5);
    float screenW = 0.0f, screenH = 0.0f;
    GetScreenSize(screenW, screenH);
    widget->SetPosition(left ? 0.0f : screenW - widget->GetWidth(), screenH - widget->GetHeight());
    m_parts.root->AddChild(widget);
    // Only the id is kept; the widget belongs to the root's tree.
    overlay.widgetId = widget->GetId();
}

void SwitchCharactersTask::OnStart()
{
    float screenW = 0.0f, screenH = 0.0f;
    GetScreenSize(screenW, screenH);
    CutsceneDialogSharedData* shared = CutsceneDialogSharedData::Instance();
    // Only a side whose character changed gets a new sprite and an overlay; an unchanged side
    // stays as it is.
    if (m_cue.leftCharacter != m_previous.leftCharacter)
    {
        m_parts.left.SetSprite(shared->GetCharacterSprite(m_cue.leftCharacter));
        Place(m_parts.left, 0.0f, screenH - H(m_parts.left));
        ShowOverlay(m_overlays[0], m_previous.leftCharacter, true);
    }
    if (m_cue.rightCharacter != m_previous.rightCharacter)
    {
        m_parts.right.SetSprite(shared->GetCharacterSprite(m_cue.rightCharacter));
        Place(m_parts.right, screenW - W(m_parts.right), screenH - H(m_parts.right));
        ShowOverlay(m_overlays[1], m_previous.rightCharacter, false);
    }
    if (m_parts.text)
        m_parts.text->GetText().SetTextFromString(m_cue.text);
    m_textAlpha = 0.0f;
    m_overlayAlpha = 1.0f;
    SetText(m_parts.text, 0.0f);
    tween::TweenerParam tween(500.0f, tween::kLinear, tween::kEaseOut);
    tween.AddProperty(&m_textAlpha, 1.0f);
    tween.AddProperty(&m_overlayAlpha, 0.0f);
    AddTween(tween);
}

void SwitchCharactersTask::Apply()
{
    SetText(m_parts.text, m_textAlpha);
    for (Overlay& overlay : m_overlays)
        if (xguiWidget::FindLiveWidget(overlay.widgetId))
            SetSprite(overlay.sprite.get(), m_overlayAlpha);
}

void SwitchCharactersTask::OnComplete()
{
    RemoveOverlays();
    SetText(m_parts.text, 1.0f);
}

void SwitchCharactersTask::RemoveOverlays()
{
    for (Overlay& overlay : m_overlays)
    {
        // Deleting null does nothing when the widget is gone. The sprite is freed after its
        // widget, so the widget never shows freed memory.
        delete xguiWidget::FindLiveWidget(overlay.widgetId);
        overlay.widgetId = 0;
        overlay.sprite.reset();
    }
}

CutsceneDialogFinishingTask::CutsceneDialogFinishingTask(CutsceneDialogParts& parts) : m_parts(parts)
{
}

void CutsceneDialogFinishingTask::OnStart()
{
    // Each character moves one width further outward from where it stands: a left one at x 0 and
    // 200 wide ends at -200, and a right one at 550 and 250 wide ends at 800.
    m_leftX = X(m_parts.left);
    m_rightX = X(m_parts.right);
    m_leftTarget = m_leftX - W(m_parts.left);
    m_rightTarget = m_rightX + W(m_parts.right);
    m_alpha = 1.0f;
    SetWindowAlpha(m_parts, 1.0f);
    SetText(m_parts.text, 1.0f);
    tween::TweenerParam tween(1000.0f, tween::kExpo, tween::kEaseOut);
    tween.AddProperty(&m_leftX, m_leftTarget);
    tween.AddProperty(&m_rightX, m_rightTarget);
    tween.AddProperty(&m_alpha, 0.0f);
    AddTween(tween);
}

void CutsceneDialogFinishingTask::Apply()
{
    // The y is read back from the widget, so only x moves.
    Place(m_parts.left, m_leftX, Y(m_parts.left));
    Place(m_parts.right, m_rightX, Y(m_parts.right));
    SetWindowAlpha(m_parts, m_alpha);
    SetText(m_parts.text, m_alpha);
}

void CutsceneDialogFinishingTask::OnComplete()
{
    Place(m_parts.left, m_leftTarget, Y(m_parts.left));
    Place(m_parts.right, m_rightTarget, Y(m_parts.right));
    SetWindowAlpha(m_parts, 0.0f);
    SetText(m_parts.text, 0.0f);
    // Posted once everything is hidden.
    CCommonCustomEventSource::Instance()->Post(CustomEventPtr(new CutsceneDialogEvent::Finished()));
}
