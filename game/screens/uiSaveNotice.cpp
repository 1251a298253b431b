/*
 * Builds, words, shows and fades the notice strip. Tell either queues a new text behind an
 * unread-file notice or puts it on the strip. Build makes the strip at the first showing, and
 * Display fills the strip and resizes it. Update moves the notice from FadingIn through Staying to
 * FadingOut; Hide then detaches the strip, and the next waiting text is told. SetAlpha keeps the
 * sprite copy and both lines at one alpha. While m_attached is false the strip is owned here;
 * while it is true, the widget tree holds it.
 */
#include "game/screens/uiSaveNotice.h"

#include "core/Color.h"
#include "core/Log.h"
#include "game/interface/uiController.h"
#include "game/interface/uiLocalization.h"
#include "game/interface/uiManager.h"
#include "game/interface/uiPanelParts.h"
#include "gui/WidgetDrawing.h"
#include "gui/xguiManager.h"
#include "gui/xguiMessages.h"
#include "gui/xguiPanel.h"
#include "gui/xguiTextWidget.h"
#include "render/CHitBody.h"
#include "render/SpriteResource.h"
#include "render/hgeSprite.h"

#include <algorithm>
#include <cmath>

namespace
{
const char* const kChannel = "ui.savenotice";
const char* const kStripSprite = "ui-hint-blackline";
const char* const kFolderMark = "{folder}";
const char* const kCauseMark = "{cause}";
const char* const kFileMark = "{file}";

constexpr int32_t kZOrder = 10; // over the helper's strip: what the player must know comes first
constexpr uint32_t kMessageColour = 0xFFFFFFFFu;
constexpr uint32_t kFolderColour = 0xFFD9D2C0u;

// Every widget click message reaches OnClick, which keeps only those sent by the strip.
SystemEventHandlerEntry<uiSaveNotice> s_onClick(xguiWidgetClickMessage::kKey, &uiSaveNotice::OnClick);

// The strip's picture, stretched over the whole strip.
class StripPicture : public xguiWidget
{
  public:
    explicit StripPicture(hgeSprite* sprite) : m_sprite(sprite)
    {
    }

  protected:
    void OnRender() override
    {
        // Without the sprite the strip draws no picture, but its two lines still show.
        if (m_sprite)
            WidgetDrawing::DrawStretched(*m_sprite, *this, GetWidth(), GetHeight());
    }

