// PRINT on the calculator's printer. A print line is four quarters of 5
// characters, each loaded from a 10-digit number of printer codes: OP 01
// to OP 04 load the quarters, OP 05 prints the line, OP 00 clears it, OP 06
// prints the display with quarter 4 beside it, PRT prints the display.
#include "pass2/print_statement.h"

#include <algorithm>
#include <string>

#include "pass1/pass1.h"
#include "pass2/expression.h"
#include "pass2/listing.h"
#include "pass2/operands.h"
#include "pass2/pass2.h"
#include "pass2/translators.h"
#include "tables/text.h"

namespace zyl59 {

namespace {

bool begins_with_quote(const std::string& t) { return !t.empty() && t.front() == '"'; }

// FIX takes one digit.
constexpr int kMostDecimals = 9;

// Scans one item from position i with the parenthesis depth given: stops
// past the last token or at a "," or ";" outside parentheses, and returns
// that position. comma tells whether it stopped at a ",".
int scan_item(const RunState& s, int i, int& depth, bool& comma) {
  do {
    const std::string& t = s.TokenList.peek(i);
    if (ends_with(t, "(")) {
      depth += 1;
    } else if (t == ")") {
      depth -= 1;
    }
    i += 1;
  } while (i <= s.token_count &&
           !((s.TokenList.peek(i) == "," || s.TokenList.peek(i) == ";") && depth == 0));
  comma = i <= s.token_count && s.TokenList.peek(i) == ",";
  return i;
}

bool is_text_item(const std::string& first) {
  return ends_with(first, "$") || ends_with(first, "$(");
}

// PRINT USING: the image's decimals and form are taken, and the prefix
// removed; the format keys follow once the items are known.
void begin_print_using(Run& r, PrintList& p) {
  RunState& s = r.s;
  p.using_flag = kTrue;
  for (int k = 1; k <= s.image_count; ++k) {
    if (s.ImageTable(k, 0) == s.TokenList.peek(4)) {
      const std::string& image = s.ImageTable(k, 1);
      const std::size_t dot = image.find('.');
      const int position = dot == std::string::npos ? 0 : static_cast<int>(dot) + 1;
      if (ends_with(image, "^^^")) {
        p.engineering_image = kTrue;
        p.image_decimals = std::min(10 - position, kMostDecimals);
      } else {
        p.image_decimals = std::min(12 - position, kMostDecimals);
      }
      p.image_found = kTrue;
      break;
    }
  }
  if (p.image_found == kFalse) {
    report_translation_error(r);
  }
  // USING, the image line number and the separator after it (whatever
  // token that is); a statement that ends earlier has no items.
  remove_tokens(s, 3, std::min(3, s.token_count - 2));
}

// The display format of the image, keyed on a line of its own at the start
// of a statement whose first item is no text. A statement that starts with
// text keys the format only before its first number.
void emit_display_format(Run& r, PrintList& p, bool text_first) {
  if (p.image_found == kFalse || text_first) {
    return;
  }
  if (p.engineering_image == kTrue) {
    emit_keystrokes(r, "ENG  FIX" + number_text(p.image_decimals), 1);
  } else {
    emit_keystrokes(r, "FIX" + number_text(p.image_decimals), 1);
  }
  p.display_format_on = kTrue;
}

// Before the keys of a text quarter (a literal, a label, a text value): the
// display shows the text's codes as keyed, with no format.
void leave_display_format(Run& r, PrintList& p) {
  if (p.display_format_on == kFalse) {
    return;
  }
  if (p.engineering_image == kTrue) {
    emit_separated(r, "INV ENG ");
  }
  emit_separated(r, "INV FIX ");
  p.display_format_on = kFalse;
}

// Before a number that the image formats.
void enter_display_format(Run& r, PrintList& p) {
  if (p.image_found == kFalse || p.display_format_on == kTrue) {
    return;
  }
  const std::string fix = "FIX" + number_text(p.image_decimals) + " ";
  emit_separated(r, p.engineering_image == kTrue ? "ENG " + fix : fix);
  p.display_format_on = kTrue;
}

// The quarters hold whatever the calculator's pending operations left in
// them: a print line that loads fewer than four clears them first. OP 00
// comes after the value of the first quarter is computed, so that the
// item's own arithmetic is cleared too.
void clear_quarters(Run& r) { emit_separated(r, "OP 00"); }

// A quoted text of up to 15 characters printed as a line of its own loads
// fewer than four quarters.
bool literal_leaves_quarters(const std::string& token) { return literal_text(token).size() <= 15; }

// The item that prints the line of the label at token i: the first item
// after it that is no TAB item. A text value prints with OP 05 all four
// quarters, of which the label and the text load two; a number prints with
// OP 06, which shows the label's quarter alone.
bool label_printed_beside_text(const RunState& s, int i) {
  int j = i + 2;
  while (s.TokenList.peek(j) == "TAB(") {
    int depth = 0;
    bool comma = false;
    // The TAB item, its separator, the plotted character and the
    // separator after it.
    j = scan_item(s, j, depth, comma) + 3;
  }
  return is_text_item(s.TokenList.peek(j));
}

// An item with nothing in it prints nothing. Such an item is ended by a
// separator at the start of the list or right after another separator;
// that separator is dropped, so PRINT X;;Y is PRINT X;Y, PRINT ; is PRINT
// and PRINT X;; is PRINT X;.
void drop_empty_items(RunState& s) {
  int depth = 0;
  bool after_separator = true;
  int i = 3;
  while (i <= s.token_count) {
    const std::string& t = s.TokenList(i);
    const bool separator = depth == 0 && (t == ";" || t == ",");
    if (separator && after_separator) {
      remove_tokens(s, i, 1);
      continue;
    }
    if (!begins_with_quote(t)) {
      if (ends_with(t, "(")) {
        depth += 1;
      } else if (t == ")") {
        depth -= 1;
      }
    }
    after_separator = separator;
    i += 1;
  }
}

void translate_expression_item(Run& r, PrintList& p, int& i) {
  RunState& s = r.s;
  s.expression_start = i;
  int depth = 0;
  bool comma = false;
  i = scan_item(s, i, depth, comma);
  s.expression_end = i - 1;
  const std::string first = s.TokenList(s.expression_start);
  if (p.all_text_flag == kTrue) {
    leave_display_format(r, p);
    emit_keystrokes(r, "( ", 0);
    translate_expression(r);
    // The first item of a line of fewer than four items.
    const bool clear = p.print_quarter == 1 && p.text_items_left < 4;
    emit_separated(r, std::string(") ") + (clear ? "OP 00 " : "") + "OP" +
                          number_text(p.print_quarter % 5) + " ");
    p.text_items_left -= 1;
    p.print_quarter += 1;
    if (p.print_quarter == 5) {
      emit_keystrokes(r, " OP 05 OP 00", 1);
      // The next item starts a new print line.
      p.print_quarter = 1;
    }
    return;
  }
  if (first == "TAB(") {
    p.tab_flag = kTrue;
  } else if (is_text_item(first)) {
    leave_display_format(r, p);
  } else {
    enter_display_format(r, p);
  }
  emit_keystrokes(r, "( ", 0);
  translate_expression(r);
  emit_separated(r, ") ");
  if (p.tab_flag == kTrue) {
    // The one-character text after TAB is what OP 07 plots; it is not
    // encoded.
    emit_keystrokes(r, "", 1);
    p.tab_flag = kFalse;
    i += 1;
    const std::string& plotted = s.TokenList.peek(i);
    if (plotted.size() == 3 && begins_with_quote(plotted)) {
      i += 1;
    } else {
      report_translation_error(r);
    }
    return;
  }
  // A text beside a label prints as text: quarter 1 with the label in
  // quarter 4, as OP 06 prints a number beside it. The label's keys
  // cleared the quarters; a text alone clears them itself.
  if (is_text_item(first)) {
    emit_keystrokes(
        r, p.semicolon_flag == kTrue ? "OP 01 OP 05 OP 00 " : "OP 00 OP 01 OP 05 OP 00 ", 1);
  } else if (p.semicolon_flag == kTrue) {
    emit_keystrokes(r, "OP 06 OP 00 ", 1);
  } else {
    emit_keystrokes(r, "PRT ", 1);
  }
  p.semicolon_flag = kFalse;
}

}  // namespace

void analyse_print_list(Run& r, PrintList& p) {
  RunState& s = r.s;
  // Quoted items separated by ";" become one quoted text: "AB";"CD";"EF"
  // is "ABCDEF".
  for (int i = 3; i <= s.token_count - 1; ++i) {
    while (ends_with(s.TokenList.peek(i), "\"") && s.TokenList.peek(i + 1) == ";" &&
           begins_with_quote(s.TokenList.peek(i + 2))) {
      s.TokenList(i) = drop_last_char(s.TokenList(i)) + s.TokenList(i + 2).substr(1);
      remove_tokens(s, i + 1, 2);
    }
  }
  // Every item a text variable or text element, separated by ";".
  p.all_text_flag = kTrue;
  int depth = s.parenthesis_depth;
  int i = 3;
  int start = 3;
  p.text_items_left = 0;
  for (;;) {
    p.text_items_left += 1;
    bool comma = false;
    i = scan_item(s, i, depth, comma);
    if (comma) {
      p.all_text_flag = kFalse;
    }
    const std::string& first = s.TokenList.peek(start);
    if (begins_with_quote(first) ||
        (!first.empty() && is_digit_char(static_cast<unsigned char>(first.front())))) {
      p.all_text_flag = kFalse;
    }
    if (!contains(first, "$")) {
      p.all_text_flag = kFalse;
    }
    if (p.all_text_flag == kFalse || i > s.token_count) {
      return;
    }
    if (!is_text_item(first)) {
      p.all_text_flag = kFalse;
      return;
    }
    start = i + 1;
    if (s.TokenList.peek(start).empty()) {
      return;
    }
  }
}

void emit_print_codes(Run& r, PrintList& p) {
  std::string text = literal_text(p.literal_text);
  const bool label = p.semicolon_flag == kTrue;
  if (label) {
    p.print_quarter = 4;
    text = text.substr(0, 4);
  } else {
    p.print_quarter = 1;
    text = text.substr(0, 20);
  }
  if (text.empty()) {
    // The quarter is loaded from the display: key an empty text.
    emit_keystrokes(r, " 0", 0);
  }
  const int n = static_cast<int>(text.size());
  for (int k = 1; k <= n; ++k) {
    emit_printer_code(r, text[static_cast<std::size_t>(k - 1)]);
    if (k % 5 == 0) {
      emit_keystrokes(r, " OP" + number_text(p.print_quarter) + " ", 0);
      p.print_quarter += 1;
    }
  }
  if (label) {
    emit_keystrokes(r, " OP 04 ", 0);
    return;
  }
  // The line is printed and cleared, so that a shorter text printed later
  // shows nothing of this one.
  if (n == 20) {
    emit_keystrokes(r, " OP 5", 0);
    emit_keystrokes(r, " OP 00", 1);
  } else if (n == 5 || n == 10 || n == 15) {
    emit_keystrokes(r, " OP 05 OP 00", 1);
  } else {
    // The last quarter is filled with blanks on the right, so that its
    // characters follow the others with no gap (a value of fewer than 10
    // digits would stand at the right of its quarter).
    for (int k = n; n > 0 && k % 5 != 0; ++k) {
      emit_printer_code(r, ' ');
    }
    emit_keystrokes(r, " OP" + number_text(p.print_quarter), 0);
    emit_keystrokes(r, " OP 05 OP 00", 1);
  }
}

void translate_print_statement(Run& r) {
  RunState& s = r.s;
  PrintList p;
  if (s.TokenList.peek(3) == "USING") {
    begin_print_using(r, p);
  }
  drop_empty_items(s);
  if (s.token_count == 2) {
    emit_display_format(r, p, false);
    emit_keystrokes(r, "ADV", 1);
    if (p.using_flag == kTrue) {
      emit_keystrokes(r, "INV ENG INV FIX", 1);
    }
    return;
  }
  p.all_text_flag = kFalse;
  p.print_quarter = 1;
  analyse_print_list(r, p);
  const std::string& first = s.TokenList(3);
  emit_display_format(r, p, begins_with_quote(first) || is_text_item(first));
  p.semicolon_flag = kFalse;
  p.tab_flag = kFalse;
  for (int i = 3; i <= s.token_count; ++i) {
    const std::string& t = s.TokenList(i);
    if (begins_with_quote(t)) {
      p.literal_text = t;
      // A ";" that ends the statement makes no label.
      if (s.TokenList.peek(i + 1) == ";" && i != s.token_count - 1) {
        p.semicolon_flag = kTrue;
      }
      leave_display_format(r, p);
      if (p.semicolon_flag == kTrue ? label_printed_beside_text(s, i)
                                    : literal_leaves_quarters(t)) {
        clear_quarters(r);
      }
      emit_print_codes(r, p);
      i += 1;  // the separator, whatever token it is
      continue;
    }
    translate_expression_item(r, p, i);
  }
  // Quarters loaded since the last print make a last line.
  if (p.all_text_flag == kTrue && p.print_quarter != 1) {
    emit_keystrokes(r, " OP 05 OP 00", 1);
  }
  // A label that no number was printed beside (one before a TAB item)
  // must not show up in a later print.
  if (p.semicolon_flag == kTrue) {
    emit_keystrokes(r, "OP 00", 1);
  }
  if (p.using_flag == kTrue) {
    emit_keystrokes(r, "INV ENG INV FIX", 1);
  }
}

}  // namespace zyl59
