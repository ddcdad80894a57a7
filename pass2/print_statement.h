// PRINT: quoted text in printer codes over the four quarters of a print
// line, numbers, text variables, labels, TAB and PRINT USING.
#pragma once

#include <string>

#include "tables/run.h"

namespace zyl59 {

// The working values of one PRINT statement.
struct PrintList {
  // -1 for PRINT USING.
  int using_flag = kFalse;
  // Digits after the decimal point of the PRINT USING image.
  int image_decimals = 0;
  // -1 when the PRINT USING image line was found.
  int image_found = kFalse;
  // -1 when the image ends in "^^^": numbers print in engineering form.
  int engineering_image = kFalse;
  // -1 while the keys of the statement leave the display in the image's
  // format. OP 01 to OP 04 read the display as the format shows it (under
  // FIX the decimals with their trailing zeros, under ENG only 8 digits),
  // so a text quarter is keyed with the format off.
  int display_format_on = kFalse;
  // -1 when every item is a text variable or text element.
  int all_text_flag = kFalse;
  // The items of an all-text list not yet loaded into a quarter.
  int text_items_left = 0;
  // Next quarter of the print line to load: 1 to 4, 5 when it is full.
  int print_quarter = 1;
  // -1 when the quoted item is followed by ";" and is not the last item:
  // it is the label of the item that follows.
  int semicolon_flag = kFalse;
  int tab_flag = kFalse;
  // The quoted item being encoded, with its quotes.
  std::string literal_text;
};

// Joins quoted items separated by ";" into one quoted text, sets the
// all-text flag and counts the items of an all-text list.
void analyse_print_list(Run& r, PrintList& p);
// Writes the printer codes of one quoted item and the keys that load them
// into the print quarters; a label goes to quarter 4 and leaves the line
// open for the number beside it.
void emit_print_codes(Run& r, PrintList& p);

}  // namespace zyl59
