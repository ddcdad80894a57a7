// A TrueType font loaded with FreeType from a copy of its file in memory.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zyl59::console {

class TrueTypeFont {
 public:
  ~TrueTypeFont();
  TrueTypeFont(const TrueTypeFont&) = delete;
  TrueTypeFont& operator=(const TrueTypeFont&) = delete;

  // Loads the file at the given pixel size; monospace and bold come from
  // the style options ("monospace,bold"). Returns nullptr when the file is
  // missing, unreadable or not a font.
  static std::shared_ptr<const TrueTypeFont> load(const std::string& path, int pixel_size,
                                                  const std::string& options);

  int pixel_size() const { return pixel_size_; }
  bool bold() const { return bold_; }
  bool monospace() const { return monospace_; }
  const std::string& path() const { return path_; }
  // The font file's bytes (the memory face reads from them).
  const std::vector<unsigned char>& data() const { return data_; }
  // FreeType handles, as void* so that users need not include FreeType.
  void* library() const { return library_; }
  void* face() const { return face_; }

 private:
  TrueTypeFont() = default;
  std::string path_;
  int pixel_size_ = 0;
  bool bold_ = false;
  bool monospace_ = false;
  std::vector<unsigned char> data_;
  void* library_ = nullptr;
  void* face_ = nullptr;
};

// The file the platform uses for the compiler's font path. The path is
// given as the compiler builds it ("\" separators). When SYSTEMROOT is not
// set, the Courier New face is looked up through fontconfig instead; an
// empty result means nothing was found.
std::string resolve_font_file(const std::string& path, bool systemroot_set);

}  // namespace zyl59::console
