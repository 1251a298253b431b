/*
 * Runs a one-line text editor on top of a text view. Key, character, focus and mouse messages
 * reach it through the handler table below, and the On*Message members unwrap each payload.
 * OnKeyDown and OnChar then edit m_text and m_caret. Every edit goes through ShowText, which
 * pushes the string into the view and posts the text-changed message. RefreshCaret then measures
 * the caret's x from the glyph widths of the characters before it and restarts the blink. After
 * SetText the caret index may lie past the end of the text, so readers clamp it before use.
 */
#include "gui/xguiTextFieldWidget.h"

#include "gui/WidgetDrawing.h"
#include "gui/xguiEventSource.h"
#include "text/CFontSymbolMap.h"
#include "text/TextAlignment.h"
#include "text/hgexBaseFont.h"

#include <algorithm>
#include <cmath>

namespace
{

// Each entry binds one message key to the member of this class that handles it. The entries live
// at namespace scope, so they are built during static initialisation.
SystemEventHandlerEntry<xguiTextFieldWidget> s_onKeyDown(xguiKeyDownMessage::kKey,
                                                         &xguiTextFieldWidget::OnKeyDownMessage);
SystemEventHandlerEntry<xguiTextFieldWidget> s_onKeyUp(xguiKeyUpMessage::kKey, &xguiTextFieldWidget::OnKeyUpMessage);
SystemEventHandlerEntry<xguiTextFieldWidget> s_onChar(xguiCharMessage::kKey, &xguiTextFieldWidget::OnCharMessage);
SystemEventHandlerEntry<xguiTextFieldWidget> s_onFocus(xguiFocusGainedMessage::kKey,
                                                       &xguiTextFieldWidget::OnFocusGainedMessage);
SystemEventHandlerEntry<xguiTextFieldWidget> s_onMouseDown(xguiMouseDownMessage::kKey,
                                                           &xguiTextFieldWidget::OnMouseDownMessage);

// Engine key codes the field reacts to.
constexpr int32_t kBackspace = 2;
constexpr int32_t kTab = 3;
constexpr int32_t kReturn = 4;
constexpr int32_t kHome = 28;
constexpr int32_t kEnd = 29;
constexpr int32_t kDelete = 31;
constexpr int32_t kLeft = 32;
constexpr int32_t kRight = 34;
// The keys that type: space, then digits, letters, punctuation and the keypad.
constexpr int32_t kSpace = 5;
constexpr int32_t kFirstTypingKey = 36;
constexpr int32_t kLastTypingKey = 97;
// TakesKey refuses any press made with one of these held. Shift is not among them, so shifted
// typing keys are still taken.
constexpr uint32_t kCommandModifiers = KeyModifier::LeftCtrl | KeyModifier::RightCtrl | KeyModifier::LeftAlt |
                                       KeyModifier::RightAlt | KeyModifier::LeftMeta | KeyModifier::RightMeta;

constexpr int32_t kLeftButton = 1;
constexpr uint32_t kCaretColor = 0xFFFFFFFFu;
constexpr float kCaretDepth = -1.0f;

// OnChar drops any character whose event carries one of these keys, so Backspace, Tab, Return and
// the other editing keys never insert text.
bool IsEditingKey(int32_t key)
{
    switch (key)
    {
    case kBackspace:
    case kTab:
    case kReturn:
    case kHome:
    case kEnd:
    case kDelete:
    case kLeft:
    case kRight:
        return true;
    default:
        return false;
    }
}

// SDL delivers Escape, Ctrl with a letter and the like as characters: none of them belongs in a one-line text.
bool IsControlCharacter(uint32_t character)
{
    return character < 32u || character == 127u;
}

} // namespace

xguiTextFieldWidget::xguiTextFieldWidget()
{
    // One line, vertically centred, left-aligned.
    m_textView.SetLiteralLineBreaks(true);
    m_textView.SetMultiline(false);
    m_textView.SetWordWrap(false);
    m_textView.SetClipToHeight(false);
    m_textView.SetTextAlignment(hgexFonts::kAlignMiddle);
    m_textView.SetLineAlignment(hgexFonts::kAlignBottom);
}

xguiTextFieldWidget::~xguiTextFieldWidget() = default;

// --- Text ---

void xguiTextFieldWidget::SetText(const std::u16string& text)
{
    // The caret index is left as it is. With a shorter text and no cut it may lie past the end,
    // which ClampedCaret and the key handlers absorb.
    m_text = text;
    CommitText();
    RefreshCaret();
}