  private:
    hgeSprite* m_sprite; // the notice's, which outlives the strip's children
};

/// The interface strings' text for `key`; `fallback` when the table or the key is missing (logged by the look-up).
std::string TableText(const char* key, const char* fallback)
{
    const std::string found = GetUIStringByKey(key);
    // An empty look-up result counts as missing, so a key whose table text is empty also falls
    // back.
    return found.empty() ? fallback : found;
}

/// Puts `value` in the place of `mark` in `line`; false when the line has no such mark.
bool Fill(std::string& line, const char* mark, const std::string& value)
{
    const size_t at = line.find(mark);
    // Only the first occurrence of the mark is replaced.
    if (at == std::string::npos)
        return false;
    // With "{folder}" and "C:/Saves", "The folder {folder} does not take it" becomes "The folder
    // C:/Saves does not take it".
    line.replace(at, std::char_traits<char>::length(mark), value);
    return true;
}

constexpr float kMargin = 40.0f;        // left and right of the lines
constexpr float kMessageTop = 6.0f;     // the message's line
constexpr float kMessageHeight = 30.0f; //
constexpr float kFolderTop = 36.0f;     // the folder's line, three lines of its font
constexpr float kFolderHeight = 50.0f;  //
constexpr float kBottomMargin = 4.0f;   // under the folder's line

xguiTextWidget* Line(const char* font, uint32_t argb, float y, float height)
{
    xguiTextWidget* line = uiPanelParts::Text(font, argb, std::string(), 1);
    // The height stays fixed, so that Display alone decides when the folder's line grows.
    line->SetAutoHeight(false);
    line->GetText().SetWordWrap(true);
    line->SetPosition(kMargin, y);
    // The line is 620 wide: the strip's 700 less a 40 margin on each side.
    line->SetSize(uiSaveNotice::kWidth - 2.0f * kMargin, height);
    return line;
}

/// The line with a break after a "/" wherever a word (a long folder) is wider than `width` in `text`'s font, as few as
/// fit: the text's own wrapping breaks at blanks alone. `text` is left holding the last piece measured.
std::string BreakLongWords(xguiText& text, const std::string& line, float width)
{
    // The lambda measures by setting the text's own content, which is why `text` ends up holding
    // the last piece measured.
    const auto fits = [&text, width](const std::string& piece) {
        text.SetTextFromString(piece);
        return text.GetRawWidth() <= width;
    };
    std::string broken;
    size_t start = 0;
    while (true)
    {
        // Words are split at single blanks; two blanks in a row give an empty word, which adds
        // nothing, so the spacing is kept.
        const size_t blank = line.find(' ', start);
        const std::string word = line.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
        if (fits(word))
            broken += word;
        else
        {
            // Pieces end after each "/"; as many as fit share a line.
            std::string chunk;
            for (size_t from = 0; from < word.size();)
            {
                // "/home/user/saves" gives the pieces "/", "home/", "user/" and "saves".
                const size_t slash = word.find('/', from);
                const size_t next = slash == std::string::npos ? word.size() : slash + 1;
                const std::string piece = word.substr(from, next - from);
                // The first piece always joins an empty chunk, so a piece with no slash that is
                // wider than the line stays whole.
                if (!chunk.empty() && !fits(chunk + piece))
                {
                    broken += chunk + "\n";
                    chunk.clear();
                }
                chunk += piece;
                from = next;
            }
            broken += chunk;
        }
        // Only the last word returns, so no blank is added after it.
        if (blank == std::string::npos)
            return broken;
        broken += ' ';
        start = blank + 1;
    }
}

uint32_t WithAlpha(uint32_t argb, float alpha)
{
    // The RGB stays as it is and only the alpha (0 to 1) is replaced.
    Color color = Color::FromARGB(argb);
    color.a = alpha;
    return color.ToARGB();
}
} // namespace

uiSaveNotice::uiSaveNotice() : CGenericSystemEventListenerHandler<uiSaveNotice>(0)
{
    // The notice takes ticks from the start; Update returns at once while the strip is not
    // attached.
    CUpdateManager::Instance()->RegisterUpdateUnit(this);
}

uiSaveNotice::~uiSaveNotice()
{
    // The update manager may already be gone when this singleton is destroyed, so it is checked
    // first.
    if (CUpdateManager* updates = CUpdateManager::InstancePointer())
        updates->UnregisterUpdateUnit(this);
    Hide();
    // The strip is deleted here only when the tree no longer holds it; a strip the detach left
    // attached stays with the tree.
    if (!m_attached)
        delete m_strip;
}

void uiSaveNotice::Build()
{
    // The sprite is copied, so fading its alpha leaves the shared resource sprite as it was.
    if (hgeSprite* sprite = Resources::GetSprite(ResourceName(kStripSprite)))
        m_sprite = std::make_unique<hgeSprite>(*sprite);
    else
        LogPrint(LOG_ERROR, kChannel, "Failed to obtain sprite (%s)", kStripSprite);

    m_strip = new xguiPanel();
    // The hit body matches the strip, so a click anywhere on it comes from the strip; Display
    // keeps both in step when the strip grows.
    m_strip->SetHitBody(uiPanelParts::RectBody(kWidth, kHeight));
    m_strip->SetSize(kWidth, kHeight);
    m_strip->SetPosition(kX, kY);
    m_strip->SetZOrder(kZOrder);
    auto* picture = new StripPicture(m_sprite.get());
    picture->SetAlignment(xguiWidget::AlignClient);
    picture->SetZOrder(0);
    m_strip->AddChild(picture);
    m_message = Line("font-hint-helper", kMessageColour, kMessageTop, kMessageHeight);
    m_strip->AddChild(m_message);
    m_folderLine = Line("font-default", kFolderColour, kFolderTop, kFolderHeight);
    m_strip->AddChild(m_folderLine);
    // The strip starts invisible; Tell fades it in from here.
    SetAlpha(0.0f);
}

