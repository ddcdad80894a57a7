/*
 * Checks whether a listing keys in word by word as shown. listing_words joins the words of every
 * keystroke line into one stream. KeyingCheck then walks that stream with one index: it sorts each
 * key by the operands it takes, checks those operands, and skips past them. Each problem is saved
 * as a text that starts at the current key.
 */
#include "pass3/keying.h"

#include <array>
#include <initializer_list>

#include "pass3/key_words.h"
#include "tables/built_in_list.h"
#include "tables/text.h"

namespace zyl59 {

namespace {

bool is_one_of(std::string_view word, std::initializer_list<std::string_view> keys) {
  for (std::string_view k : keys) {
    if (word == k) {
      return true;
    }
  }
  return false;
}

bool is_digit_word(std::string_view word) { return word.size() == 1 && is_digit_string(word); }

// The words of every keystroke line of the listing, in order.
std::vector<std::string_view> listing_words(std::string_view listing) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (start < listing.size()) {
    std::size_t end = listing.find('\n', start);
    if (end == std::string_view::npos) {
      end = listing.size();
    }
    std::string_view line = listing.substr(start, end - start);
    start = end + 1;
    // Dropping a carriage return keeps a CRLF line end from sticking to the line's last word.
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos || line[first] == '{') {
      continue;
    }
    for (const KeyWord& w : split_key_words(line)) {
      words.push_back(w.text);
    }
  }
  return words;
}

class KeyingCheck {
 public:
  explicit KeyingCheck(std::vector<std::string_view> words) : words_(std::move(words)) {}

  std::vector<std::string> run() {
    while (i_ < words_.size()) {
      const std::string_view key = words_[i_];
      // INV FIX ends the fixed format and INV SBR returns: no operand.
      const bool after_inv = i_ > 0 && words_[i_ - 1] == "INV";
      // This test comes before the label and digit branches. Without it, INV SBR would take the
      // next word as a label, and INV FIX would take it as a digit.
      if (after_inv && is_one_of(key, {"FIX", "SBR"})) {
        i_ += 1;
      } else if (is_one_of(key, {"LBL", "GTO", "SBR", "GE", "EQ"})) {
        label(key, 1);
        // The key and its label are skipped even when the label fails, so the walk keeps its place
        // in the stream.
        i_ += 2;
      } else if (is_one_of(key, {"IFF", "DSZ"})) {
        one_digit(key);
        label(key, 2);
        i_ += 3;
      } else if (is_one_of(key, {"STF", "FIX"})) {
        one_digit(key);
        i_ += 2;
      } else if (is_register_key(key) || is_one_of(key, {"OP", "PGM"})) {
        two_digits(key);
        i_ += 2;
      } else {
        if (!is_digit_word(key) && !is_key_mnemonic(key)) {
          fault(1, "no key");
        }
        i_ += 1;
      }
    }
    // The faults are moved out, so run is called once for each check.
    return std::move(faults_);
  }

 private:
  // Past the end of the stream this gives an empty word, so a key at the very end is checked
  // against an empty operand.
  std::string_view word(std::size_t n) const {
    return i_ + n < words_.size() ? words_[i_ + n] : std::string_view();
  }

  void fault(std::size_t count, const std::string& why) {
    std::string text;
    // The fault text joins count words from the current key but stops at the end of the stream,
    // for example "STO 4 3: the digit after it becomes the register's second digit".
    for (std::size_t n = 0; n < count && i_ + n < words_.size(); ++n) {
      text += (n == 0 ? "" : " ") + std::string(words_[i_ + n]);
    }
    faults_.push_back(text + ": " + why);
  }

  // The label of a jump or LBL, at operand n: one key of the keyboard.
  void label(std::string_view, std::size_t n) {
    const std::string_view l = word(n);
    if (!is_key_mnemonic(l) || !is_keyable_label(l)) {
      fault(n + 1, "the label is no single key");
    }
  }

  // A flag or register that the key takes as one digit ("05" is keyed 5).
  void one_digit(std::string_view) {
    const std::string_view w = word(1);
    // "5" and "05" pass; "15" and "005" fail.
    const bool ok = is_digit_string(w) && !w.empty() &&
                    (w.size() == 1 || (w.size() == 2 && w[0] == '0'));
    if (!ok) {
      fault(2, "the key takes one digit");
    }
  }

  // A register or number that the key takes as two digits.
  void two_digits(std::string_view) {
    const std::string_view w = word(1);
    if (w.empty() || w.size() > 2 || !is_digit_string(w)) {
      fault(2, "the key takes two digits");
    } else if (w.size() == 1 && !word(2).empty() && is_digit_string(word(2).substr(0, 1))) {
      fault(3, "the digit after it becomes the register's second digit");
    }
  }

  std::vector<std::string_view> words_;
  std::size_t i_ = 0;
  std::vector<std::string> faults_;
};

}  // namespace

std::vector<std::string> keying_faults(std::string_view listing) {
  return KeyingCheck(listing_words(listing)).run();
}

}  // namespace zyl59
