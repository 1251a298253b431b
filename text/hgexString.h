#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

// A piece of text as it was given (narrow or wide) and as it is shown: 16-bit text, decoded from the
// source's encoding, with the escapes \n, \r and \t (either case) turned into their characters.
// Main thread only: conversions share two scratch buffers.
class hgexString
{
  public:
    // Encoding codes of an assignment.
    static constexpr int32_t kDefault = 0; // UTF-8
    static constexpr int32_t kAnsi = 1;    // Windows-1252
    static constexpr int32_t kUtf8 = 2;
    static constexpr int32_t kWide = 3;

    // What was assigned last.
    static constexpr int32_t kNoSource = 0;
    static constexpr int32_t kNarrowSource = 1;
    static constexpr int32_t kWideSource = 2;

    hgexString() = default;
    hgexString(const hgexString&) = default;
    hgexString& operator=(const hgexString&) = default;
    virtual ~hgexString() = default;

    /// Encoding 0 or 2 reads UTF-8, 1 Windows-1252; any other code clears the string.
    void SetText(const char* text, int32_t encoding = kDefault);
    void SetTextFromString(const std::string& text, int32_t encoding = kDefault);
    /// Encoding 0 or 3 takes the wide text; any other code clears the string.
    void SetWideText(const char16_t* text, int32_t encoding = kDefault);
    void SetWideText(const std::u16string& text, int32_t encoding = kDefault);

    /// Keeps `text` as the narrow source and shows it decoded (1 Windows-1252, 0 or 2 UTF-8; other codes
    /// clear). A null or empty text empties the string but still records the source kind and encoding.
    void AssignNarrow(const char* text, int32_t encoding);
    /// Keeps `text` as the wide source and shows it with its escapes decoded; encoding 3.
    void AssignWide(const char16_t* text);
    /// Keeps `text` as the wide source and shows it as it is, decoding nothing (what a player typed); encoding 3.
    void AssignWideLiteral(const char16_t* text);

    /// printf-style; the result is read as UTF-8 and kept as the narrow source (encoding 2).
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args) __attribute__((format(printf, 2, 0)));

    /// Empties the three strings; encoding 0, no source.
    void Clear();

    /// Decode into the shared wide buffer; the result is valid until the next conversion. Null or empty
    /// text gives an empty string.
    static const char16_t* AnsiToWide(const char* text);
    static const char16_t* Utf8ToWide(const char* text);

    /// The text that is shown.
    const std::u16string& GetText() const
    {
        return m_text;
    }
    const std::string& GetNarrowSource() const
    {
        return m_narrow;
    }
    const std::u16string& GetWideSource() const
    {
        return m_wide;
    }
    int32_t GetEncoding() const
    {
        return m_encoding;
    }
    int32_t GetSourceKind() const
    {
        return m_sourceKind;
    }
    bool IsEmpty() const
    {
        return m_text.empty();
    }

  protected:
    /// Called after every change of the shown text.
    virtual void OnStringChanged()
    {
    }

  private:
    /// Shows the shared wide buffer with its escapes decoded.
    void TakeScratch();

    std::u16string m_text;
    int32_t m_encoding = kDefault;
    int32_t m_sourceKind = kNoSource;
    std::string m_narrow;
    std::u16string m_wide;
};