void xguiTextFieldWidget::SetMaxLength(uint32_t maxLength)
{
    // Lowering the limit below the current length cuts the text at once. Raising it or setting 0
    // later does not bring back the cut characters.
    if (maxLength == m_maxLength)
        return;
    m_maxLength = maxLength;
    CommitText();
    RefreshCaret();
}

void xguiTextFieldWidget::CommitText()
{
    // Example: a limit of 4, a text of 5 characters and a caret at 5 leave the first 4 characters
    // with the caret at 4. A caret already at or before the limit stays where it is.
    if (m_maxLength != 0 && m_maxLength < m_text.size())
    {
        m_text.resize(m_maxLength);
        m_caret = std::min<uint32_t>(m_caret, m_maxLength);
    }
    ShowText();
}

void xguiTextFieldWidget::ShowText()
{
    // As typed: a backslash and an "n" are two characters here, as the caret counts them, not a line break.
    m_textView.AssignWideLiteral(m_text.c_str());
    // Posted on every call, whether or not the text actually changed.
    xguiEventSource::PostFrom<xguiTextChangedMessage>(GetId());
}

// --- Caret ---

void xguiTextFieldWidget::SetCaret(uint32_t index)
{
    m_caret = std::min<uint32_t>(index, static_cast<uint32_t>(m_text.size()));
    RefreshCaret();
}

uint32_t xguiTextFieldWidget::ClampedCaret() const
{
    return std::min<uint32_t>(m_caret, static_cast<uint32_t>(m_text.size()));
}

float xguiTextFieldWidget::CharacterWidth(char16_t character) const
{
    hgexBaseFont* font = m_textView.GetFont();
    if (!font)
        return 0.0f;
    const hgexFonts::GlyphInfo* glyph = font->GetSymbolMap().GetGlyph(character);
    if (!glyph)
        return 0.0f;
    // The text's own parameter block: the one its layout is drawn with.
    const hgexFonts::FontParams& params = m_textView.GetParams();
    // Example: an advance of 6, a tracking of 1 and a horizontal factor of 2 give 14 pixels. A
    // character without a glyph, or a view without a font, adds nothing.
    return (glyph->advanceXF + params.tracking) * params.horizontalFactor;
}

void xguiTextFieldWidget::RefreshCaret()
{
    // Without a font the old geometry is kept, but the blink still restarts below.
    if (m_textView.GetFont())
    {
        float x = 0.0f;
        const uint32_t end = ClampedCaret();
        // The caret's x is the sum of the widths of the characters before it: three characters of
        // 14 pixels put it at 42.
        for (uint32_t i = 0; i < end; ++i)
            x += CharacterWidth(m_text[i]);
        m_caretX = x;
        m_caretHeight = m_textView.GetParams().scaledSize;
        m_caretOffset = 1.0f;
    }
    // Restarting the timer here shows a solid caret for a full period after any edit, move, focus
    // or resize.
    m_blinkTimer = kBlinkPeriod;
    m_caretShown = true;
}

uint32_t xguiTextFieldWidget::IndexAt(float x)
{
    const Box2<float> box = GetScreenRect();
    // Measured from the left edge of the client rectangle in screen space, the same origin
    // OnRender draws the caret from.
    float offset = x - box.min.x;
    const uint32_t length = static_cast<uint32_t>(m_text.size());
    if (offset >= m_textView.GetMeasuredWidth())
        return length;
    // A click anywhere on a character puts the caret before it.
    for (uint32_t i = 0; i < length; ++i)
    {
        // Example: widths of 10, 10 and 10 with an offset of 15 leave 5 after the first character
        // and -5 after the second. So index 1 comes back and the caret lands before the second
        // character.
        offset -= CharacterWidth(m_text[i]);
        if (offset <= 0.0f)
            return i;
    }
    return length;
}

// --- Messages ---

bool xguiTextFieldWidget::OnKeyDownMessage(xguiMessageHeader*, KeyInputEvent* event)
{
    // A missing payload answers false, leaving the message unhandled.
    return event && OnKeyDown(*event);
}

bool xguiTextFieldWidget::OnKeyUpMessage(xguiMessageHeader*, KeyInputEvent* event)
{
    return event && OnKeyUp(*event);
}

bool xguiTextFieldWidget::OnCharMessage(xguiMessageHeader*, CharInputEvent* event)
{
    return event && OnChar(*event);
}

bool xguiTextFieldWidget::OnFocusGainedMessage(xguiMessageHeader*, DummyEvent*)
{
    RefreshCaret();
    return true;
}

bool xguiTextFieldWidget::OnMouseDownMessage(xguiMessageHeader*, MouseButtonInputEvent* event)
{
    // Any press focuses the field (the GUI controller does that); only the left button moves the caret.
    if (event && event->button == kLeftButton)
        SetCaret(IndexAt(static_cast<float>(event->x)));
    return true;
}

