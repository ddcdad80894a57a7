// The in-memory back end: no window and no drawing. Keys come from a byte
// stream (a newline is Enter); when the stream is exhausted while the
// program waits for a key, that counts as closing the window.
#pragma once

#include <istream>
#include <memory>

#include "console/backend.h"
#include "console/sound.h"

namespace zyl59::console {

class HeadlessBackend : public Backend {
 public:
  // sound may be null: the tone is then only a pause of its length.
  HeadlessBackend(std::istream& keys, Sound* sound);

  void set_title(const std::string& title) override { title_ = title; }
  void select_font(std::shared_ptr<const TrueTypeFont> font) override { font_ = std::move(font); }
  void set_size(int rows) override { size_rows_ = rows; }
  std::optional<int> poll_key() override;
  void discard_keys() override {}
  bool stop_requested() const override { return stopped_; }
  void tone(double hertz, double seconds) override;
  void pause(double seconds) override;

  const std::string& title() const { return title_; }
  const TrueTypeFont* font() const { return font_.get(); }
  int size_rows() const { return size_rows_; }
  int tones() const { return tones_; }
  // When set, pauses return at once (in-process tests).
  void set_instant(bool instant) { instant_ = instant; }

 private:
  std::istream& keys_;
  Sound* sound_;
  std::string title_;
  std::shared_ptr<const TrueTypeFont> font_;
  int size_rows_ = 0;
  int tones_ = 0;
  bool stopped_ = false;
  bool instant_ = false;
};

}  // namespace zyl59::console
