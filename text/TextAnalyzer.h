#pragma once

#include <cstddef>
#include <cstdint>

// Splits 16-bit text into runs of one character class: blanks (tab, space), line breaks (line feed,
// carriage return) and symbols (everything else but the terminating zero).
class TextAnalyzer
{
  public:
    enum Kind : int32_t
    {
        kNone = 0,
        kEnd = 1,
        kBlanks = 2,
        kLineBreaks = 3,
        kSymbols = 5
    };

    struct Token
    {
        int32_t kind;
        size_t start, end; // code-unit offsets, end exclusive
    };

    class Callback
    {
      public:
        virtual ~Callback() = default;
        /// False stops the analysis after this token.
        virtual bool OnToken(const Token& token) = 0;
    };

    /// Over `text`: `length` code units, or up to the terminating zero for a length of 0 or less.
    TextAnalyzer(const char16_t* text, ptrdiff_t length);

    /// Reports the runs from the current position until the text ends or the callback says stop.
    void Next(Callback& callback);
    bool AtEnd() const
    {
        return m_class == kEnd;
    }

    static int32_t Classify(char16_t unit);

  private:
    char16_t UnitAt(size_t position) const;

    const char16_t* m_text;
    size_t m_length;
    int32_t m_class = kNone;
    size_t m_start = 0;
    size_t m_position = 0;
};