bool xguiTextFieldWidget::TakesKey(const KeyInputEvent& key) const
{
    // Releases and command chords are refused outright, so they pass on to other handlers.
    if (!key.pressed || (key.modifiers & kCommandModifiers) != 0)
        return false;
    switch (key.key)
    {
    case kBackspace:
    case kHome:
    case kEnd:
    case kDelete:
    case kLeft:
    case kRight:
    // Tab and Return are not listed, so the field does not take their presses.
    case kSpace:
        return true;
    default:
        return key.key >= kFirstTypingKey && key.key <= kLastTypingKey;
    }
}

bool xguiTextFieldWidget::OnKeyDown(const KeyInputEvent& event)
{
    const uint32_t length = static_cast<uint32_t>(m_text.size());
    switch (event.key)
    {
    case kBackspace:
        // Example: a caret at 2 moves to 1 and erases the second character. A caret at 5 in a
        // 3-character text moves to 3 and erases nothing.
        if (m_caret != 0)
        {
            m_caret = std::min<uint32_t>(m_caret - 1, length);
            if (m_caret < length)
                m_text.erase(m_caret, 1);
        }
        // Shown and announced even when nothing was erased.
        ShowText();
        break;
    case kHome:
        m_caret = 0;
        break;
    case kEnd:
        m_caret = length;
        break;
    case kDelete:
        // Delete erases the character after the caret, so the caret stays where it is, pulled back
        // only to the end.
        m_caret = std::min(m_caret, length);
        if (m_caret < length)
            m_text.erase(m_caret, 1);
        ShowText();
        break;
    case kLeft:
        if (m_caret != 0)
            m_caret = std::min<uint32_t>(m_caret - 1, length);
        break;
    case kRight:
        m_caret = std::min<uint32_t>(m_caret + 1, length);
        break;
    default:
        // Other keys answer false and go unhandled; text itself arrives through OnChar.
        return false;
    }
    RefreshCaret();
    return true;
}

bool xguiTextFieldWidget::OnKeyUp(const KeyInputEvent&)
{
    return false;
}

bool xguiTextFieldWidget::OnChar(const CharInputEvent& event)
{
    // A full field still answers true, so the character is swallowed rather than passed on.
    if (m_maxLength != 0 && m_text.size() >= m_maxLength)
        return true;
    if (IsEditingKey(event.key) || IsControlCharacter(event.character))
        return true;
    const uint32_t at = ClampedCaret();
    m_text.insert(m_text.begin() + at, static_cast<char16_t>(event.character));
    m_caret = std::min<uint32_t>(at + 1, static_cast<uint32_t>(m_text.size()));
    ShowText();
    RefreshCaret();
    return true;
}

// --- Per tick and per frame ---

void xguiTextFieldWidget::OnUpdate(float dt)
{
    // An unfocused field does not advance the timer, so the caret state holds until the next
    // refresh.
    if (!IsFocused())
        return;
    m_blinkTimer -= dt;
    // Example: a timer of 0.1 and a dt of 0.3 leave -0.2, which becomes 0.3 with the caret
    // toggled. One call toggles at most once, however large dt is.
    if (m_blinkTimer < 0.0f)
    {
        m_blinkTimer += kBlinkPeriod;
        m_caretShown = !m_caretShown;
    }
}

void xguiTextFieldWidget::OnRender()
{
    const Box2<float> box = GetScreenRect();
    m_textView.Render(WidgetDrawing::ToRect(box));
    if (!IsFocused() || !m_caretShown)
        return;
    // A one-pixel bar, centred vertically in the field, on pixel centres.
    const float left = box.min.x + m_caretX;
    // Example: a box 30 pixels high and a caret of 16 put the top 1 + 7 = 8 pixels below the box
    // top.
    const float top = box.min.y + m_caretOffset + (box.GetHeight() - m_caretHeight) * 0.5f;
    // Flooring and adding 0.5 snaps each edge to a pixel centre: a left of 10.3 gives a bar from
    // 10.5 to 11.5.
    WidgetDrawing::DrawPlainQuad(std::floor(left) + 0.5f, std::floor(top) + 0.5f, std::floor(left + 1.0f) + 0.5f,
                                 std::floor(top + m_caretHeight) + 0.5f, kCaretColor, kCaretDepth);
}

void xguiTextFieldWidget::OnResize()
{
    // The new box moves where the text is laid out, so the caret geometry is recomputed, which
    // also restarts the blink.
    m_textView.SetBoxSize(GetWidth(), GetHeight());
    RefreshCaret();
}
