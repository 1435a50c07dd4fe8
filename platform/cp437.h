#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace temprix {

// Code page 437 to Unicode: every byte is a glyph, controls included (0x01 is a smiley),
// as the VGA text mode shows them; 0 and 255 show as blanks.
char32_t Cp437ToUnicode(std::uint8_t code);
// The code-page-437 byte for a Unicode character, or '?' when it has none.
std::uint8_t UnicodeToCp437(char32_t cp);
// The code whose glyph is the character, or nothing when the code page has no such glyph
// (unlike UnicodeToCp437, which cannot tell a missing glyph from a question mark).
std::optional<std::uint8_t> Cp437CodeOf(char32_t cp);

void AppendUtf8(std::string& out, char32_t cp);
// A code-page-437 string as UTF-8, every byte by its glyph (for screens and pictures).
std::string Cp437ToUtf8(std::string_view cp437);
// A code-page-437 text as UTF-8 for a text file or printer: CR, LF, FF, TAB and the other
// controls are kept as controls.
std::string Cp437TextToUtf8(std::string_view cp437);
// UTF-8 text to code page 437 (characters without a code become '?').
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace temprix
