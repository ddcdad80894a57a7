// A Linux console font (PSF version 1 or 2, plain or gzip-compressed) with
// its Unicode table: the source of the built-in 8x16, 8x14 and 8x8 fonts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace zyl59::console {

class PsfFont {
 public:
  // Returns nothing when the file is missing, unreadable or not a PSF font
  // with a Unicode table.
  static std::optional<PsfFont> load(const std::string& path);

  int width() const { return width_; }
  int height() const { return height_; }
  int glyph_count() const { return glyph_count_; }
  // The glyph that shows a Unicode character, or -1 when there is none.
  int glyph_index(char32_t u) const;
  // Whether pixel (x, y) of a glyph is set; (0, 0) is the top left.
  bool pixel(int glyph, int x, int y) const;

 private:
  int width_ = 0;
  int height_ = 0;
  int glyph_count_ = 0;
  int row_bytes_ = 0;
  int glyph_bytes_ = 0;
  std::vector<std::uint8_t> bitmaps_;
  std::unordered_map<char32_t, int> index_;
};

// The built-in font file for a screen of this many rows (25: 8x16,
// 43: 8x14, 50: 8x8).
std::string builtin_font_file(int rows);

}  // namespace zyl59::console
