#pragma once
#include <cstddef>
#include <string>

#include "core/document/text_mode_reader.h"

namespace temprix {

// A document written in UTF-8, read as display lines of code-page-437 glyphs.

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The glyph for a character the code page cannot show (a small square).
inline constexpr char kNoGlyph = '\xFE';

// Appends the next piece of a UTF-8 text, as the line reader does for code page 437 but
// counting characters, not bytes: characters up to and including the next line end, or
// `limit` characters, whichever comes first; a character's bytes always stay together.
// Returns the bytes appended, 0 at the end of the file. The bytes are not checked here.
std::size_t AppendUtf8Piece(TextModeReader& text, std::size_t limit, std::string& out);

// Turns the UTF-8 text in out from `from` on into one glyph a character (kNoGlyph where the
// code page has none). False, with out unchanged, when the bytes there are not UTF-8: a
// stray or missing continuation byte, an overlong form, a surrogate, a value past U+10FFFF.
bool Utf8ToGlyphs(std::string& out, std::size_t from);

}  // namespace temprix
