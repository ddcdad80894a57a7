/*
 * Keeps the text screen as a row-major vector of cells with a cursor counted from 1 and the
 * current colours. put writes one character, and advance_row and scroll_up keep the last row
 * fixed.
 */
#include "console/screen.h"

#include <algorithm>
#include <stdexcept>

#include "console/failures.h"

namespace zyl59::console {

std::string number_form(long value) {
  // For example, -42 gives "-42 " and 7 gives " 7 ": zero and positive values get a blank in the
  // sign place.
  std::string digits = std::to_string(value < 0 ? -value : value);
  return (value < 0 ? "-" : " ") + digits + " ";
}

Screen::Screen(int rows) : rows_(rows), cells_(static_cast<size_t>(rows) * kColumns) {}

void Screen::blank_row(int row) {
  for (int c = 1; c <= kColumns; ++c) {
    Cell& x = cells_[static_cast<size_t>(row - 1) * kColumns + (c - 1)];
    x = Cell{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
  }
}

void Screen::scroll_up() {
  // With 25 rows, rows 2 to 24 move up one and row 24 is blanked in the current colours; row 25 is
  // left alone.
  const int last = std::max(1, rows_ - 1);
  for (int r = 1; r < last; ++r) {
    std::copy_n(cells_.begin() + static_cast<long>(r) * kColumns, kColumns,
                cells_.begin() + static_cast<long>(r - 1) * kColumns);
  }
  blank_row(last);
}

void Screen::advance_row() {
  col_ = 1;
  const int last_scroll_row = std::max(1, rows_ - 1);
  if (row_ == rows_) {
    return;  // the last row never scrolls
  }
  // On the last scrolling row the text scrolls and the cursor stays on that row.
  if (row_ >= last_scroll_row) {
    scroll_up();
    row_ = last_scroll_row;
  } else {
    ++row_;
  }
}

void Screen::put(unsigned char ch) {
  // Column 81 marks a full row; the wrap waits for the next character, so a print that ends at
  // column 80 leaves the cursor there.
  if (col_ > kColumns) {
    if (row_ == rows_) {
      return;  // nothing wraps off the last row
    }
    advance_row();
  }
  cells_[static_cast<size_t>(row_ - 1) * kColumns + (col_ - 1)] =
      Cell{ch, static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
  ++col_;
}

void Screen::print(std::string_view text) {
  const long len = static_cast<long>(text.size());
  // At column 78, a 5-character text would end at column 82, so it starts on a new row; at column
  // 1 it simply wraps.
  if (col_ != 1 && col_ + len - 1 > kColumns) {
    line_end();
  }
  for (char c : text) {
    put(static_cast<unsigned char>(c));
  }
}

void Screen::line_end() { advance_row(); }

void Screen::print_number(long value) { print(number_form(value)); }

void Screen::tab(int n) {
  if (n > kColumns) {
    n %= kColumns;
  }
  if (n < 1) {
    n = 1;
  }
  // Moving left means a new row first: from column 10, tab(5) ends the line and prints 4 blanks.
  if (col_ > n) {
    line_end();
  }
  print(std::string(static_cast<size_t>(n - col_), ' '));
}

void Screen::locate(int row, int col) {
  if (row < 1 || row > rows_ || col < 1 || col > kColumns) {
    throw RuntimeFailure(failure::kIllegalCall);
  }
  row_ = row;
  col_ = col;
}

void Screen::color(int fg, int bg) {
  if (fg < 0 || fg > 15 || bg < 0 || bg > 7) {
    throw RuntimeFailure(failure::kIllegalCall);
  }
  fg_ = fg;
  bg_ = bg;
}

void Screen::clear() {
  for (int r = 1; r <= rows_; ++r) {
    blank_row(r);
  }
  row_ = 1;
  col_ = 1;
}

void Screen::resize(int rows) {
  rows_ = rows;
  cells_.assign(static_cast<size_t>(rows) * kColumns, Cell{});
  clear();
}

const Cell& Screen::cell(int row, int col) const {
  return cells_.at(static_cast<size_t>(row - 1) * kColumns + (col - 1));
}

std::string Screen::row_text(int row) const {
  std::string s;
  s.reserve(kColumns);
  for (int c = 1; c <= kColumns; ++c) {
    s.push_back(static_cast<char>(cell(row, c).ch));
  }
  return s;
}

}  // namespace zyl59::console
