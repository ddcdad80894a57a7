// The 256 code page 437 glyphs of one font as fixed cells of 1-bit pixels,
// ready to be drawn in a cell's colours.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "console/truetype_font.h"

namespace zyl59::console {

struct GlyphSet {
  int width = 0;   // cell width in pixels
  int height = 0;  // cell height in pixels
  // 256 glyphs of width x height bytes, row by row from the top; 1 = ink.
  std::vector<std::uint8_t> ink;

  bool at(int code, int x, int y) const { return ink[index(code, x, y)] != 0; }
  void set(int code, int x, int y) { ink[index(code, x, y)] = 1; }
  // Number of ink pixels of a glyph.
  int ink_count(int code) const;

 private:
  std::size_t index(int code, int x, int y) const {
    return (static_cast<std::size_t>(code) * static_cast<std::size_t>(height) +
            static_cast<std::size_t>(y)) *
               static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
  }
};

// The built-in font for a screen of 25, 43 or 50 rows (8x16, 8x14, 8x8),
// from the console font of that size. A character that font lacks is taken
// from the built-in font of the nearest other size, scaled to the cell.
// Nothing when the font of that size cannot be loaded.
std::optional<GlyphSet> builtin_glyphs(int rows);

// The glyphs of a TrueType font, rendered by FreeType as 1-bit bitmaps
// (emboldened when the font was loaded bold) into cells fixed by the
// font's metrics. A character the face lacks is drawn from the fallback
// glyphs scaled to the cell, when given. Nothing when the face gives no
// usable cell size.
std::optional<GlyphSet> glyphs_from_truetype(const TrueTypeFont& font, const GlyphSet* fallback);

}  // namespace zyl59::console
