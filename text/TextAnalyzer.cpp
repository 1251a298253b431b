/*
 * Walks 16-bit text one code unit at a time and reports each run of one class to a callback when
 * the class changes. The position is kept between calls, so analysis can stop and resume.
 */
#include "text/TextAnalyzer.h"

TextAnalyzer::TextAnalyzer(const char16_t* text, ptrdiff_t length) : m_text(text)
{
    if (length > 0)
        m_length = size_t(length);
    else
    {
        m_length = 0;
        // A null text counts as empty and ends the analysis at once.
        while (text && text[m_length] != 0)
            ++m_length;
    }
    if (m_length == 0)
        m_class = kEnd;
}

int32_t TextAnalyzer::Classify(char16_t unit)
{
    switch (unit)
    {
    case 0:
        return kEnd;
    case u'\t':
    case u' ':
        return kBlanks;
    case u'\n':
    case u'\r':
        return kLineBreaks;
    default:
        return kSymbols;
    }
}

char16_t TextAnalyzer::UnitAt(size_t position) const
{
    return position < m_length ? m_text[position] : char16_t(0);
}

void TextAnalyzer::Next(Callback& callback)
{
    while (m_class != kEnd)
    {
        const int32_t unitClass = Classify(UnitAt(m_position));
        bool proceed = true;
        if (unitClass != m_class)
        {
            if (m_class != kNone)
            {
                const int32_t kind = m_position > m_start ? m_class : int32_t(kEnd);
                proceed = callback.OnToken({kind, m_start, m_position});
            }
            m_class = unitClass;
            m_start = m_position;
        }
        // A zero unit inside `length` also ends the text there. For "ab c" the runs are symbols
        // 0..2, blanks 2..3 and symbols 3..4.
        if (m_class == kEnd)
            return;
        // The unit that opened the new run is counted before a stop, so the next call resumes
        // inside that run.
        ++m_position;
        if (!proceed)
            return;
    }
}
