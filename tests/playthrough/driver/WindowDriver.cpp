/*
 * Drives one game window on an X display through Xlib and XTEST. It finds the window by process
 * id, reads its pixels into an RGBA frame, moves and clicks the pointer, presses keys and types
 * text. It also moves the focus to and from a small window of the driver's own and asks the game
 * window to close. Xlib only buffers requests, so each step ends with Synced, which makes a round
 * trip and turns any error the handler recorded into a message. Keys go through Stroke, which
 * finds or maps a key code for each keysym.
 */
#include "tests/playthrough/driver/WindowDriver.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace Playthrough
{
namespace
{

// The default handler ends the process on any error, and a window that goes away between two requests is
// normal here: errors are recorded and each step checks them after a round trip.
int s_lastError = 0;

// Installed for the whole process by the constructor; it keeps the error code and returns 0 so
// Xlib carries on.
int RecordError(Display*, XErrorEvent* event)
{
    s_lastError = event->error_code;
    return 0;
}

void Sleep(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The channel value of `pixel` under `mask`, scaled to 8 bits.
uint8_t Channel(unsigned long pixel, unsigned long mask)
{
    // Shifts the mask down to its lowest set bit and scales the field to 0..255. For a red mask of
    // 0xf800 the shift is 11 and the mask becomes 0x1f, so a field of 16 gives 16 * 255 / 31 =
    // 131. An 8-bit field is used as it is, and a zero mask gives 0.
    if (!mask)
        return 0;
    int shift = 0;
    while (!(mask & 1))
        mask >>= 1, ++shift;
    const unsigned long value = (pixel >> shift) & mask;
    return static_cast<uint8_t>(mask == 0xff ? value : value * 255 / mask);
}

// Pause between the two clicks of a double click.
constexpr int kDoubleClickGapMs = 60;
// How long each typed key is held, and the pause after it.
constexpr int kTypeHoldMs = 15;

} // namespace

WindowDriver::WindowDriver(Display* display) : m_display(display)
{
    XSetErrorHandler(RecordError);
}

// Clears the recorded error, waits until the server has handled every buffered request, then
// reports any error caught on the way as what: X error: followed by the server's text.
bool WindowDriver::Synced(const char* what, std::string& error)
{
    s_lastError = 0;
    XSync(m_display, False);
    if (!s_lastError)
        return true;
    char text[256] = "";
    XGetErrorText(m_display, s_lastError, text, sizeof text);
    error = std::string(what) + ": X error: " + text;
    s_lastError = 0;
    return false;
}

WindowId WindowDriver::FindWindow(int pid)
{
    const Atom pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    s_lastError = 0;
    // Only the root's direct children are searched, so only top-level windows are found.
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return 0;
    WindowId found = 0;
    for (unsigned int i = 0; i < count; ++i)
    {
        XWindowAttributes attributes;
        // Hidden windows are skipped; a child that vanished mid-scan fails here and is skipped
        // too.
        if (!XGetWindowAttributes(m_display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        // Reads one 32-bit CARDINAL, the process id a client sets on its window.
        if (XGetWindowProperty(m_display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                               &after, &data) == Success &&
            data)
        {
            // Format 32 properties come back as longs.
            if (format == 32 && items == 1 && static_cast<int>(*reinterpret_cast<long*>(data)) == pid)
                found = children[i]; // the list runs bottom to top: the last match is the topmost
            XFree(data);
        }
    }
    if (children)
        XFree(children);
    // Errors from windows that went away during the scan are cleared here, so they are not blamed
    // on the next step.
    XSync(m_display, False);
    s_lastError = 0;
    return found;
}

bool WindowDriver::Capture(WindowId window, TestSupport::Frame& frame, std::string& error)
{
    XWindowAttributes attributes;
    s_lastError = 0;
    if (!XGetWindowAttributes(m_display, window, &attributes) || attributes.map_state != IsViewable)
    {
        error = "the window is not shown";
        return false;
    }
    XImage* image = XGetImage(m_display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
    {
        Synced("reading the window", error);
        if (error.empty())
            error = "reading the window failed";
        return false;
    }
    frame.width = image->width;
    frame.height = image->height;
    // Every byte starts at 255, so alpha stays opaque while the loop fills red, green and blue.
    frame.rgba.assign(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) * 4, 255);
    uint8_t* out = frame.rgba.data();
    // 32-bit pixels in the machine's order are read in place; XGetPixel per pixel is slow for a whole window.
    const uint16_t probe = 1;
    const bool littleEndian = *reinterpret_cast<const uint8_t*>(&probe) == 1;
    // Direct reading needs 32 bits per pixel in the host's byte order; memcpy keeps the unaligned
    // load defined, and other layouts go through XGetPixel.
    const bool direct = image->bits_per_pixel == 32 && image->byte_order == (littleEndian ? LSBFirst : MSBFirst);
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x, out += 4)
        {
            uint32_t word = 0;
            if (direct)
                std::memcpy(&word, image->data + y * image->bytes_per_line + x * 4, 4);
            const unsigned long pixel = direct ? word : XGetPixel(image, x, y);
            out[0] = Channel(pixel, image->red_mask);
            out[1] = Channel(pixel, image->green_mask);
            out[2] = Channel(pixel, image->blue_mask);
        }
    XDestroyImage(image);
    return true;
}

bool WindowDriver::WindowSize(WindowId window, int& width, int& height)
{
    XWindowAttributes attributes;
    s_lastError = 0;
    if (!XGetWindowAttributes(m_display, window, &attributes))
        return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

bool WindowDriver::Focus(WindowId window, std::string& error)
{
    XRaiseWindow(m_display, window);
    XSetInputFocus(m_display, window, RevertToPointerRoot, CurrentTime);
    return Synced("giving the window the focus", error);
}

bool WindowDriver::ShowElsewhere(std::string& error)
{
    if (!m_elsewhere)
    {
        const Window root = DefaultRootWindow(m_display);
        // Made once and reused for every focus change away from the game, until
        // FocusAfterClosingElsewhere destroys it.
        m_elsewhere = XCreateSimpleWindow(m_display, root, 0, 0, 8, 8, 0, 0, 0);
        XStoreName(m_display, m_elsewhere, "another program");
        XMapWindow(m_display, m_elsewhere);
    }
    // Below the game's window, so that its pictures stay whole; a window needs to be shown, not seen, to take the
    // focus.
    XLowerWindow(m_display, m_elsewhere);
    return Synced("showing another window", error);
}

bool WindowDriver::FocusElsewhere(std::string& error)
{
    if (!ShowElsewhere(error))
        return false;
    XSetInputFocus(m_display, m_elsewhere, RevertToPointerRoot, CurrentTime);
    return Synced("giving another window the focus", error);
}

bool WindowDriver::FocusAfterClosingElsewhere(WindowId window, std::string& error)
{
    if (!m_elsewhere)
    {
        error = "no other window is shown to be closed (focus away first)";
        return false;
    }
    // It took the focus reverting to the pointer root: the window under the pointer has it once this one is gone.
    XDestroyWindow(m_display, m_elsewhere);
    m_elsewhere = 0;
    if (!Synced("closing the other window", error))
        return false;
    // Focus is given explicitly after the round trip rather than left to the revert.
    return Focus(window, error);
}

// Each cycle gives the focus to the other window and back to the game. With click, one press and
// release of button 1 is sent in cycle cycles / 2, e.g. cycle 2 of 0..4 when cycles is 5. With
// apartMs 0 the requests stay buffered and the final Synced sends them all. Otherwise each change
// is synced and followed by apartMs of sleep.
bool WindowDriver::FocusCycles(WindowId window, int cycles, int apartMs, const std::optional<Point>& click,
                               std::string& error)
{
    int rootX = 0, rootY = 0;
    if (!ShowElsewhere(error) || (click && !RootPoint(window, click->x, click->y, rootX, rootY, error)))
        return false;
    // Each request is only buffered: in one batch, the X server takes them all at once and the program reads their
    // events as fast as it reads.
    const auto sent = [&](const char* what) {
        if (apartMs == 0)
            return true;
        if (!Synced(what, error))
            return false;
        Sleep(apartMs);
        return true;
    };
    for (int cycle = 0; cycle < cycles; ++cycle)
    {
        XSetInputFocus(m_display, m_elsewhere, RevertToPointerRoot, CurrentTime);
        if (!sent("giving another window the focus"))
            return false;
        if (click && cycle == cycles / 2)
        {
            // Screen -1 means the current screen in XTEST; the coordinates are the root's, from
            // RootPoint.
            XTestFakeMotionEvent(m_display, -1, rootX, rootY, CurrentTime);
            XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
            XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
            if (!sent("clicking"))
                return false;
        }
        XSetInputFocus(m_display, window, RevertToPointerRoot, CurrentTime);
        if (!sent("giving the window the focus back"))
            return false;
    }
    return Synced("changing the focus", error);
}

bool WindowDriver::RootPoint(WindowId window, int x, int y, int& rootX, int& rootY, std::string& error)
{
    Window child = 0;
    s_lastError = 0;
    if (XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), x, y, &rootX, &rootY, &child))
        return true;
    error = "the window is on no screen";
    return false;
}

bool WindowDriver::Move(WindowId window, int x, int y, std::string& error)
{
    int rootX = 0, rootY = 0;
    if (!RootPoint(window, x, y, rootX, rootY, error))
        return false;
    XTestFakeMotionEvent(m_display, -1, rootX, rootY, CurrentTime);
    return Synced("moving the pointer", error);
}

bool WindowDriver::Click(WindowId window, int x, int y, int button, bool twice, int holdMs, std::string& error)
{
    if (!Move(window, x, y, error))
        return false;
    // Each press and release is synced on its own, with holdMs between them, so the program sees
    // two distinct events.
    for (int i = 0; i < (twice ? 2 : 1); ++i)
    {
        if (i > 0)
            Sleep(kDoubleClickGapMs);
        XTestFakeButtonEvent(m_display, static_cast<unsigned>(button), True, CurrentTime);
        if (!Synced("pressing a button", error))
            return false;
        Sleep(holdMs);
        XTestFakeButtonEvent(m_display, static_cast<unsigned>(button), False, CurrentTime);
        if (!Synced("releasing a button", error))
            return false;
    }
    return true;
}

// Returns the key code for a keysym and whether Shift is needed: column 0 of the map is unshifted
// and column 1 shifted. Codes mapped earlier are found in m_scratch first. The scan stops at the
// first match, so stroke.keycode must be 0 on entry.
bool WindowDriver::Stroke(KeySymbol keysym, KeyStroke& stroke, std::string& error)
{
    auto scratch = m_scratch.find(keysym);
    if (scratch != m_scratch.end())
    {
        stroke = {scratch->second, false};
        return true;
    }
    int lowest = 0, highest = 0;
    XDisplayKeycodes(m_display, &lowest, &highest);
    int perCode = 0;
    KeySym* map = XGetKeyboardMapping(m_display, static_cast<KeyCode>(lowest), highest - lowest + 1, &perCode);
    if (!map)
    {
        error = "the keyboard mapping cannot be read";
        return false;
    }
    int spare = 0;
    for (int code = lowest; code <= highest && !stroke.keycode; ++code)
    {
        const KeySym* row = map + (code - lowest) * perCode;
        if (perCode > 0 && row[0] == keysym)
            stroke = {static_cast<unsigned char>(code), false};
        else if (perCode > 1 && row[1] == keysym)
            stroke = {static_cast<unsigned char>(code), true};
        // A code with NoSymbol in every column is free; the scan leaves spare at the highest such
        // code.
        bool empty = true;
        for (int column = 0; column < perCode; ++column)
            empty = empty && row[column] == NoSymbol;
        // The highest empty code, away from the ones keyboards use.
        if (empty)
            spare = code;
    }
    XFree(map);
    if (stroke.keycode)
        return true;
    // Mapped for good (so no longer spare): changing a code again could reach the program before it has
    // looked up an earlier press of it.
    if (!spare)
    {
        error = "no spare key code left for keysym " + std::to_string(keysym);
        return false;
    }
    // The keysym fills both columns, so it comes out the same with or without Shift held.
    KeySym both[2] = {keysym, keysym};
    XChangeKeyboardMapping(m_display, spare, 2, both, 1);
    if (!Synced("mapping a key", error))
        return false;
    m_scratch[keysym] = static_cast<unsigned char>(spare);
    stroke = {static_cast<unsigned char>(spare), false};
    return true;
}

bool WindowDriver::SendKey(unsigned char keycode, bool down, std::string& error)
{
    XTestFakeKeyEvent(m_display, keycode, down ? True : False, CurrentTime);
    return Synced(down ? "pressing a key" : "releasing a key", error);
}

// Orders the strokes as modifiers, then Shift if the key sits in the shifted column, then the key.
// Presses go in that order and releases in reverse, with holdMs between when both are sent. For
// example, Control with a shifted key gives Control, Shift, key down, then key, Shift, Control up.
// Sending only press or only release leaves keys held across steps.
bool WindowDriver::Key(const KeyCombo& combo, bool press, bool release, int holdMs, std::string& error)
{
    std::vector<KeyStroke> strokes;
    for (KeySymbol modifier : combo.modifiers)
    {
        KeyStroke stroke;
        if (!Stroke(modifier, stroke, error))
            return false;
        strokes.push_back(stroke);
    }
    KeyStroke key;
    if (!Stroke(combo.key, key, error))
        return false;
    if (key.shift)
    {
        KeyStroke shift;
        if (!Stroke(XK_Shift_L, shift, error))
            return false;
        strokes.push_back(shift);
    }
    strokes.push_back(key);
    if (press)
        for (const KeyStroke& stroke : strokes)
            if (!SendKey(stroke.keycode, true, error))
                return false;
    if (press && release)
        Sleep(holdMs);
    if (release)
        for (auto stroke = strokes.rbegin(); stroke != strokes.rend(); ++stroke)
            if (!SendKey(stroke->keycode, false, error))
                return false;
    return true;
}

bool WindowDriver::Type(const std::string& text, std::string& error)
{
    std::vector<uint32_t> codePoints;
    if (!DecodeUtf8(text, codePoints))
    {
        error = "the text is not UTF-8";
        return false;
    }
    // Each code point is a full press and release held for kTypeHoldMs, followed by a pause of the
    // same length.
    for (uint32_t codePoint : codePoints)
    {
        KeyCombo combo;
        combo.key = KeysymForCharacter(codePoint);
        if (!combo.key)
        {
            error = "a control character cannot be typed";
            return false;
        }
        if (!Key(combo, true, true, kTypeHoldMs, error))
            return false;
        Sleep(kTypeHoldMs);
    }
    return true;
}

// Sends the WM_DELETE_WINDOW client message that asks a window to close. When the window does not
// list that protocol it fails, and nothing is sent.
bool WindowDriver::Close(WindowId window, std::string& error)
{
    const Atom protocols = XInternAtom(m_display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(m_display, "WM_DELETE_WINDOW", False);
    Atom* list = nullptr;
    int count = 0;
    bool accepts = false;
    if (XGetWMProtocols(m_display, window, &list, &count))
    {
        for (int i = 0; i < count; ++i)
            accepts = accepts || list[i] == deleteWindow;
        XFree(list);
    }
    if (!accepts)
    {
        error = "the window does not take WM_DELETE_WINDOW";
        return false;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, window, False, NoEventMask, &event);
    return Synced("closing the window", error);
}

} // namespace Playthrough
