#include "devices/SDLKeyTable.h"

namespace
{
int32_t s_table[SDLKeyTable::kKeySymbols + SDLKeyTable::kMouseButtons] = {};
bool s_filled = false;

void Map(int symbol, int32_t code)
{
    s_table[symbol] = code;
}

// Fill before main() so that the event source and the devices never see an empty table.
struct FillAtStart
{
    FillAtStart() { FillSDLKeyTable(); }
} s_fillAtStart;
} // namespace

void FillSDLKeyTable()
{
    if (s_filled)
        return;
    s_filled = true;
    Map(27, 1);  // escape
    Map(8, 2);   // backspace
    Map(9, 3);   // tab
    Map(13, 4);  // return
    Map(32, 5);  // space
    Map(304, 9); // left shift
    Map(303, 10);
    Map(306, 11); // left control
    Map(305, 12);
    Map(308, 13); // left alt
    Map(307, 14);
    Map(311, 15); // left super
    Map(312, 16);
    Map(319, 17); // menu
    Map(310, 18); // left meta
    Map(309, 19);
    Map(19, 22);  // pause
    Map(301, 23); // caps lock
    Map(300, 24); // num lock
    Map(302, 25); // scroll lock
    Map(280, 26); // page up
    Map(281, 27);
    Map(278, 28); // home
    Map(279, 29);
    Map(277, 30); // insert
    Map(127, 31); // delete
    Map(276, 32); // left
    Map(273, 33); // up
    Map(275, 34); // right
    Map(274, 35); // down
    for (int i = 0; i < 10; ++i)
        Map(48 + i, 36 + i); // digits
    for (int i = 0; i < 26; ++i)
        Map(97 + i, 46 + i); // letters
    const int punctuation[] = {96, 45, 61, 92, 91, 93, 59, 39, 44, 46, 47};
    for (int i = 0; i < 11; ++i)
        Map(punctuation[i], 72 + i);
    for (int i = 0; i < 10; ++i)
        Map(256 + i, 83 + i); // keypad digits
    const int keypad[] = {268, 267, 270, 269, 266}; // multiply, divide, plus, minus, period
    for (int i = 0; i < 5; ++i)
        Map(keypad[i], 93 + i);
    for (int i = 0; i < 12; ++i)
        Map(282 + i, 98 + i); // F1..F12

    const int base = SDLKeyTable::kKeySymbols;
    s_table[base + 1] = 1; // left
    s_table[base + 2] = 3; // middle
    s_table[base + 3] = 2; // right
    s_table[base + 6] = 4; // extra 1
    s_table[base + 7] = 5; // extra 2
}

int32_t SDLKeyToEngineKey(int symbol)
{
    FillSDLKeyTable();
    if (symbol < 0 || symbol >= SDLKeyTable::kKeySymbols)
        return 0;
    return s_table[symbol];
}

int32_t SDLButtonToEngineButton(int button)
{
    FillSDLKeyTable();
    if (button < 1 || button >= SDLKeyTable::kMouseButtons)
        return 0;
    return s_table[SDLKeyTable::kKeySymbols + button];
}