uiSaveNotice::Text uiSaveNotice::Compose(const Wording& wording, const char* placeMark, const std::string& place,
                                         const std::string& cause, bool unread)
{
    Text text;
    text.unread = unread;
    text.message = TableText(wording.messageKey, wording.message);
    text.line = TableText(wording.lineKey, wording.line);
    // The cause is filled before the place, so a "{cause}" inside a folder's name is left as it
    // is.
    if (!cause.empty())
        Fill(text.line, kCauseMark, cause);
    // A line without the place mark gets the place appended after a blank.
    if (!Fill(text.line, placeMark, place))
        text.line += " " + place;
    return text;
}

bool uiSaveNotice::Show(const std::string& folder, const std::string& unreadCause)
{
    static const Wording kNotKept{"ProgressNotKept", "Your progress cannot be kept just now.", "ProgressNotKeptFolder",
                                  "The folder {folder} does not take it; play goes on."};
    static const Wording kNotRead{"SavedGameNotRead", "Your saved game cannot be read just now.",
                                  "SavedGameNotReadFolder",
                                  "The folder {folder} could not be read ({cause}); nothing in it is changed."};
    // A non-empty cause alone chooses the unread wording and makes the notice queueable.
    const bool unread = !unreadCause.empty();
    return Tell(Compose(unread ? kNotRead : kNotKept, kFolderMark, folder, unreadCause, unread));
}

bool uiSaveNotice::ShowOptionsNotRead(const std::string& file, const std::string& cause)
{
    static const Wording kWording{"OptionsNotRead", "Your options cannot be read just now.", "OptionsNotReadFile",
                                  "The file {file} could not be read ({cause}); it is left as it is, and the options "
                                  "start from the game's own."};
    // Options that could not be read always count as unread, so this notice waits behind another
    // unread one.
    return Tell(Compose(kWording, kFileMark, file, cause, true));
}

bool uiSaveNotice::ShowNotOnDisk(const std::string& folder, const std::string& cause)
{
    static const Wording kWording{
        "ProgressNotOnDisk", "Your progress is saved, but not yet safe on disk.", "ProgressNotOnDiskFolder",
        "The folder {folder} could not be put on disk ({cause}); a power cut may undo the last save."};
    // Passing false means this notice never waits: it replaces whatever shows.
    return Tell(Compose(kWording, kFolderMark, folder, cause, false));
}

bool uiSaveNotice::ShowNotReset(const std::string& folder, const std::string& cause, bool unread)
{
    static const Wording kNotEmptied{
        "NewGameNotBegun", "A new game cannot be begun just now.", "NewGameNotBegunFolder",
        "The folder {folder} could not be emptied ({cause}); the saved game in it is kept."};
    static const Wording kNotRead{"NewGameNotBegun", "A new game cannot be begun just now.",
                                  "NewGameNotBegunUnreadFolder",
                                  "The saved game in {folder} could not be read ({cause}); it is kept as it is."};
    // Both wordings pass false, so even the unread variant replaces the shown text instead of
    // queueing.
    return Tell(Compose(unread ? kNotRead : kNotEmptied, kFolderMark, folder, cause, false));
}

bool uiSaveNotice::Tell(const Text& text)
{
    xguiManager* gui = xguiManager::InstancePointer();
    if (!gui)
        return false;
    // A file that could not be read is told whole: told while another one's notice shows, it waits its turn.
    const bool same = text.message == m_shown.message && text.line == m_shown.line;
    // A text waits only when both it and the shown text are unread and they differ. An identical
    // repeat restarts the stay instead, and a notice that is fading out is simply replaced.
    if (m_attached && m_phase != Phase::FadingOut && text.unread && m_shown.unread && !same)
    {
        m_waiting.push_back(text);
        return true;
    }
    if (!m_strip)
        Build();
    // If attaching fails, the strip stays owned here and nothing changes.
    if (!m_attached && !gui->AttachWidget(m_strip))
        return false;
    m_attached = true;
    Display(text);
    // Shown already, it stays on from the start of its stay; fading, it comes back from the alpha it has.
    if (m_phase == Phase::Staying)
        m_time = 0.0f;
    else
    {
        m_phase = Phase::FadingIn;
        // Fading in resumes from the current alpha: at alpha 0.5 in mid fade-out, m_time is 0.2 of
        // 0.4; from Hidden, alpha 0 gives 0.
        m_time = m_alpha * kFadeInSeconds;
    }
    return true;
}

