/*
 * Loads a PSF console font, plain or gzip-compressed, as one block of glyph bitmaps and a map from
 * Unicode character to glyph number. load reads the whole file, picks the version from its leading
 * bytes and checks the header sizes against the data. It then copies the bitmaps and walks the
 * Unicode table that follows them. glyph_index and pixel answer from that state alone.
 */
#include "console/psf_font.h"

#include <zlib.h>

#include <cstddef>

namespace zyl59::console {

namespace {

// Reads the whole file; gzread passes an uncompressed file through as is.
std::optional<std::vector<std::uint8_t>> read_file(const std::string& path) {
  gzFile in = gzopen(path.c_str(), "rb");
  if (in == nullptr) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[16384];
  for (;;) {
    // Reads in 16 KiB chunks until gzread returns 0; a negative count is a read or decompression
    // error and fails the whole read.
    const int n = gzread(in, chunk, sizeof chunk);
    if (n < 0) {
      gzclose(in);
      return std::nullopt;
    }
    if (n == 0) {
      break;
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  gzclose(in);
  return bytes;
}

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  // Little-endian, so the bytes 0x10 0x00 0x00 0x00 give 16.
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// Decodes one UTF-8 character at b[at]; returns its length, 0 when it is
// malformed.
std::size_t utf8_char(const std::vector<std::uint8_t>& b, std::size_t at, char32_t& u) {
  const std::uint8_t lead = b[at];
  std::size_t n = 0;
  if (lead < 0x80) {
    u = lead;
    return 1;
  }
  // The lead byte sets the length and gives the first payload bits: for 0xC3 0xA9, the value is 3,
  // then (3 << 6) | 0x29 = 0xE9.
  if ((lead & 0xE0) == 0xC0) {
    n = 2;
    u = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    n = 3;
    u = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    n = 4;
    u = lead & 0x07;
  } else {
    return 0;
  }
  if (at + n > b.size()) {
    return 0;
  }
  for (std::size_t i = 1; i < n; ++i) {
    if ((b[at + i] & 0xC0) != 0x80) {
      return 0;
    }
    u = (u << 6) | (b[at + i] & 0x3F);
  }
  return n;
}

}  // namespace

std::optional<PsfFont> PsfFont::load(const std::string& path) {
  const auto file = read_file(path);
  if (!file) {
    return std::nullopt;
  }
  const std::vector<std::uint8_t>& b = *file;
  PsfFont font;
  std::size_t glyphs_at = 0;
  std::size_t table_at = 0;
  bool utf8_table = false;
  if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
    // Version 1: 8 pixels wide, 256 or 512 glyphs, 16-bit table entries.
    const std::uint8_t mode = b[2];
    // A font without bit 0x02 has no Unicode table and is refused; bit 0x01 selects 512 glyphs
    // over 256.
    if ((mode & 0x02) == 0) {
      return std::nullopt;
    }
    font.width_ = 8;
    font.height_ = b[3];
    font.glyph_count_ = (mode & 0x01) != 0 ? 512 : 256;
    font.row_bytes_ = 1;
    font.glyph_bytes_ = font.height_;
    glyphs_at = 4;
  } else if (b.size() >= 32 && b[0] == 0x72 && b[1] == 0xB5 && b[2] == 0x4A && b[3] == 0x86) {
    // Version 2: a header of its own size, UTF-8 table entries.
    const std::uint32_t header = le32(b, 8);
    const std::uint32_t flags = le32(b, 12);
    const std::uint32_t count = le32(b, 16);
    const std::uint32_t glyph_bytes = le32(b, 20);
    const std::uint32_t height = le32(b, 24);
    const std::uint32_t width = le32(b, 28);
    // A width from 9 to 16 needs 2 bytes per row, so a 9x16 glyph must take exactly 32 bytes. Any
    // other glyph size is refused, as is a side above 64, a count above 65536 or a clear lowest
    // flag bit.
    if ((flags & 1) == 0 || width == 0 || width > 64 || height == 0 || height > 64 ||
        count == 0 || count > 65536 || glyph_bytes != (width + 7) / 8 * height) {
      return std::nullopt;
    }
    font.width_ = static_cast<int>(width);
    font.height_ = static_cast<int>(height);
    font.glyph_count_ = static_cast<int>(count);
    font.row_bytes_ = static_cast<int>((width + 7) / 8);
    font.glyph_bytes_ = static_cast<int>(glyph_bytes);
    glyphs_at = header;
    utf8_table = true;
  } else {
    return std::nullopt;
  }
  if (font.height_ == 0) {
    return std::nullopt;
  }
  const std::size_t glyph_data =
      static_cast<std::size_t>(font.glyph_count_) * static_cast<std::size_t>(font.glyph_bytes_);
  // Compared by subtraction once glyphs_at is known to be in range, so no sum can wrap. For
  // example, 256 glyphs of 16 bytes need 4096 bytes after the header.
  if (glyphs_at > b.size() || b.size() - glyphs_at < glyph_data) {
    return std::nullopt;
  }
  font.bitmaps_.assign(b.begin() + static_cast<std::ptrdiff_t>(glyphs_at),
                       b.begin() + static_cast<std::ptrdiff_t>(glyphs_at + glyph_data));
  table_at = glyphs_at + glyph_data;

  // The Unicode table: per glyph, the characters it shows, then (after a
  // sequence mark) character sequences, then an end mark. Only single
  // characters are used; the first glyph that names a character keeps it.
  std::size_t at = table_at;
  // Glyphs are walked in order; data that ends before every glyph has its entries stops the walk
  // and keeps what was read.
  for (int g = 0; g < font.glyph_count_ && at < b.size(); ++g) {
    bool in_sequences = false;
    for (;;) {
      if (at >= b.size()) {
        break;
      }
      char32_t u = 0;
      if (utf8_table) {
        // In version 2, 0xFF ends a glyph's entries and 0xFE starts its sequences; in version 1,
        // the 16-bit values 0xFFFF and 0xFFFE do the same.
        if (b[at] == 0xFF) {
          ++at;
          break;
        }
        if (b[at] == 0xFE) {
          in_sequences = true;
          ++at;
          continue;
        }
        const std::size_t n = utf8_char(b, at, u);
        if (n == 0) {
          return std::nullopt;
        }
        at += n;
      } else {
        if (at + 2 > b.size()) {
          at = b.size();
          break;
        }
        u = static_cast<char32_t>(b[at] | b[at + 1] << 8);
        at += 2;
        if (u == 0xFFFF) {
          break;
        }
        if (u == 0xFFFE) {
          in_sequences = true;
          continue;
        }
      }
      if (!in_sequences) {
        // emplace leaves an existing entry in place, so a character named by two glyphs stays with
        // the lower glyph number.
        font.index_.emplace(u, g);
      }
    }
  }
  if (font.index_.empty()) {
    return std::nullopt;
  }
  return font;
}

int PsfFont::glyph_index(char32_t u) const {
  const auto it = index_.find(u);
  return it == index_.end() ? -1 : it->second;
}

bool PsfFont::pixel(int glyph, int x, int y) const {
  if (glyph < 0 || glyph >= glyph_count_ || x < 0 || x >= width_ || y < 0 || y >= height_) {
    return false;
  }
  // Rows are padded to whole bytes and the leftmost pixel is the high bit: x = 10 reads byte 1 of
  // the row with mask 0x80 >> 2 = 0x20.
  const std::size_t at = static_cast<std::size_t>(glyph) * static_cast<std::size_t>(glyph_bytes_) +
                         static_cast<std::size_t>(y) * static_cast<std::size_t>(row_bytes_) +
                         static_cast<std::size_t>(x / 8);
  return (bitmaps_[at] & (0x80 >> (x % 8))) != 0;
}

std::string builtin_font_file(int rows) {
  // Any row count other than 50 or 43, including 25, gives the 16-pixel font.
  const char* name = rows == 50 ? "Uni2-VGA8" : rows == 43 ? "Uni2-VGA14" : "Uni2-VGA16";
  return std::string("/usr/share/consolefonts/") + name + ".psf.gz";
}

}  // namespace zyl59::console
