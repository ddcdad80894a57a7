#include <gtest/gtest.h>

#include <fstream>

#include "console/cp437.h"
#include "console/glyph_set.h"
#include "console/psf_font.h"
#include "console/truetype_font.h"

namespace zyl59::console {
namespace {

TEST(PsfFontTest, LoadsTheThreeConsoleFonts) {
  const struct {
    int rows;
    int height;
  } cases[] = {{25, 16}, {43, 14}, {50, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    const auto font = PsfFont::load(builtin_font_file(c.rows));
    ASSERT_TRUE(font.has_value()) << builtin_font_file(c.rows);
    EXPECT_EQ(font->width(), 8);
    EXPECT_EQ(font->height(), c.height);
    EXPECT_GE(font->glyph_count(), 256);
    for (const char32_t u : {char32_t{'A'}, cp437_to_unicode(218)}) {
      const int g = font->glyph_index(u);
      ASSERT_GE(g, 0) << static_cast<unsigned>(u);
      int ink = 0;
      for (int y = 0; y < font->height(); ++y) {
        for (int x = 0; x < font->width(); ++x) {
          ink += font->pixel(g, x, y) ? 1 : 0;
        }
      }
      EXPECT_GT(ink, 0) << static_cast<unsigned>(u);
    }
    EXPECT_EQ(font->glyph_index(0x10FFFF), -1);
  }
}

TEST(PsfFontTest, RefusesWhatIsNoFont) {
  EXPECT_FALSE(PsfFont::load("/nonexistent/font.psf.gz").has_value());
  const std::string text = testing::TempDir() + "not_a_font.psf";
  std::ofstream(text) << "10 PRINT 1\r\n20 END\r\n";
  EXPECT_FALSE(PsfFont::load(text).has_value());
  // A PSF version 1 header with no glyphs behind it.
  const std::string cut = testing::TempDir() + "cut_short.psf";
  std::ofstream(cut, std::ios::binary) << std::string("\x36\x04\x02\x10\x00\x00", 6);
  EXPECT_FALSE(PsfFont::load(cut).has_value());
}

// The top left corner of a single box (code 218): a line runs from the
// glyph's middle to its right edge and from its middle to its bottom.
void expect_corner(const GlyphSet& g) {
  bool right_edge = false;
  bool bottom_edge = false;
  for (int y = 0; y < g.height; ++y) {
    right_edge = right_edge || g.at(218, g.width - 1, y);
  }
  for (int x = 0; x < g.width; ++x) {
    bottom_edge = bottom_edge || g.at(218, x, g.height - 1);
  }
  EXPECT_TRUE(right_edge);
  EXPECT_TRUE(bottom_edge);
  for (int y = 0; y < g.height; ++y) {
    EXPECT_FALSE(g.at(218, 0, y)) << "nothing at the left edge, row " << y;
  }
}

TEST(GlyphSetTest, BuiltInFontsDrawEveryCharacter) {
  const struct {
    int rows;
    int height;
  } cases[] = {{25, 16}, {43, 14}, {50, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    const auto g = builtin_glyphs(c.rows);
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->width, 8);
    EXPECT_EQ(g->height, c.height);
    EXPECT_EQ(g->ink_count(0), 0);
    EXPECT_EQ(g->ink_count(' '), 0);
    EXPECT_EQ(g->ink_count(255), 0);
    // Every other code, the ones the console font of that size lacks
    // included, shows something.
    for (int code = 1; code < 255; ++code) {
      if (code != ' ') {
        EXPECT_GT(g->ink_count(code), 0) << "code " << code;
      }
    }
    expect_corner(*g);
    // A full block fills its cell.
    EXPECT_EQ(g->ink_count(219), g->width * g->height);
  }
}

TEST(GlyphSetTest, TrueTypeFontGivesFixedBoldCells) {
  const std::string file = resolve_font_file("\\Fonts\\cour.ttf", false);
  ASSERT_FALSE(file.empty());
  const auto regular = TrueTypeFont::load(file, 20, "monospace");
  const auto bold = TrueTypeFont::load(file, 20, "monospace,bold");
  ASSERT_TRUE(regular && bold);
  const auto fallback = builtin_glyphs(25);
  const auto r = glyphs_from_truetype(*regular, &*fallback);
  const auto b = glyphs_from_truetype(*bold, &*fallback);
  ASSERT_TRUE(r && b);
  // A Courier New face at 20 pixels: cells about 12 wide and 23 high.
  EXPECT_GE(b->width, 10);
  EXPECT_LE(b->width, 14);
  EXPECT_GE(b->height, 20);
  EXPECT_LE(b->height, 26);
  EXPECT_EQ(b->width, r->width);
  EXPECT_EQ(b->height, r->height);
  for (int code = 1; code < 255; ++code) {
    if (code != ' ') {
      EXPECT_GT(b->ink_count(code), 0) << "code " << code;
    }
  }
  EXPECT_EQ(b->ink_count(' '), 0);
  // Emboldened strokes carry more ink.
  for (const int code : {int{'A'}, int{'M'}, int{'i'}, 227, 251}) {
    EXPECT_GT(b->ink_count(code), r->ink_count(code)) << "code " << code;
  }
  expect_corner(*b);
  // Box lines reach the cell's edges, so that boxes join up.
  for (int x = 0; x < b->width; ++x) {
    bool ink = false;
    for (int y = 0; y < b->height; ++y) {
      ink = ink || b->at(196, x, y);
    }
    EXPECT_TRUE(ink) << "horizontal line column " << x;
  }
  // The light shade keeps its pattern: far less than half the cell.
  EXPECT_LT(b->ink_count(176) * 3, b->width * b->height);
}

}  // namespace
}  // namespace zyl59::console
