// The text screen as a pure model: cells, cursor, colours and the printing
// rules the compiler's layouts rely on. No platform code here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zyl59::console {

struct Cell {
  unsigned char ch = ' ';  // code page 437
  std::uint8_t fg = 7;     // 0..15
  std::uint8_t bg = 0;     // 0..7
  bool operator==(const Cell&) const = default;
};

class Screen {
 public:
  static constexpr int kColumns = 80;

  explicit Screen(int rows = 25);

  int rows() const { return rows_; }
  // Cursor row and column, both from 1. The column is 81 while the cursor is
  // held at the end of a row that a print filled up to column 80.
  int row() const { return row_; }
  int column() const { return col_; }
  int foreground() const { return fg_; }
  int background() const { return bg_; }

  // Places a text at the cursor: when it does not fit in the rest of the row
  // and the cursor is not at column 1, a line end comes first; a text longer
  // than the row wraps onto the following rows.
  void print(std::string_view text);
  // Moves to column 1 of the next row, scrolling at the bottom of the
  // scrolling area (rows 1 to rows - 1; the last row never scrolls).
  void line_end();
  // Number form: "-" or a blank, the digits, one blank; printed as one item.
  void print_number(long value);
  // Tab to column n (n above 80 modulo 80, n below 1 as 1).
  void tab(int n);
  void locate(int row, int col);
  void color(int fg, int bg);
  void clear();
  // Rebuilds the screen with the given number of rows, cleared.
  void resize(int rows);

  const Cell& cell(int row, int col) const;
  // The characters of one row (80 bytes).
  std::string row_text(int row) const;

 private:
  void put(unsigned char ch);
  void advance_row();
  void scroll_up();
  void blank_row(int row);

  int rows_;
  int row_ = 1;
  int col_ = 1;
  int fg_ = 7;
  int bg_ = 0;
  std::vector<Cell> cells_;
};

// The number form of the console: "-" or a blank, the digits, a blank.
std::string number_form(long value);

}  // namespace zyl59::console
