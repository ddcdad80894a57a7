#include "driver/end_of_run.h"

#include <filesystem>
#include <string>

namespace zyl59 {

int exit_status_for_count(int error_count) {
  if (error_count < 0) {
    return kAbortStatus;
  }
  return error_count >= 255 ? 254 : error_count;
}

void end_run(int error_count) { throw RunEnd{error_count}; }

void clear_lower_screen(Run& r) {
  const int row = r.con.cursor_row();
  for (int k = 0; k < r.s.screen_rows - 6; ++k) {
    r.con.print(std::string(80, ' '));
  }
  r.con.locate(row, 1);
}

void handle_fatal_error(Run& r, int failure_number) {
  r.con.line_end();
  clear_lower_screen(r);
  r.con.locate(7, 1);
  if (failure_number == failure::kFileNotFound) {
    r.con.print("File not found");
  } else {
    r.con.print("Internal error");
    r.con.print_number(failure_number);
  }
  r.con.line_end();
}

void discard_listings(Run& r) {
  RunState& s = r.s;
  r.files.close_all();
  try {
    if (s.listing_created_flag != kFalse) {
      r.files.open_write(2, s.listing_path);
      r.files.close(2);
    }
    if (s.optimized_listing_flag != kFalse &&
        std::filesystem::exists(r.files.resolve(s.listing_stem + ".OPT"))) {
      r.files.remove(s.listing_stem + ".OPT");
    }
  } catch (const RuntimeFailure&) {
    // The fatal error's own message stands; a listing that cannot be
    // emptied is left as the failure left it.
  }
}

int run_to_end(Run& r, void (*body)(Run&)) {
  int status = kAbortStatus;
  try {
    try {
      body(r);
    } catch (const RunEnd& end) {
      status = exit_status_for_count(end.status);
      // A listing that cannot be written out completely is a failure, not
      // a successful end.
      for (int n : {1, 2}) {
        r.files.close(n);
      }
    }
  } catch (const RuntimeFailure& failure) {
    discard_listings(r);
    try {
      handle_fatal_error(r, failure.number);
    } catch (const StopRequest&) {
      return kAbortStatus;
    }
    status = kAbortStatus;
  } catch (const StopRequest&) {
    // A run stopped before its end leaves what a fatal error leaves: no
    // listing cut off where the window was closed.
    discard_listings(r);
    return kAbortStatus;
  }
  r.files.close_all();
  try {
    r.con.locate(r.con.rows(), 1);
    r.con.print("Press any key to continue");
    r.con.discard_keys();
    r.con.wait_key();
  } catch (const StopRequest&) {
    // Closing the window at the final prompt keeps the status already set.
  }
  return status;
}

}  // namespace zyl59
