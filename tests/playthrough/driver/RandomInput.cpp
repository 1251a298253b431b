/*
 * Produces a reproducible stream of random clicks and key combos from a seeded mt19937, and
 * describes each one as a line of text. Next always draws in the same order, so the same seed and
 * the same window sizes give the same inputs. Quit combos are dropped unless the caller allows
 * them.
 */
#include "tests/playthrough/driver/RandomInput.h"

#include <X11/keysym.h>

#include <algorithm>

namespace Playthrough
{
namespace
{

// The keys a random key input picks from. Alt with x or F4 from this list forms a quit combo.
const KeySymbol kKeys[] = {
    XK_a,    XK_b,     XK_c,  XK_d,     XK_e,     XK_f,      XK_g,      XK_h,      XK_i,   XK_j,         XK_k,
    XK_l,    XK_m,     XK_n,  XK_o,     XK_p,     XK_q,      XK_r,      XK_s,      XK_t,   XK_u,         XK_v,
    XK_w,    XK_x,     XK_y,  XK_z,     XK_0,     XK_1,      XK_2,      XK_3,      XK_4,   XK_5,         XK_6,
    XK_7,    XK_8,     XK_9,  XK_space, XK_minus, XK_period, XK_Return, XK_Escape, XK_Tab, XK_BackSpace, XK_Delete,
    XK_Left, XK_Right, XK_Up, XK_Down,  XK_Home,  XK_End,    XK_Prior,  XK_Next,   XK_F1,  XK_F2,        XK_F3,
    XK_F4,   XK_F5,    XK_F6, XK_F7,    XK_F8,    XK_F9,     XK_F10,    XK_F11,    XK_F12,
};

} // namespace

std::string Describe(const RandomInput& input)
{
    if (!input.click)
        return "key " + ComboName(input.combo);
    // Indexed by button number 1 to 5, so entry 0 goes unused.
    static const char* const kButtons[] = {"", "left", "middle", "right", "wheel-up", "wheel-down"};
    return "click " + std::to_string(input.x) + " " + std::to_string(input.y) + " " + kButtons[input.button] +
           (input.twice ? " double" : "");
}

bool IsQuitCombo(const KeyCombo& combo)
{
    // Only the left Alt keysym counts.
    const bool alt =
        std::find(combo.modifiers.begin(), combo.modifiers.end(), KeySymbol(XK_Alt_L)) != combo.modifiers.end();
    return alt && (combo.key == XK_F4 || combo.key == XK_x);
}

RandomInputs::RandomInputs(uint32_t seed, bool quitKeys) : m_generator(seed), m_quitKeys(quitKeys)
{
}

// Takes the raw output modulo the bound; the callers here pass bounds of at least 1.
uint32_t RandomInputs::Below(uint32_t bound)
{
    return static_cast<uint32_t>(m_generator() % bound);
}

RandomInput RandomInputs::Next(int width, int height)
{
    RandomInput input;
    // 55 draws out of 100 give a click.
    input.click = Below(100) < 55;
    if (input.click)
    {
        input.x = static_cast<int>(Below(static_cast<uint32_t>(std::max(width, 1))));
        input.y = static_cast<int>(Below(static_cast<uint32_t>(std::max(height, 1))));
        const uint32_t kind = Below(100);
        // Out of 100 draws: 0–79 give left, 80–91 right, 92–94 middle, 95–97 wheel-up and 98–99
        // wheel-down.
        input.button = kind < 80 ? 1 : kind < 92 ? 3 : kind < 95 ? 2 : kind < 98 ? 4 : 5;
        // Only left clicks can be doubled, 1 time in 10.
        input.twice = input.button == 1 && Below(10) == 0;
    }
    else
    {
        if (Below(100) < 15)
            input.combo.modifiers.push_back(XK_Shift_L);
        if (Below(100) < 8)
            input.combo.modifiers.push_back(XK_Control_L);
        // Alt is drawn before the key, which keeps the draw order fixed, but it is pushed last.
        // That way pop_back removes exactly Alt from a quit combo.
        const bool alt = Below(100) < 8;
        input.combo.key = kKeys[Below(sizeof kKeys / sizeof kKeys[0])];
        if (alt)
            input.combo.modifiers.push_back(XK_Alt_L);
        if (!m_quitKeys && IsQuitCombo(input.combo))
            input.combo.modifiers.pop_back();
    }
    // Each input pauses between 10 and 59 ms.
    input.pauseMs = 10 + static_cast<int>(Below(50));
    return input;
}

} // namespace Playthrough
