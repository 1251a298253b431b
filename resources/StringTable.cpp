/*
 * Parses string-table text into a key-to-text map and looks texts up by key. A table-driven lexer
 * gives each byte a set of class bits, walks a small state machine over those bits and cuts the
 * input into Space, Section, Equals, Identifier, Text or Error tokens. StringTableParser pulls
 * these tokens one at a time through a second state machine. That machine skips everything before
 * the section header, then collects `key = "text"` entries, and after any unexpected token it
 * starts again at the next identifier.
 */
#include "resources/StringTable.h"

#include "core/Log.h"

#include <array>
#include <cstdint>

namespace
{
const char* const kChannel = "strings";

// Byte classes of the string-table lexer; a byte may be in several.
enum ByteClass : uint32_t
{
    kSpace = 1u << 0,
    kOpen = 1u << 1,
    kEquals = 1u << 2,
    kIdStart = 1u << 3,
    kQuote = 1u << 4,
    kS = 1u << 5,
    kT = 1u << 6,
    kR = 1u << 7,
    kI = 1u << 8,
    kN = 1u << 9,
    kG = 1u << 10,
    kClose = 1u << 11,
    kJoiner = 1u << 12,
    kAlnum = 1u << 13,
    kTextByte = 1u << 14,
    kBackslash = 1u << 15,
    kFormBreak = 1u << 16,
    kBlank = 1u << 17,
    kLineBreak = 1u << 18,
    kEscapable = 1u << 19,
};

// Builds the 256-entry class table by ORing every class a byte belongs to into its entry. A letter
// such as 's' therefore carries kIdStart, kAlnum and kS at once, and each state tests only the bit
// it needs.
std::array<uint32_t, 256> MakeClasses()
{
    std::array<uint32_t, 256> classes{};
    auto add = [&classes](int byte, uint32_t bits) { classes[static_cast<size_t>(byte)] |= bits; };
    for (int c : {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x20, 0xA0})
        add(c, kSpace);
    add('[', kOpen);
    add('=', kEquals);
    add(']', kClose);
    add('"', kQuote);
    add('\\', kBackslash);
    for (int c = 'A'; c <= 'Z'; ++c)
    {
        add(c, kIdStart | kAlnum);
        add(c - 'A' + 'a', kIdStart | kAlnum);
    }
    add('_', kIdStart | kJoiner);
    for (int c : {'-', '.'})
        add(c, kJoiner);
    for (int c = '0'; c <= '9'; ++c)
        add(c, kAlnum);
    const std::pair<char, uint32_t> letters[] = {{'S', kS}, {'T', kT}, {'R', kR}, {'I', kI}, {'N', kN}, {'G', kG}};
    for (const auto& [letter, bit] : letters)
    {
        add(letter, bit);
        add(letter - 'A' + 'a', bit);
    }
    // Every printable or high byte counts as text except three. The quote and the backslash have
    // their own transitions, and 0xA0, like 0x20, is left to kBlank.
    for (int c = 0x21; c <= 0xFF; ++c)
        if (c != '"' && c != '\\' && c != 0xA0)
            add(c, kTextByte);
    for (int c : {'\v', '\f'})
        add(c, kFormBreak);
    for (int c : {0x09, 0x20, 0xA0})
        add(c, kBlank);
    for (int c : {'\n', '\r'})
        add(c, kLineBreak);
    // After a backslash any printable ASCII byte is taken, the quote included, so \" stays inside
    // the text instead of closing it.
    for (int c = 0x20; c <= 0x7E; ++c)
        add(c, kEscapable);
    add(0xA0, kEscapable);
    return classes;
}

// Function-local static, so the table is built on first use and shared by every later lexer.
const std::array<uint32_t, 256>& Classes()
{
    static const std::array<uint32_t, 256> s_classes = MakeClasses();
    return s_classes;
}

enum class TokenKind
{
    Error = 1,
    Space = 2,
    Section = 3,
    Equals = 4,
    Identifier = 5,
    Text = 6
};

struct Token
{
    TokenKind kind = TokenKind::Error;
    const char* begin = nullptr;
    const char* end = nullptr;
};

// The next state for a byte's classes, -1 when the state has no transition for it.
int Transition(int state, uint32_t bits)
{
    switch (state)
    {
    case 0:
        if (bits & kSpace)
            return 1;
        if (bits & kOpen)
            return 2;
        if (bits & kEquals)
            return 11;
        if (bits & kIdStart)
            return 12;
        if (bits & kQuote)
            return 15;
        return -1;
    case 1:
        return (bits & kSpace) ? 1 : -1;
    // States 2 to 9 spell STRINGS one letter at a time, each letter in either case, so "[Strings]"
    // reaches 10 and ends a Section. Any other byte on the way makes the token an Error.
    case 2:
        return (bits & kS) ? 3 : -1;
    case 3:
        return (bits & kT) ? 4 : -1;
    case 4:
        return (bits & kR) ? 5 : -1;
    case 5:
        return (bits & kI) ? 6 : -1;
    case 6:
        return (bits & kN) ? 7 : -1;
    case 7:
        return (bits & kG) ? 8 : -1;
    case 8:
        return (bits & kS) ? 9 : -1;
    case 9:
        return (bits & kClose) ? 10 : -1;
    // Identifier states: 12 follows the first letter or underscore, 13 a joiner, and 14 a letter
    // or digit. Only 14 can end a token, so "ab.c" goes 12, 14, 13, 14 and is an Identifier, while
    // "ab." ends in 13 and is an Error.
    case 12:
    case 13:
    case 14:
        if (bits & kJoiner)
            return 13;
        if (bits & kAlnum)
            return 14;
        return -1;
    // All states inside the quotes share one set of transitions and differ only in what came last.
    // Only the closing quote (20) ends a Text, so a text that runs to the end of the input is an
    // Error.
    case 15:
    case 16:
    case 18:
    case 19:
    case 21:
    case 22:
        if (bits & kTextByte)
            return 16;
        if (bits & kBackslash)
            return 17;
        if (bits & kFormBreak)
            return 19;
        if (bits & kQuote)
            return 20;
        if (bits & kBlank)
            return 21;
        if (bits & kLineBreak)
            return 22;
        return -1;
    case 17:
        return (bits & kEscapable) ? 18 : -1;
    default:
        return -1; // 10, 11 and 20 accept nothing more
    }
}

// The kind of token a state ends with when the next byte is not accepted; Error when it cannot end there.
TokenKind EndingKind(int state)
{
    switch (state)
    {
    case 1:
        return TokenKind::Space;
    case 10:
        return TokenKind::Section;
    case 11:
        return TokenKind::Equals;
    case 14:
        return TokenKind::Identifier;
    case 20:
        return TokenKind::Text;
    default:
        return TokenKind::Error;
    }
}

// Cuts the text into tokens; the terminating NUL is fed like a byte of no class.
class Lexer
{
  public:
    Lexer(const char* text, size_t size) : m_position(text), m_end(text + size)
    {
    }

