/*
 * Loads a TrueType file into memory and opens it as a FreeType face at a fixed pixel size. It also
 * finds the font file for a compiler path, asking fontconfig when SYSTEMROOT is unset.
 */
#include "console/truetype_font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <fstream>
#include <iterator>

namespace zyl59::console {

TrueTypeFont::~TrueTypeFont() {
  // The face is released before the library that created it.
  if (face_ != nullptr) {
    FT_Done_Face(static_cast<FT_Face>(face_));
  }
  if (library_ != nullptr) {
    FT_Done_FreeType(static_cast<FT_Library>(library_));
  }
}

std::shared_ptr<const TrueTypeFont> TrueTypeFont::load(const std::string& path, int pixel_size,
                                                       const std::string& options) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return nullptr;
  }
  // From here on the font is held in a shared_ptr, so each early return releases whatever FreeType
  // handles were already stored.
  std::shared_ptr<TrueTypeFont> font(new TrueTypeFont());
  font->path_ = path;
  font->pixel_size_ = pixel_size;
  // A plain substring search: "monospace,bold" sets both flags.
  font->bold_ = options.find("bold") != std::string::npos;
  font->monospace_ = options.find("monospace") != std::string::npos;
  font->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (font->data_.empty()) {
    return nullptr;
  }
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) {
    return nullptr;
  }
  font->library_ = lib;
  FT_Face face = nullptr;
  // The memory face reads from data_, which lives as long as the font object.
  if (FT_New_Memory_Face(lib, font->data_.data(), static_cast<FT_Long>(font->data_.size()), 0,
                         &face) != 0) {
    return nullptr;
  }
  font->face_ = face;
  // Bitmap-only faces are refused; a width of 0 asks FreeType for the same size as the height.
  if (!FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size)) != 0) {
    return nullptr;
  }
  return font;
}

std::string resolve_font_file(const std::string& path, bool systemroot_set) {
  std::string file = path;
  // For example, a\b.ttf becomes a/b.ttf.
  std::replace(file.begin(), file.end(), '\\', '/');
  if (systemroot_set) {
    return file;
  }
  // No Windows font folder on this platform: ask fontconfig for the face.
  std::string found;
  if (FcInit() == FcFalse) {
    return found;
  }
  // The given path plays no part here; substitution lets fontconfig return its closest face when
  // Courier New itself is absent.
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Courier New"));
  if (pattern == nullptr) {
    return found;
  }
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match != nullptr) {
    FcChar8* f = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &f) == FcResultMatch && f != nullptr) {
      found = reinterpret_cast<const char*>(f);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return found;
}

}  // namespace zyl59::console
