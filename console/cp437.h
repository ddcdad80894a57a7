// Code page 437, the character set of the text screen: the Unicode
// character each of its 256 codes shows, and the way back for typed keys.
#pragma once

namespace zyl59::console {

// The Unicode character drawn for a code page 437 code (0 shows nothing).
char32_t cp437_to_unicode(unsigned char code);

// A second Unicode character that fonts commonly use for a code page 437
// code instead of the first (the Linux console fonts draw code 16 as U+25B6,
// not U+25BA), or 0 when there is none.
char32_t cp437_alternative(unsigned char code);

// The code page 437 code (1..255) of a Unicode character, or -1 when the
// code page has none.
int unicode_to_cp437(char32_t u);

}  // namespace zyl59::console