void uiSaveNotice::Display(const Text& text)
{
    m_shown = text;
    m_message->GetText().SetTextFromString(text.message);
    // BreakLongWords overwrites the line's text while measuring, so the full broken line must be
    // set after it returns.
    m_folderLine->GetText().SetTextFromString(
        BreakLongWords(m_folderLine->GetText(), text.line, kWidth - 2.0f * kMargin));
    // A folder too long for three lines makes the strip taller.
    const float height = std::max(kFolderHeight, std::ceil(m_folderLine->GetText().GetMeasuredHeight()));
    if (height != m_folderLine->GetHeight())
    {
        m_folderLine->SetSize(kWidth - 2.0f * kMargin, height);
        const float stripHeight = kFolderTop + height + kBottomMargin;
        m_strip->SetSize(kWidth, stripHeight);
        m_strip->SetHitBody(uiPanelParts::RectBody(kWidth, stripHeight));
    }
}

void uiSaveNotice::Dismiss()
{
    if (!m_attached || m_phase == Phase::FadingOut)
        return;
    // Out from the alpha it has.
    m_time = (1.0f - m_alpha) * kFadeOutSeconds;
    m_phase = Phase::FadingOut;
}

void uiSaveNotice::Update(float dt)
{
    if (!m_attached)
        return;
    m_time += dt;
    switch (m_phase)
    {
    case Phase::FadingIn:
        // Time left over past the fade-in is dropped when the stay starts at zero.
        SetAlpha(std::min(m_time / kFadeInSeconds, 1.0f));
        if (m_time >= kFadeInSeconds)
        {
            m_phase = Phase::Staying;
            m_time = 0.0f;
        }
        break;
    case Phase::Staying: {
        // The player may not see much of a switch: the stay starts over until the next location is on screen.
        const uiController* controller = uiController::InstancePointer();
        // While the scrim interface is attached, the stay keeps restarting, so the ten seconds
        // count only once it is gone.
        if (controller && controller->IsInterfaceAttached(Name(InterfaceIds::kScrim)))
            m_time = 0.0f;
        else if (m_time >= kStaySeconds)
            Dismiss();
        break;
    }
    case Phase::FadingOut:
        // The alpha falls linearly to zero over kFadeOutSeconds.
        SetAlpha(std::max(1.0f - m_time / kFadeOutSeconds, 0.0f));
        if (m_time >= kFadeOutSeconds)
        {
            Hide();
            if (!m_waiting.empty())
            {
                const Text next = m_waiting.front();
                m_waiting.pop_front();
                // Each fade-out shows at most one waiting text; the rest wait for that text's own
                // fade-out.
                Tell(next);
            }
        }
        break;
    case Phase::Hidden:
        break;
    }
}

bool uiSaveNotice::OnClick(xguiMessageHeader* header, MouseButtonInputEvent*)
{
    if (header && m_strip && header->sender == m_strip->GetId())
        Dismiss();
    // Returning false leaves the click to every other handler as well.
    return false;
}

void uiSaveNotice::SetAlpha(float alpha)
{
    m_alpha = alpha;
    // The RGB comes from the sprite's first corner and is set on the whole sprite with the new
    // alpha.
    if (m_sprite)
        m_sprite->SetColor(WithAlpha(m_sprite->GetColor(0), alpha));
    if (m_message)
        m_message->GetText().SetColor(WithAlpha(kMessageColour, alpha));
    if (m_folderLine)
        m_folderLine->GetText().SetColor(WithAlpha(kFolderColour, alpha));
}

void uiSaveNotice::Hide()
{
    // Phase, time and alpha are reset even when the strip is not attached.
    m_phase = Phase::Hidden;
    m_time = 0.0f;
    SetAlpha(0.0f);
    xguiManager* gui = xguiManager::InstancePointer();
    // m_attached is cleared only when the detach succeeds.
    if (m_attached && gui && gui->DetachWidget(m_strip))
        m_attached = false;
}
