#pragma once

#include "tests/playthrough/driver/Keys.h"
#include "tests/support/GoldenImage.h"

#include <map>
#include <optional>
#include <string>

struct _XDisplay;

namespace Playthrough
{

/// An X window id.
using WindowId = unsigned long;

/// A spot in a window, in pixels from its top left corner.
struct Point
{
    int x = 0, y = 0;
};

// Finds a program's window on the driver's display, reads it back and sends it input as a player would: the
// pointer moves there and clicks, keys go to the focused window through the XTEST extension.
class WindowDriver
{
  public:
    explicit WindowDriver(_XDisplay* display);
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    /// The topmost viewable top-level window that process `pid` named as its own; 0 when there is none.
    WindowId FindWindow(int pid);

    /// The window's pixels as the screen shows them (children included), rows from the top.
    bool Capture(WindowId window, TestSupport::Frame& frame, std::string& error);

    /// The window's size; false when it is gone.
    bool WindowSize(WindowId window, int& width, int& height);

    /// Raises the window and gives it the input focus.
    bool Focus(WindowId window, std::string& error);

    /// Gives the input focus to a small window of the driver's own, below every other, as a player's other
    /// program would take it; keys sent meanwhile go there.
    bool FocusElsewhere(std::string& error);

    /// Closes the window FocusElsewhere gave the focus to, as a player's key that closes another program does: the
    /// X server hands the focus back to the window under the pointer, and the window is then given it as a window
    /// manager does. Keys held stay held. Fails when no such window is shown.
    bool FocusAfterClosingElsewhere(WindowId window, std::string& error);

    /// Changes of focus a player does not make, `cycles` times: a window of the driver's own takes the input focus
    /// and the window takes it back, as a notification or another program that gives it back at once does. With
    /// `apartMs` 0 all of them go to the X server in one request batch; otherwise each is sent on its own and
    /// followed by `apartMs` ms of the clock. With `click`, a left click at (x, y) in the window (the pointer moved
    /// there, pressed and let go at once) follows the middle cycle's loss of focus. The window ends with the focus.
    bool FocusCycles(WindowId window, int cycles, int apartMs, const std::optional<Point>& click, std::string& error);

    /// Moves the pointer to (x, y) in the window.
    bool Move(WindowId window, int x, int y, std::string& error);

    /// A press and release of X button `button` at (x, y), twice in quick succession for a double click.
    bool Click(WindowId window, int x, int y, int button, bool twice, int holdMs, std::string& error);

    /// Presses and/or releases a combo: modifiers down in order, then the key; up in the reverse order.
    bool Key(const KeyCombo& combo, bool press, bool release, int holdMs, std::string& error);

    /// Types UTF-8 text key by key; characters the keyboard lacks are mapped onto spare key codes first, so
    /// that the program's own lookup finds them (SDL's unicode field included).
    bool Type(const std::string& text, std::string& error);

    /// Asks the window to close as a window manager does (a WM_DELETE_WINDOW client message).
    bool Close(WindowId window, std::string& error);

  private:
    struct KeyStroke
    {
        unsigned char keycode = 0;
        bool shift = false;
    };

    bool Stroke(KeySymbol keysym, KeyStroke& stroke, std::string& error);
    bool SendKey(unsigned char keycode, bool down, std::string& error);
    bool Synced(const char* what, std::string& error);
    /// Shows the window FocusElsewhere gives the focus to, below every other.
    bool ShowElsewhere(std::string& error);
    /// (x, y) in the window, on the root window.
    bool RootPoint(WindowId window, int x, int y, int& rootX, int& rootY, std::string& error);

    _XDisplay* m_display;                         // not owned
    WindowId m_elsewhere = 0;                     ///< the window FocusElsewhere made, once it is needed
    std::map<KeySymbol, unsigned char> m_scratch; ///< keysyms this driver mapped onto spare key codes
};

} // namespace Playthrough
