#pragma once

#include "core/CSystemEventHandler.h"
#include "gui/xguiMessages.h"
#include "gui/xguiText.h"
#include "gui/xguiWidget.h"

#include <cstdint>
#include <string>

// The one-line editor: a 16-bit string shown through its text view on one line, vertically centred, with a caret
// that blinks (half a second shown, half hidden) while the field has the focus. A left click puts the caret before
// the character under it; Backspace, Delete, Home, End, Left and Right edit and move; typed characters are
// inserted at the caret up to the maximum length (0: unlimited). Control characters (below 32, and 127) are never
// inserted. Every change of the text, and every commit, posts GUI message 38 from the field. The font and the
// text's colour are set through GetTextView(). Main thread only.
class xguiTextFieldWidget : public xguiWidget, public CGenericSystemEventHandler<xguiTextFieldWidget>
{
  public:
    /// Seconds the caret stays shown, then hidden.
    static constexpr float kBlinkPeriod = 0.5f;

    xguiTextFieldWidget();
    ~xguiTextFieldWidget() override;

    /// Replaces the text and commits it (cut to the maximum length, message 38); the caret index is kept (moved
    /// back only when the cut leaves it past the end); the caret is refreshed.
    void SetText(const std::u16string& text);
    const std::u16string& GetText() const
    {
        return m_text;
    }
    /// Nothing when unchanged; otherwise stores it, commits the text (message 38 even when nothing is cut) and
    /// refreshes the caret. 0 is unlimited.
    void SetMaxLength(uint32_t maxLength);
    uint32_t GetMaxLength() const
    {
        return m_maxLength;
    }
    /// Presses of the editing keys it handles and of the keys that type (space, digits, letters, punctuation, the
    /// keypad) without Ctrl, Alt or Meta; no release. So Alt+F4, Escape or F5 still reach the game while typing.
    bool TakesKey(const KeyInputEvent& key) const override;

    /// Cuts the text to the maximum length (the caret follows), shows it and posts message 38.
    void CommitText();

    /// The caret's character index, normally 0 to the text's length.
    uint32_t GetCaret() const
    {
        return m_caret;
    }
    /// Puts the caret at `index` (held to the text's length) and refreshes it.
    void SetCaret(uint32_t index);
    /// The caret's x offset from the text's left edge and its height, in pixels.
    float GetCaretX() const
    {
        return m_caretX;
    }
    float GetCaretHeight() const
    {
        return m_caretHeight;
    }
    bool IsCaretShown() const
    {
        return m_caretShown;
    }
    /// The character index a click at window x would put the caret at.
    uint32_t IndexAt(float x);

    xguiText& GetTextView()
    {
        return m_textView;
    }

    // Handler-table members.
    bool OnKeyDownMessage(xguiMessageHeader* header, KeyInputEvent* event);
    bool OnKeyUpMessage(xguiMessageHeader* header, KeyInputEvent* event);
    bool OnCharMessage(xguiMessageHeader* header, CharInputEvent* event);
    /// Refreshes the caret; answers true.
    bool OnFocusGainedMessage(xguiMessageHeader* header, DummyEvent* payload);
    /// A left-button press moves the caret under the pointer; answers true.
    bool OnMouseDownMessage(xguiMessageHeader* header, MouseButtonInputEvent* event);

  protected:
    /// Blinks the caret while focused.
    void OnUpdate(float dt) override;
    /// Draws the text in the client rectangle and, focused and shown, the caret.
    void OnRender() override;
    /// Gives the text view a box of the widget's size when it differs; refreshes the caret.
    void OnResize() override;

    /// The editing keys (engine codes); false for every other key.
    virtual bool OnKeyDown(const KeyInputEvent& event);
    /// Answers false.
    virtual bool OnKeyUp(const KeyInputEvent& event);
    /// Inserts the character at the caret when it may be; answers true.
    virtual bool OnChar(const CharInputEvent& event);

  private:
    /// Shows the text in the view and posts message 38.
    void ShowText();
    /// Recomputes the caret's geometry, restarts the blink and shows the caret.
    void RefreshCaret();
    /// The caret index held to the text's length.
    uint32_t ClampedCaret() const;
    /// The drawn width of one character: (advance + tracking) x horizontal factor; 0 without a glyph.
    float CharacterWidth(char16_t character) const;

    xguiText m_textView;
    std::u16string m_text;
    uint32_t m_maxLength = 0;
    uint32_t m_caret = 0;
    float m_caretX = 0.0f;
    float m_caretHeight = 0.0f;
    float m_caretOffset = 0.0f;
    float m_blinkTimer = kBlinkPeriod;
    bool m_caretShown = true;
};
