#include "console/glyph_set.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cstdlib>

#include "console/cp437.h"
#include "console/psf_font.h"

namespace zyl59::console {

int GlyphSet::ink_count(int code) const {
  int n = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      n += at(code, x, y) ? 1 : 0;
    }
  }
  return n;
}

namespace {

std::size_t cell_size(const GlyphSet& set) {
  return static_cast<std::size_t>(set.width) * static_cast<std::size_t>(set.height);
}

bool has_ink(const PsfFont& font, int glyph) {
  for (int y = 0; y < font.height(); ++y) {
    for (int x = 0; x < font.width(); ++x) {
      if (font.pixel(glyph, x, y)) {
        return true;
      }
    }
  }
  return false;
}

// Renders one glyph at the face's size as a 1-bit bitmap (hinted for it,
// emboldened when asked) into a cell of the set. The pen stands at the
// cell's left edge on the baseline, which lies ascender pixels below the
// cell's top; ink outside the cell is cut.
void render_glyph(FT_Face face, FT_UInt index, bool bold, int ascender, GlyphSet& set, int code) {
  if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0) {
    return;
  }
  if (bold) {
    FT_GlyphSlot_Embolden(face->glyph);
  }
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0) {
    return;
  }
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  if (bm.pixel_mode != FT_PIXEL_MODE_MONO || bm.pitch < 0) {
    return;
  }
  const int left = slot->bitmap_left;
  const int top = ascender - slot->bitmap_top;
  for (unsigned row = 0; row < bm.rows; ++row) {
    const int y = top + static_cast<int>(row);
    if (y < 0 || y >= set.height) {
      continue;
    }
    const unsigned char* line = bm.buffer + static_cast<long>(row) * bm.pitch;
    for (unsigned col = 0; col < bm.width; ++col) {
      const int x = left + static_cast<int>(col);
      if (x >= 0 && x < set.width && (line[col / 8] & (0x80 >> (col % 8))) != 0) {
        set.set(code, x, y);
      }
    }
  }
}

}  // namespace

std::optional<GlyphSet> builtin_glyphs(int rows) {
  const auto primary = PsfFont::load(builtin_font_file(rows));
  if (!primary) {
    return std::nullopt;
  }
  // The other sizes, nearest height first, fill the primary font's holes.
  std::vector<PsfFont> others;
  for (const int other : {25, 43, 50}) {
    if (other != rows && builtin_font_file(other) != builtin_font_file(rows)) {
      if (auto font = PsfFont::load(builtin_font_file(other))) {
        others.push_back(std::move(*font));
      }
    }
  }
  std::stable_sort(others.begin(), others.end(), [&](const PsfFont& a, const PsfFont& b) {
    return std::abs(a.height() - primary->height()) < std::abs(b.height() - primary->height());
  });

  GlyphSet set;
  set.width = primary->width();
  set.height = primary->height();
  set.ink.assign(256 * cell_size(set), 0);
  for (int code = 1; code < 256; ++code) {
    const auto c = static_cast<unsigned char>(code);
    const PsfFont* font = nullptr;
    int glyph = -1;
    // Only the blanks may have an empty glyph; an empty one for another
    // character is a hole of the font.
    const bool blank = code == ' ' || code == 255;
    auto look_up = [&](const PsfFont& f) {
      for (const char32_t u : {cp437_to_unicode(c), cp437_alternative(c)}) {
        const int g = u != 0 ? f.glyph_index(u) : -1;
        if (g >= 0 && (blank || has_ink(f, g))) {
          glyph = g;
          font = &f;
          return true;
        }
      }
      return false;
    };
    if (!look_up(*primary)) {
      bool found = false;
      for (const PsfFont& other : others) {
        if (look_up(other)) {
          found = true;
          break;
        }
      }
      if (!found) {
        font = &*primary;
        glyph = primary->glyph_index(0xFFFD);
      }
    }
    for (int y = 0; y < set.height; ++y) {
      for (int x = 0; x < set.width; ++x) {
        if (font->pixel(glyph, x * font->width() / set.width, y * font->height() / set.height)) {
          set.set(code, x, y);
        }
      }
    }
  }
  return set;
}

std::optional<GlyphSet> glyphs_from_truetype(const TrueTypeFont& font, const GlyphSet* fallback) {
  auto face = static_cast<FT_Face>(font.face());
  if (face == nullptr || face->size == nullptr) {
    return std::nullopt;
  }
  const FT_Size_Metrics& m = face->size->metrics;
  // Fixed cells: as wide as the advance of the font's characters (the
  // widest one when the font is not monospaced), as high as the distance
  // from the ascender to the descender.
  long advance = m.max_advance;
  if (font.monospace()) {
    const FT_UInt m_index = FT_Get_Char_Index(face, 'M');
    if (m_index != 0 && FT_Load_Glyph(face, m_index, FT_LOAD_TARGET_MONO) == 0) {
      advance = face->glyph->advance.x;
    }
  }
  const long ascender = (m.ascender + 63) / 64;
  const long descender = (-m.descender + 63) / 64;
  const long width = (advance + 63) / 64;
  const long height = ascender + descender;
  if (width <= 0 || width > 256 || height <= 0 || height > 256) {
    return std::nullopt;
  }
  GlyphSet set;
  set.width = static_cast<int>(width);
  set.height = static_cast<int>(height);
  set.ink.assign(256 * cell_size(set), 0);
  for (int code = 1; code < 256; ++code) {
    const auto c = static_cast<unsigned char>(code);
    FT_UInt index = FT_Get_Char_Index(face, cp437_to_unicode(c));
    if (index == 0 && cp437_alternative(c) != 0) {
      index = FT_Get_Char_Index(face, cp437_alternative(c));
    }
    // Shades and blocks are area patterns, not strokes: emboldening would
    // only fill them in.
    const bool pattern = (code >= 0xB0 && code <= 0xB2) || (code >= 0xDB && code <= 0xDF);
    if (index != 0) {
      render_glyph(face, index, font.bold() && !pattern, static_cast<int>(ascender), set, code);
    }
    // A character the face lacks, or draws as nothing although it is no
    // blank, comes from the fallback glyphs (nearest-neighbour scaling).
    const bool blank = code == ' ' || code == 255;
    if (!blank && set.ink_count(code) == 0 && fallback != nullptr && fallback->width > 0 &&
        fallback->height > 0) {
      for (int y = 0; y < set.height; ++y) {
        for (int x = 0; x < set.width; ++x) {
          if (fallback->at(code, x * fallback->width / set.width,
                           y * fallback->height / set.height)) {
            set.set(code, x, y);
          }
        }
      }
    }
  }
  return set;
}

}  // namespace zyl59::console
