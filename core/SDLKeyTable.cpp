#include "core/SDLKeyTable.h"

// Index: keys 1..5, modifiers 9..19, locks and pause 22..25, navigation 26..35, digits 36..45,
// letters 46..71, punctuation 72..82, keypad 83..97, function keys 98..109.
namespace SDLKeyTable
{
namespace
{
int32_t s_table[kKeyCount + kButtonCount] = {};

struct Filler
{
    Filler()
    {
        FillSDLKeyTable();
    }
} s_filler;
} // namespace

void FillSDLKeyTable()
{
    int32_t* keys = s_table;
    keys[27] = 1;  // Escape
    keys[8] = 2;   // Backspace
    keys[9] = 3;   // Tab
    keys[13] = 4;  // Return
    keys[32] = 5;  // Space
    keys[304] = 9; // left shift
    keys[303] = 10;
    keys[306] = 11; // left control
    keys[305] = 12;
    keys[308] = 13; // left alt
    keys[307] = 14;
    keys[311] = 15; // left super
    keys[312] = 16;
    keys[319] = 17; // menu
    keys[310] = 18; // left meta
    keys[309] = 19;
    keys[19] = 22;  // pause
    keys[301] = 23; // caps lock
    keys[300] = 24; // num lock
    keys[302] = 25; // scroll lock
    keys[280] = 26; // page up
    keys[281] = 27;
    keys[278] = 28; // home
    keys[279] = 29;
    keys[277] = 30; // insert
    keys[127] = 31; // delete
    keys[276] = 32; // left
    keys[273] = 33; // up
    keys[275] = 34; // right
    keys[274] = 35; // down
    for (int i = 0; i < 10; ++i)
        keys[48 + i] = 36 + i;
    for (int i = 0; i < 26; ++i)
        keys[97 + i] = 46 + i;
    const int punctuation[] = {96, 45, 61, 92, 91, 93, 59, 39, 44, 46, 47};
    for (int i = 0; i < 11; ++i)
        keys[punctuation[i]] = 72 + i;
    for (int i = 0; i < 10; ++i)
        keys[256 + i] = 83 + i;
    const int keypad[] = {268, 267, 270, 269, 266};
    for (int i = 0; i < 5; ++i)
        keys[keypad[i]] = 93 + i;
    for (int i = 0; i < 12; ++i)
        keys[282 + i] = 98 + i;

    int32_t* buttons = s_table + kKeyCount;
    buttons[1] = 1; // left
    buttons[2] = 3; // middle
    buttons[3] = 2; // right
    buttons[4] = 0; // wheel up
    buttons[5] = 0; // wheel down
    buttons[6] = 4;
    buttons[7] = 5;
}

int32_t KeyCode(int32_t sdlSymbol)
{
    return sdlSymbol >= 0 && sdlSymbol < kKeyCount ? s_table[sdlSymbol] : 0;
}

int32_t ButtonCode(int32_t sdlButton)
{
    return sdlButton >= 1 && sdlButton < kButtonCount ? s_table[kKeyCount + sdlButton] : 0;
}
} // namespace SDLKeyTable
