// Checks a screenshot of kv4's window (binary PPM) against the screen the
// program wrote at its end (ZYL59_SCREEN: 80-character rows, then the
// foreground and the background colours of every cell in hex digits).
//
//   screen_check compare SHOT.ppm SCREEN.txt
//       succeeds when the window is 80 x rows cells of one of kv4's fonts
//       and every cell shows its character's glyph in its own colours,
//       pixel for pixel.
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "console/glyph_set.h"
#include "console/truetype_font.h"

namespace {

using zyl59::console::builtin_glyphs;
using zyl59::console::glyphs_from_truetype;
using zyl59::console::GlyphSet;
using zyl59::console::resolve_font_file;
using zyl59::console::TrueTypeFont;

using Rgb = std::array<std::uint8_t, 3>;

// The standard 16-colour text palette.
constexpr std::array<Rgb, 16> kPalette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

// The pixels are stored row by row, three bytes each in red, green, blue order, just as they
// follow a P6 header.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
  // Callers must keep x below width and y below height. For example, with width 640 the pixel
  // (2,1) starts at byte (1*640+2)*3 = 1926.
  Rgb at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) *
                          3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

// Returns false for a missing file, a header other than P6 with maximum 255, a width or height
// that is not positive, or a body shorter than width*height*3 bytes.
bool read_ppm(const std::string& path, Picture& p) {
  std::ifstream in(path, std::ios::binary);
  // The header: magic, width, height, maximum value; "#" starts a comment
  // (ImageMagick puts the window's name there).
  std::vector<std::string> fields;
  // The header is read one byte at a time until four fields have been collected, skipping white
  // space and comments between them.
  while (fields.size() < 4 && in) {
    const int c = in.get();
    // A comment runs to the end of its line and is dropped wherever it falls before the fourth
    // field.
    if (c == '#') {
      std::string comment;
      std::getline(in, comment);
    } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      continue;
    } else if (c != EOF) {
      std::string field(1, static_cast<char>(c));
      while (in && !std::isspace(in.peek())) {
        field += static_cast<char>(in.get());
      }
      // Only one white-space byte is taken after a field, because the binary body starts right
      // after the fourth field and its first byte may itself look like white space.
      in.get();  // the one white-space character after the field
      fields.push_back(field);
    }
  }
  // A failed stream also rejects a header that was cut off by the end of the file.
  if (!in || fields.size() != 4 || fields[0] != "P6" || fields[3] != "255") {
    return false;
  }
  p.width = std::stoi(fields[1]);
  p.height = std::stoi(fields[2]);
  if (p.width <= 0 || p.height <= 0) {
    return false;
  }
  p.rgb.resize(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3);
  in.read(reinterpret_cast<char*>(p.rgb.data()), static_cast<std::streamsize>(p.rgb.size()));
  // gcount tells a short body from a full one; any bytes after the body are ignored.
  return static_cast<std::size_t>(in.gcount()) == p.rgb.size();
}