    bool Next(Token& token)
    {
        if (m_done)
            return false;
        token.begin = m_position;
        int state = 0;
        for (;;)
        {
            // The end of the buffer and a NUL both give no class bits, which no state accepts, so
            // the current token always ends there.
            const bool atEnd = m_position == m_end || *m_position == '\0';
            const uint32_t bits = atEnd ? 0u : Classes()[static_cast<unsigned char>(*m_position)];
            const int next = Transition(state, bits);
            if (next >= 0)
            {
                state = next;
                ++m_position;
                continue;
            }
            token.kind = EndingKind(state);
            if (token.kind == TokenKind::Error && !atEnd)
                ++m_position; // the offending byte belongs to the error token
            token.end = m_position;
            // A token that stopped at the end is the last one. When an Error took the final byte,
            // one more call returns an empty Error token at the end.
            m_done = atEnd;
            return true;
        }
    }

  private:
    const char* m_position;
    const char* m_end;
    bool m_done = false;
};

void Store(StringTable& table, Name key, const Token& token)
{
    // Escapes are kept as typed: the text "a\"b" is stored as a\"b, with the backslash.
    std::string text(token.begin + 1, token.end - 1); // between the quotes, as written
    auto it = table.strings.find(key);
    if (it != table.strings.end())
    {
        LogPrint(LOG_WARN, kChannel, "Key \"%s\" already exists - will overwrite", key.c_str());
        it->second = std::move(text);
        return;
    }
    table.strings.emplace(key, std::move(text));
}

} // namespace

bool StringTableParser(StringTable& table, const char* text, size_t size)
{
    if (!text || size == 0 || *text == '\0')
    {
        LogPrint(LOG_ERROR, kChannel, "Stream is empty");
        return false;
    }
    Lexer lexer(text, size);
    Token token;
    if (!lexer.Next(token))
    {
        LogPrint(LOG_ERROR, kChannel, "Unable to parse text");
        return false;
    }
    int state = 0;
    bool sawSection = false;
    Name key;
    do
    {
        // Tokens a state does not expect are dropped, Error tokens included, so a malformed entry
        // costs only that entry.
        switch (state)
        {
        case 0: // before the section: everything is skipped
            if (token.kind == TokenKind::Section)
            {
                state = 1;
                sawSection = true;
            }
            break;
        case 1: // expecting a key
            if (token.kind == TokenKind::Identifier)
            {
                key = Name(token.begin, static_cast<size_t>(token.end - token.begin));
                if (key.Empty())
                    LogPrint(LOG_ERROR, kChannel, "Invalid identifier");
                else
                    state = 2;
            }
            break;
        // After a key only spaces may come before "="; any other token drops the key. For example,
        // `key : "x"` stores nothing, because the text then arrives while a key is expected.
        case 2: // expecting "="
            if (token.kind == TokenKind::Equals)
                state = 3;
            else if (token.kind != TokenKind::Space)
                state = 1;
            break;
        case 3: // expecting the text
            if (token.kind == TokenKind::Text)
            {
                Store(table, key, token);
                state = 1;
            }
            else if (token.kind != TokenKind::Space)
            {
                state = 1;
            }
            break;
        default:
            break;
        }
    } while (lexer.Next(token));
    // Only a missing section fails the parse; bad entries after it are skipped without failing.
    if (!sawSection)
    {
        LogPrint(LOG_ERROR, kChannel, "Invalid format");
        return false;
    }
    return true;
}

const char* FindStringInTable(const StringTable* table, const char* key)
{
    if (!table || !key || *key == '\0')
        return nullptr;
    // Lookups build a Name, the map's key type, so keys match by the same rules as when they were
    // stored.
    const Name name(key);
    if (name.Empty())
        return nullptr;
    auto it = table->strings.find(name);
    return it == table->strings.end() ? nullptr : it->second.c_str();
}
