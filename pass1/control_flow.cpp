// Jump targets and the checks of the statements that steer the flow: GOTO,
// GOSUB, IF, ON..GOTO, FOR, NEXT, WHILE, WEND, CHANGE and print images.
#include <string>

#include "pass1/checks.h"
#include "pass1/pass1.h"
#include "pass1/tokenizer.h"
#include "tables/text.h"

namespace zyl59 {

namespace {

bool has_relational_token(const Run& r) {
  for (int k = 3; k <= r.s.token_count; ++k) {
    if (is_relational_operator(token(r, k))) {
      return true;
    }
  }
  return false;
}

// A condition that is one flag variable, with or without NOT before it.
bool is_lone_flag_condition(const Run& r) {
  if (token(r, 3) != "NOT") {
    return ends_with(token(r, 3), "%");
  }
  return ends_with(token(r, 4), "%");
}

void record_target(Run& r, const std::string& line) {
  r.s.target_line = line;
  record_jump_target(r);
}

// The innermost open WHILE opened inside the innermost open FOR: a NEXT
// would close that FOR across the WHILE's loop.
bool while_open_inside_for(const RunState& s) {
  return s.while_depth >= 1 && s.WhileOpenForDepth(s.while_depth) >= s.for_depth;
}

// The innermost open FOR opened inside the innermost open WHILE: a WEND
// would close that WHILE across the FOR's loop.
bool for_open_inside_while(const RunState& s) {
  return s.for_depth >= 1 && s.ForOpenWhileDepth(s.for_depth) >= s.while_depth;
}

}  // namespace

bool same_line_number(std::string_view a, std::string_view b) {
  if (is_digit_string(a) && is_digit_string(b)) {
    return without_leading_zeros(a) == without_leading_zeros(b);
  }
  return a == b;
}

void record_jump_target(Run& r) {
  RunState& s = r.s;
  for (int i = 1; i <= s.jump_target_count; ++i) {
    if (same_line_number(s.JumpTargetTable(i), s.target_line)) {
      return;
    }
  }
  const int n = s.jump_target_count + 1;
  s.JumpTargetTable(n) = s.target_line;
  s.jump_target_count = n;
}

void report_for_next_error(Run& r) { report_at_statement_column(r, kForNextError); }

void report_while_wend_error(Run& r) { report_at_statement_column(r, kWhileWendError); }

bool while_wend_unbalanced(const Run& r) {
  return r.s.while_depth != 0 || r.s.wend_excess_flag != kFalse;
}

void check_goto_statement(Run& r) { record_target(r, token(r, 3)); }

void check_if_statement(Run& r) {
  RunState& s = r.s;
  s.error_column = statement_column(r);
  for (int k = 3; k <= s.token_count; ++k) {
    const std::string t = token(r, k);
    if (t == "THEN" && token(r, k + 1) == "GOTO") {
      record_target(r, token(r, k + 2));
      break;
    }
    if (t == "THEN" || t == "GOTO") {
      record_target(r, token(r, k + 1));
      break;
    }
  }
  if (!has_relational_token(r) && !is_lone_flag_condition(r)) {
    report_at_statement_column(r, kIfThenError);
  }
}

void check_on_goto_statement(Run& r) {
  RunState& s = r.s;
  s.error_column = statement_column(r);
  int g = 0;
  for (int k = 3; k <= s.token_count; ++k) {
    if (token(r, k) == "GOTO") {
      g = k;
      break;
    }
  }
  if (g == 0) {
    report_at_statement_column(r, kOnGotoError);
    g = s.token_count + 1;
  }
  int j = g + 1;
  for (;;) {
    record_target(r, token(r, j));
    j += 1;
    if (j > s.token_count) {
      return;
    }
    if (token(r, j) != ",") {
      report_at_statement_column(r, kOnGotoError);
    }
    j += 1;
    if (j > s.token_count) {
      return;
    }
  }
}

bool check_for_statement(Run& r) {
  RunState& s = r.s;
  const int depth = s.for_depth + 1;
  s.ForStack(depth, 1) = token(r, 3);
  s.ForOpenWhileDepth(depth) = s.while_depth;
  s.for_depth = depth;
  if (token(r, 4) != "=") {
    report_for_next_error(r);
    return false;
  }
  bool has_to = false;
  for (int k = 5; k <= s.token_count; ++k) {
    if (token(r, k) == "TO") {
      has_to = true;
      break;
    }
  }
  if (!has_to) {
    report_for_next_error(r);
    return false;
  }
  s.for_pending_flag = kTrue;
  return true;
}

// A NEXT with no FOR open closes nothing and is reported. One that names
// the innermost FOR while a WHILE opened inside that loop is still open
// crosses the two loops: it closes its FOR and is reported.
bool check_next_statement(Run& r) {
  RunState& s = r.s;
  if (s.for_depth < 1 || token(r, 3) != s.ForStack(s.for_depth, 1)) {
    report_for_next_error(r);
    return false;
  }
  const bool crossed = while_open_inside_for(s);
  s.for_depth -= 1;
  if (crossed) {
    report_for_next_error(r);
    return false;
  }
  return true;
}

bool check_while_statement(Run& r) {
  RunState& s = r.s;
  record_target(r, token(r, 1));
  s.while_depth += 1;
  s.while_count += 1;
  if (s.while_depth >= 1) {
    s.WhileOrdinalStack(s.while_depth) = s.while_count;
    s.WhileOpenForDepth(s.while_depth) = s.for_depth;
  }
  if (!has_relational_token(r) && !is_lone_flag_condition(r)) {
    report_while_wend_error(r);
    return false;
  }
  return true;
}

// A WEND that closes no WHILE is remembered for the end of the pass, where
// it is reported even if a later WHILE left open brings the depth back to 0.
// One that closes its WHILE while a FOR opened inside that loop is still
// open crosses the two loops: it closes its WHILE and is reported.
bool check_wend_statement(Run& r) {
  RunState& s = r.s;
  if (s.while_depth >= 1) {
    const bool crossed = for_open_inside_while(s);
    s.while_wend_ordinal = s.WhileOrdinalStack(s.while_depth);
    s.while_depth -= 1;
    s.wend_pending_flag = kTrue;
    if (crossed) {
      report_while_wend_error(r);
      return false;
    }
    return true;
  }
  s.while_depth -= 1;
  s.wend_excess_flag = kTrue;
  return true;
}

void check_change_statement(Run& r) {
  r.s.error_column = statement_column(r);
  if (token(r, 4) != "TO" || (!ends_with(token(r, 3), "$") && !ends_with(token(r, 5), "$"))) {
    report_at_statement_column(r, kChangeInstructionError);
  }
  record_target(r, token(r, 1));
}

void check_image_statement(Run& r) {
  RunState& s = r.s;
  if (s.token_count >= 4) {
    std::string image = token(r, 3);
    for (int k = 4; k <= s.token_count; ++k) {
      image += token(r, k);
    }
    s.TokenList(3) = image;
  }
  const int n = s.image_count + 1;
  s.ImageTable(n, 0) = token(r, 1);
  s.ImageTable(n, 1) = token(r, 3);
  s.image_count = n;
  s.error_column = static_cast<int>(token(r, 1).size()) + 1;
  s.error_number = kImageError;
  const std::string image = token(r, 3);
  if (image.find('.') == std::string::npos) {
    report_error(r);
  }
  if (image.size() == 13) {
    if (!ends_with(image, "^^^")) {
      report_error(r);
    }
  } else if (image.size() != 12) {
    report_error(r);
  }
}

}  // namespace zyl59
