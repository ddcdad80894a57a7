#include "console/cp437.h"

#include <gtest/gtest.h>

namespace zyl59::console {
namespace {

TEST(Cp437Test, CodesShowTheirUnicodeCharacters) {
  const struct {
    unsigned char code;
    char32_t u;
  } cases[] = {
      {0, 0x0000},     // nothing
      {32, 0x0020},    {65, 0x0041},    {126, 0x007E},
      {1, 0x263A},     // white smiling face
      {16, 0x25BA},    // black right-pointing pointer
      {127, 0x2302},   // house
      {128, 0x00C7},   // C cedilla
      {179, 0x2502},   // light vertical
      {186, 0x2551},   // double vertical
      {196, 0x2500},   // light horizontal
      {218, 0x250C},   // light down and right
      {219, 0x2588},   // full block
      {225, 0x00DF},   // sharp s
      {227, 0x03C0},   // small pi
      {228, 0x03A3},   // capital sigma
      {246, 0x00F7},   // division sign
      {251, 0x221A},   // square root
      {252, 0x207F},   // superscript n
      {253, 0x00B2},   // superscript two
      {255, 0x00A0},   // no-break space
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cp437_to_unicode(c.code), c.u) << "code " << int{c.code};
  }
}

TEST(Cp437Test, EveryCodeButZeroHasItsOwnCharacter) {
  for (int code = 1; code < 256; ++code) {
    const char32_t u = cp437_to_unicode(static_cast<unsigned char>(code));
    EXPECT_NE(u, 0U) << code;
    EXPECT_EQ(unicode_to_cp437(u), code) << code;
  }
}

TEST(Cp437Test, TypedLatin1CharactersMapBack) {
  EXPECT_EQ(unicode_to_cp437(0x00E9), 130);  // e acute
  EXPECT_EQ(unicode_to_cp437(0x00B2), 253);
  EXPECT_EQ(unicode_to_cp437(0x00A0), 255);
  EXPECT_EQ(unicode_to_cp437(0x00C0), -1);  // A grave: not in code page 437
  EXPECT_EQ(unicode_to_cp437(0), -1);
}

TEST(Cp437Test, AlternativesForTheTriangles) {
  EXPECT_EQ(cp437_alternative(16), 0x25B6U);
  EXPECT_EQ(cp437_alternative(17), 0x25C0U);
  EXPECT_EQ(cp437_alternative('A'), 0U);
}

}  // namespace
}  // namespace zyl59::console