// Only digits and upper-case A to F are read; anything else gives -1, which compare reports as a
// bad colour.
int hex(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// The "#RRGGBB" form takes seven characters plus the terminator, which fills text[8] exactly.
std::string colour_name(const Rgb& c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", c[0], c[1], c[2]);
  return text;
}

// The glyphs kv4 draws in cells of this size: the built-in font of that
// height, or the TrueType font of its start-up.
std::optional<GlyphSet> glyphs_for(int cw, int ch) {
  // The 25-row font is loaded ahead of the loop because the TrueType step needs it even when no
  // built-in size matches.
  const auto builtin = builtin_glyphs(25);
  // The built-in fonts for 25, 43 and 50 rows are tried in turn, and the first whose cell size
  // matches is used.
  for (const int rows : {25, 43, 50}) {
    auto g = builtin_glyphs(rows);
    if (g && g->width == cw && g->height == ch) {
      return g;
    }
  }
  const auto font = TrueTypeFont::load(
      resolve_font_file("\\Fonts\\cour.ttf", std::getenv("SYSTEMROOT") != nullptr), 20,
      "monospace,bold");
  // Without both the TrueType font and the 25-row built-in glyphs, no font is found and the caller
  // reports a failure.
  if (font && builtin) {
    auto g = glyphs_from_truetype(*font, &*builtin);
    if (g && g->width == cw && g->height == ch) {
      return g;
    }
  }
  return std::nullopt;
}

// Returns 0 when the window matches, 1 when its size, font, pixels or colours disagree, and 2 when
// the screen file is malformed.
int compare(const Picture& p, const std::string& screen_file) {
  std::ifstream in(screen_file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  // The file holds three blocks of equal length (text, foreground, background), so its line count
  // must be a non-zero multiple of 3; for example, 75 lines give 25 rows.
  if (lines.empty() || lines.size() % 3 != 0) {
    std::cerr << "cannot read the screen " << screen_file << "\n";
    return 2;
  }
  const int rows = static_cast<int>(lines.size() / 3);
  // The cell size comes from dividing the picture evenly; for example, a 640x400 shot with 25 rows
  // gives 8x16 cells.
  if (p.width % 80 != 0 || p.height % rows != 0) {
    std::cerr << "window " << p.width << "x" << p.height << " is not 80 x " << rows << " cells\n";
    return 1;
  }
  const int cw = p.width / 80;
  const int ch = p.height / rows;
  const auto glyphs = glyphs_for(cw, ch);
  if (!glyphs) {
    std::cerr << "no font of kv4 has " << cw << "x" << ch << " cells\n";
    return 1;
  }
  int faults = 0;
  auto fault = [&](int r, int c, const std::string& what) {
    // Every mismatch is counted, but only the first 20 are printed, so a wholly wrong window does
    // not flood the error output.
    if (++faults <= 20) {
      std::cerr << "row " << r << " column " << c << ": " << what << "\n";
    }
  };
  // Collects the colours the screen should show: every cell's background, plus the foreground of
  // each cell that draws a character in a colour of its own.
  std::set<Rgb> expected;
  int inked = 0;
  for (int r = 1; r <= rows; ++r) {
    const std::string& text = lines[static_cast<std::size_t>(r - 1)];
    const std::string& fgs = lines[static_cast<std::size_t>(rows + r - 1)];
    const std::string& bgs = lines[static_cast<std::size_t>(2 * rows + r - 1)];
    if (text.size() != 80 || fgs.size() != 80 || bgs.size() != 80) {
      std::cerr << "row " << r << " of the screen is not 80 cells\n";
      return 2;
    }
    for (int c = 1; c <= 80; ++c) {
      const auto code = static_cast<unsigned char>(text[static_cast<std::size_t>(c - 1)]);
      const int f = hex(fgs[static_cast<std::size_t>(c - 1)]);
      const int b = hex(bgs[static_cast<std::size_t>(c - 1)]);
      // A foreground may use any of the 16 colours, but a background only the first 8.
      if (f < 0 || b < 0 || b > 7) {
        std::cerr << "bad colour at row " << r << " column " << c << "\n";
        return 2;
      }
      const Rgb fg = kPalette[static_cast<std::size_t>(f)];
      const Rgb bg = kPalette[static_cast<std::size_t>(b)];
      // Codes 0, 32 and 255 count as blank, so their foreground is not added to the expected
      // colours.
      const bool blank = code == ' ' || code == 0 || code == 255;
      expected.insert(bg);
      if (!blank && fg != bg) {
        expected.insert(fg);
        ++inked;
      }
      // The cell must show the character's glyph, pixel for pixel.
      int wrong = 0;
      std::string first;
      for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) {
          // A set glyph pixel must show the foreground and any other pixel the background, offset
          // from the cell's top-left corner in the picture.
          const Rgb want = glyphs->at(code, x, y) ? fg : bg;
          const Rgb px = p.at((c - 1) * cw + x, (r - 1) * ch + y);
          // The test wrong++ == 0 holds only for the first wrong pixel, so first describes that
          // pixel while wrong counts them all.
          if (px != want && wrong++ == 0) {
            first = "pixel (" + std::to_string(x) + "," + std::to_string(y) + ") is " +
                    colour_name(px) + ", not " + colour_name(want);
          }
        }
      }
      if (wrong > 0) {
        fault(r, c, "character " + std::to_string(code) + ": " + std::to_string(wrong) +
                        " wrong pixels, first " + first);
      }
    }
  }
  std::set<Rgb> seen;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      seen.insert(p.at(x, y));
    }
  }
  // The colours of the whole picture must equal the expected set; a difference adds a single fault
  // and lists both sets in the order of the set.
  if (seen != expected) {
    std::string e;
    std::string s;
    for (const Rgb& c : expected) {
      e += " " + colour_name(c);
    }
    for (const Rgb& c : seen) {
      s += " " + colour_name(c);
    }
    std::cerr << "colours shown:" << s << "; colours of the screen:" << e << "\n";
    ++faults;
  }
  // The summary goes to standard output even when the check fails.
  std::cout << "cells " << cw << "x" << ch << ", " << rows << " rows, " << inked
            << " cells with characters, " << seen.size() << " colours\n";
  if (faults > 0) {
    std::cerr << faults << " faults\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  Picture p;
  // Only the compare mode with exactly two paths is accepted; anything else prints the usage line
  // and returns 2, just as an unreadable picture does.
  if (mode == "compare" && argc == 4) {
    if (!read_ppm(argv[2], p)) {
      std::cerr << "cannot read " << argv[2] << "\n";
      return 2;
    }
    return compare(p, argv[3]);
  }
  std::cerr << "usage: screen_check compare SHOT.ppm SCREEN.txt\n";
  return 2;
}
