#pragma once

#include "core/CSystemEventHandler.h"
#include "core/CUpdateManager.h"
#include "core/Singleton.h"

#include <deque>
#include <memory>
#include <string>

class hgeSprite;
class xguiPanel;
class xguiTextWidget;
struct MouseButtonInputEvent;
struct xguiMessageHeader;

// The notice that the player's progress cannot be kept: the helper's dark strip in the helper's place at the top of
// the screen (over a helper's line while both show), with the string table "ui-strings"' "ProgressNotKept" and,
// below it, "ProgressNotKeptFolder" naming the folder ("{folder}" in the text). It fades in, stays ten seconds of
// play once no location switch runs, and fades out; a click on it puts it away at once. It takes no input but the
// clicks on it, so play goes on around it. The game state table's row "saveNotice" shows it. A file that could not
// be read is told on the same strip in words of its own; such a notice is not cut short by another one, which waits
// until it is gone. Made and deleted with the screens' controllers; the strip is built at the first showing, from the
// interface's resources (a missing one is logged on "ui.savenotice"). Main thread only.
class uiSaveNotice : public Singleton<uiSaveNotice, SingletonBehavior::DoNotSelfDestroy>,
                     public CGenericSystemEventListenerHandler<uiSaveNotice>,
                     public CUpdateUnit
{
  public:
    static constexpr float kFadeInSeconds = 0.4f;
    static constexpr float kStaySeconds = 10.0f;
    static constexpr float kFadeOutSeconds = 0.6f;
    static constexpr float kX = 162.0f;
    static constexpr float kY = 8.0f; // above a menu's title
    static constexpr float kWidth = 700.0f;
    /// With a folder that takes at most three lines; a longer one makes the strip taller.
    static constexpr float kHeight = 90.0f;

    /// Takes the strip off the screen and deletes it; leaves the update units.
    ~uiSaveNotice() override;

    /// Shows the notice naming `folder`, from the start of its stay again when it shows already; false when the
    /// widget toolkit is missing. With `unreadCause`, it tells instead that a saved file in `folder` could not be read
    /// for that cause ("SavedGameNotRead" and "SavedGameNotReadFolder", with "{cause}" in the text), after the
    /// notice of another file that could not be read when one shows.
    bool Show(const std::string& folder, const std::string& unreadCause = std::string());
    /// Tells that the options' file `file` could not be read for `cause` ("OptionsNotRead" and "OptionsNotReadFile",
    /// with "{file}" and "{cause}" in the text), after the notice of another file that could not be read when one
    /// shows; false when the widget toolkit is missing.
    bool ShowOptionsNotRead(const std::string& file, const std::string& cause);
    /// Tells that the player's progress was saved in `folder`, but the folder could not be put on disk for `cause`
    /// ("ProgressNotOnDisk" and "ProgressNotOnDiskFolder", with "{folder}" and "{cause}" in the text), as a failed save
    /// is told; false when the widget toolkit is missing.
    bool ShowNotOnDisk(const std::string& folder, const std::string& cause);
    /// Tells that no new game was begun: the saved game in `folder` could not be emptied for `cause` and stays
    /// ("NewGameNotBegun" and "NewGameNotBegunFolder", with "{folder}" and "{cause}" in the text), or, `unread`, could
    /// not be read for `cause` and stays as it is ("NewGameNotBegunUnreadFolder"), as a failed save is told; false
    /// when the widget toolkit is missing.
    bool ShowNotReset(const std::string& folder, const std::string& cause, bool unread = false);
    /// How many notices of files that could not be read wait for the one shown to go.
    size_t GetWaitingCount() const
    {
        return m_waiting.size();
    }
    /// Fades the notice out (nothing when it is not shown).
    void Dismiss();
    bool IsShown() const
    {
        return m_attached;
    }

    /// One game tick of `dt` seconds: the fades, and the stay while no location switch runs.
    void Update(float dt) override;
    /// A click on the strip dismisses the notice; the click stays unhandled.
    bool OnClick(xguiMessageHeader* header, MouseButtonInputEvent* event);

    xguiPanel* GetStrip() const
    {
        return m_strip;
    }
    xguiTextWidget* GetMessage() const
    {
        return m_message;
    }
    xguiTextWidget* GetFolderLine() const
    {
        return m_folderLine;
    }
    /// The strip's and the texts' alpha, 0 to 1.
    float GetAlpha() const
    {
        return m_alpha;
    }

  private:
    friend class Singleton<uiSaveNotice, SingletonBehavior::DoNotSelfDestroy>;
    uiSaveNotice();

    enum class Phase
    {
        Hidden,
        FadingIn,
        Staying,
        FadingOut
    };

    // What the strip says.
    struct Text
    {
        std::string message;
        std::string line; // the folder's (or file's) line, before it is broken to fit
        bool unread = false;
    };
    // The table's keys of a notice's two lines, and the words used when the table lacks them.
    struct Wording
    {
        const char* messageKey;
        const char* message;
        const char* lineKey;
        const char* line;
    };

    /// The notice's text: `place` fills `placeMark` in the second line (or follows it), `cause` fills "{cause}".
    static Text Compose(const Wording& wording, const char* placeMark, const std::string& place,
                        const std::string& cause, bool unread);

    /// The strip with its picture and two lines.
    void Build();
    /// Shows `text`, or lets it wait behind a notice of a file that could not be read; false without the toolkit.
    bool Tell(const Text& text);
    /// Puts `text` on the strip.
    void Display(const Text& text);
    void SetAlpha(float alpha);
    void Hide();

    std::unique_ptr<hgeSprite> m_sprite; // a copy of "ui-hint-blackline", whose alpha the notice fades alone
    xguiPanel* m_strip = nullptr;        // owned while not attached; the widget tree holds it while attached
    xguiTextWidget* m_message = nullptr; // children of the strip
    xguiTextWidget* m_folderLine = nullptr;
    bool m_attached = false;
    Phase m_phase = Phase::Hidden;
    float m_time = 0.0f; // seconds into the phase
    float m_alpha = 0.0f;
    Text m_shown;
    std::deque<Text> m_waiting; // told while a file that could not be read was told, shown in turn
};
