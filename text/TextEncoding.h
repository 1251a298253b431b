#pragma once

#include <cstddef>
#include <string>

// Decoders of the narrow text the engine reads into the 16-bit text it lays out and draws, and the encoder that
// writes such text back as UTF-8.
namespace TextEncoding
{

/// Appends UTF-8 `text` (`length` bytes) as UTF-16: each invalid or truncated sequence becomes one U+FFFD
/// (its longest valid start is taken as one sequence) and code points above U+FFFF become surrogate pairs.
void AppendUtf8(const char* text, size_t length, std::u16string& out);

/// Appends Windows-1252 `text`: bytes 0x80..0x9F through the code page's table (its five unassigned
/// bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D keep their own numbers), every other byte as the same code point.
void AppendWindows1252(const char* text, size_t length, std::u16string& out);

/// Appends UTF-16 `text` as UTF-8; a surrogate without its partner becomes U+FFFD.
void AppendUtf16AsUtf8(const std::u16string& text, std::string& out);

} // namespace TextEncoding
