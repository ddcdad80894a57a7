// Whole runs of kv4 (headless) through start-up, source selection and the
// pass loops.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "tests/support/kv4_runner.h"

namespace zyl59::test {
namespace {

const std::string kBox1 = std::string(1, '\xB3');

std::string padded(const std::string& s, size_t n) {
  std::string t = s;
  t.resize(n, ' ');
  return t;
}

TEST(RunTest, HelpBoxRows) {
  Kv4Folder f;
  // No key for the help box's wait: the run stops there with the box shown.
  const auto r = f.run({"/H"}, "");
  EXPECT_EQ(r.status, 255);
  EXPECT_EQ(r.row(1), "");
  const std::string indent(8, ' ');
  EXPECT_EQ(r.rows[1], indent + "\xDA" + " ZYL59 Cross Compiler from Dartmouth BASIC to TI-59 AOS  " +
                           "\xBF" + std::string(13, ' '));
  const char* texts[] = {
      "",
      " Usage: KV4 {nomefile} {/H|/?} {/L|/P} {/25|/43|/50}",
      " where",
      "  /H or /? --> help (this text)",
      "  /L --> press a key to view/compile next BASIC line",
      "  /P --> press a key to view/compile next BASIC screen",
      "  /25 /43 /50 --> view on 25,43,50 lines",
      "",
      " Note: Illegal switches are ignored.",
      "",
      " See file 'ZYL59MAN.PDF' for Dartmouth BASIC syntax and",
      " its implememtation in this cross-compiler.",
  };
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(r.rows[static_cast<size_t>(2 + i)],
              indent + kBox1 + padded(texts[i], 57) + kBox1 + std::string(13, ' '))
        << "row " << 3 + i;
  }
  EXPECT_EQ(r.rows[14], indent + "\xC0" + std::string(38, '\xC4') + " * PRESS A KEY * " +
                            std::string(2, '\xC4') + "\xD9" + std::string(13, ' '));
  // Only the title is in reverse video.
  EXPECT_EQ(r.background[1].substr(8, 59), "0" + std::string(57, '7') + "0");
  EXPECT_EQ(r.foreground[1].substr(9, 57), std::string(57, '0'));
  EXPECT_EQ(r.background[2].substr(8, 59), std::string(59, '0'));
}

TEST(RunTest, HelpIsFollowedByTheRun) {
  Kv4Folder f;
  f.write("PROG.BAS", "10 END\r\n");
  const auto r = f.run({"PROG", "/?"}, "x");
  // After the key the source is read: pass one's banner shows.
  EXPECT_EQ(r.row(2), "       ZYL59 PASS ONE : DATA IDENTIFICATION");
}

TEST(RunTest, ScreenSizes) {
  struct Case {
    std::vector<std::string> args;
    size_t rows;
  };
  const Case cases[] = {{{"/43"}, 43}, {{"/50"}, 50}, {{"/43", "/25"}, 25}, {{}, 25}};
  for (const auto& c : cases) {
    Kv4Folder f;
    const auto r = f.run(c.args, "");
    EXPECT_EQ(r.rows.size(), c.rows);
    EXPECT_EQ(r.row(3), "BASIC file name ['*' for files list] ?");
  }
}

TEST(RunTest, TitleBarAndPrompt) {
  Kv4Folder f;
  const auto r = f.run({}, "");
  EXPECT_EQ(r.status, 255);
  EXPECT_EQ(r.rows[0], std::string(24, ' ') + "ZYL-59 CROSS COMPILER (Rel. 5B)" + std::string(25, ' '));
  EXPECT_EQ(r.background[0], std::string(80, '7'));
  EXPECT_EQ(r.foreground[0], std::string(80, '0'));
  EXPECT_EQ(r.row(2), "");
  EXPECT_EQ(r.row(3), "BASIC file name ['*' for files list] ?");
  EXPECT_EQ(r.background[2], std::string(80, '0'));
}

TEST(RunTest, FileListThenName) {
  Kv4Folder f;
  f.write("PROG.BAS", "10 END\r\n");
  f.write("OTHER.bas", "10 END\r\n");
  const auto listed = f.run({}, "*\n");
  EXPECT_EQ(listed.row(3), "BASIC file name ['*' for files list] ? *");
  EXPECT_EQ(listed.row(8), "OTHER   .BAS      PROG    .BAS");
  EXPECT_NE(listed.row(9).find(" Bytes free"), std::string::npos);

  // After the name the rows from 4 down are blanked and pass one begins.
  const auto named = f.run({}, "*\nprog\n");
  EXPECT_EQ(named.row(3), "BASIC file name ['*' for files list] ? prog");
  EXPECT_EQ(named.row(5), "       ZYL59 PASS ONE : DATA IDENTIFICATION");
  EXPECT_EQ(named.text().find("Bytes free"), std::string::npos);
}

TEST(RunTest, EmptyAnswerAsksAgain) {
  Kv4Folder f;
  f.write("PROG.BAS", "10 END\r\n");
  const auto r = f.run({}, "\nPROG\n");
  EXPECT_EQ(r.row(5), "       ZYL59 PASS ONE : DATA IDENTIFICATION");
}

TEST(RunTest, MissingSourceIsFileNotFoundWithoutListing) {
  Kv4Folder f;
  const auto r = f.run({"NOPE"}, "");
  EXPECT_EQ(r.row(7), "File not found");
  EXPECT_EQ(r.status, 255);
  EXPECT_FALSE(r.has_file("NOPE.SOA"));
}

TEST(RunTest, NoFilesToListIsFileNotFound) {
  Kv4Folder f;
  const auto r = f.run({}, "*\n");
  EXPECT_EQ(r.row(7), "File not found");
  EXPECT_EQ(r.status, 255);
}

TEST(RunTest, MissingSettingsFile) {
  Kv4Folder f;
  std::filesystem::remove(f.path() / "zyl59.ini");
  const auto r = f.run({"PROG"}, "");
  EXPECT_EQ(r.row(7), "File not found");
  EXPECT_EQ(r.status, 255);
}

TEST(RunTest, EntryPointDefaultAndExplicit) {
  Kv4Folder f;
  f.write("PROG.BAS", "1 REM HEADER\r\n\r\n10 END\r\n");
  // 50 rows: the pass-one report and pass two's first rows do not scroll
  // the top of the screen away.
  const auto d = f.run({"PROG", "/50"}, "\n");
  // Banner rows 1-3, the header bar, one empty row, the question.
  EXPECT_EQ(d.row(4), "1 REM HEADER");
  EXPECT_EQ(d.background[3], std::string(79, '7') + "0");
  EXPECT_EQ(d.row(5), "");
  EXPECT_EQ(d.row(6), "BASIC line entry point [10]?  -->  10");
  EXPECT_EQ(d.foreground[5].substr(29, 9), "EEEEEEEEE");
  EXPECT_EQ(d.row(7), "");
  EXPECT_EQ(d.row(8), "1 REM HEADER");

  const auto e = f.run({"PROG", "/50"}, "100\n");
  EXPECT_EQ(e.row(6), "BASIC line entry point [10]? 100");
  EXPECT_EQ(e.row(7), "1 REM HEADER");
}

TEST(RunTest, NoHeaderLinesGiveTwoEmptyRows) {
  Kv4Folder f;
  f.write("PROG.BAS", "\r\n10 END\r\n");
  const auto r = f.run({"PROG", "/50"}, "5\n");
  EXPECT_EQ(r.row(3), std::string(68, '*'));
  EXPECT_EQ(r.row(4), "");
  EXPECT_EQ(r.row(5), "");
  EXPECT_EQ(r.row(6), "BASIC line entry point [10]? 5");
  EXPECT_EQ(r.row(7), "10 END");
}

TEST(RunTest, LineModeWaitsOncePerLine) {
  Kv4Folder f;
  f.write("PROG.BAS", "10 REM A\r\n\r\n20 REM B\r\n30 REM C\r\n");
  // Enough keys for the three lines: pass one ends (with the END error of
  // its last line) and the run reaches its final prompt.
  const auto full = f.run({"PROG", "/L"}, "\nabc");
  EXPECT_NE(full.text().find("PASS TWO NOT POSSIBLE: 1  ERRORS !"), std::string::npos);
  EXPECT_EQ(full.status, 1);
  // One key short: the run is still waiting after the third line.
  const auto short_of_one = f.run({"PROG", "/L"}, "\nab");
  EXPECT_EQ(short_of_one.status, 255);
  EXPECT_EQ(short_of_one.text().find("PASS TWO NOT POSSIBLE"), std::string::npos);
}

TEST(RunTest, PageModePausesWhenTheScreenIsFull) {
  Kv4Folder f;
  std::string source = "\r\n";  // no header lines
  for (int n = 1; n <= 40; ++n) {
    source += std::to_string(n * 10) + " REM LINE " + std::to_string(n) + "\r\n";
  }
  f.write("PROG.BAS", source);
  // Banner (3 rows), two empty rows, the entry question and its echo row:
  // the first line is on row 8; the line on row 23 leaves the cursor on
  // row 24, so the pause comes after the 16th line.
  const auto r = f.run({"PROG", "/P"}, "\n");
  EXPECT_EQ(r.status, 255);
  EXPECT_EQ(r.row(23), "160 REM LINE 16");
  EXPECT_EQ(r.row(24), "----- More -----");
  EXPECT_EQ(r.foreground[23].substr(0, 16), std::string(16, '8'));
  // After the key the screen is cleared and output goes on from row 1.
  const auto next = f.run({"PROG", "/P"}, "\nx");
  EXPECT_EQ(next.row(1), "170 REM LINE 17");
}

// The listing of an earlier run stays as it was until this run makes the
// new one: when pass two begins, or, empty, when pass one counts errors. A
// run stopped before (its input ending at the entry point, at a line pause
// of pass one or at the register question) keeps it; one stopped once
// pass two has begun leaves it empty. Registers past 32767 leave it empty
// too, with the report.
TEST(RunTest, AnEarlierListingIsReplacedOnlyByANewOne) {
  const std::string old_listing = "LBL A\r\n1 PRT\r\nR/S\r\n";
  const std::string program = crlf_lines({"10 DATA 5", "20 READ X", "30 PRINT X", "40 END"});
  struct Case {
    const char* name;
    std::string source;
    std::vector<std::string> args;
    const char* keys;
    int status;
    bool kept;               // the earlier listing is left as it was
    const char* listing;     // else the new listing begins so ("" when empty)
    const char* report_row;  // a row of the report, or nullptr
  };
  const Case cases[] = {
      {"input ends at the entry point", program, {"PROG"}, "", 255, true, "", nullptr},
      {"input ends at a line pause of pass one", program, {"PROG", "/L"}, "\n", 255, true, "",
       nullptr},
      {"input ends at the register question", program, {"PROG"}, "\n", 255, true, "", nullptr},
      {"input ends at the DATA question", program, {"PROG"}, "\n\n", 255, false, "", nullptr},
      {"errors of pass one", crlf_lines({"10 PRINT X", "20 STOP"}), {"PROG"}, "\n", 1, false, "",
       "PASS TWO NOT POSSIBLE: 1  ERRORS !"},
      {"registers past 32767", crlf_lines({"10 DIM A(20000), B(20000)", "20 END"}), {"PROG"},
       "\n\n\n\n", 1, false, "", "COMPILATION REPORT: FOUND 1 ERROR(S) !"},
      {"a clean compilation", program, {"PROG"}, "\n\n\n\n", 0, false, "LBL E' ",
       " Program                      : PROG"},
  };
  for (const Case& c : cases) {
    Kv4Folder f;
    f.write("PROG.BAS", c.source);
    f.write("PROG.SOA", old_listing);
    const auto r = f.run(c.args, c.keys);
    EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.text();
    const std::string listing = r.file("PROG.SOA");
    if (c.kept) {
      EXPECT_EQ(listing, old_listing) << c.name;
    } else if (std::string(c.listing).empty()) {
      EXPECT_EQ(listing, "") << c.name;
    } else {
      EXPECT_EQ(listing.rfind(c.listing, 0), 0U) << c.name << "\n" << listing;
    }
    if (c.report_row != nullptr) {
      EXPECT_NE(r.text().find(std::string("\n") + c.report_row + "\n"), std::string::npos)
          << c.name << "\n" << r.text();
    }
  }
}

// Without a sound output kv4 ends at once with its status and one line of
// its own on standard error. OpenAL Soft's wave writer opens no device when
// it is given no file; the preloaded library lets the device open but makes
// no context on it.
TEST(RunTest, NoSoundOutputSaysSoOnStandardError) {
  const char* asan_options = std::getenv("ASAN_OPTIONS");
  const std::string asan = asan_options != nullptr ? asan_options : "";
  struct Case {
    std::map<std::string, std::string> env;
    int status;
    std::string line;
  };
  const std::string tail = " (ALSOFT_DRIVERS=null gives a silent one)\n";
  const Case cases[] = {
      {{{"ALSOFT_DRIVERS", "wave"}, {"ALSOFT_CONF", "wave.conf"}},
       111,
       "kv4: no sound output device can be opened: OpenAL opens none" + tail},
      {{{"ALSOFT_DRIVERS", "null"},
        {"LD_PRELOAD", NO_CONTEXT_PRELOAD_PATH},
        // The sanitizer's runtime then no longer comes first.
        {"ASAN_OPTIONS", asan + ":verify_asan_link_order=0"}},
       222,
       "kv4: no sound output device can be opened: OpenAL makes no context on it" + tail},
  };
  for (const auto& c : cases) {
    Kv4Folder f;
    f.write("wave.conf", "[wave]\nfile =\n");
    f.write("PROG.BAS", "10 END\r\n");
    auto env = c.env;
    // Read as OpenAL Soft loads, before kv4 enters its folder: a full path.
    if (env.count("ALSOFT_CONF") != 0) {
      env["ALSOFT_CONF"] = (f.path() / env["ALSOFT_CONF"]).string();
    }
    const auto run = f.run({"PROG"}, "", env);
    EXPECT_EQ(run.status, c.status) << c.line;
    const auto at = run.stderr_text.find("kv4:");
    EXPECT_EQ(at == std::string::npos ? run.stderr_text : run.stderr_text.substr(at), c.line);
    EXPECT_FALSE(run.has_file("PROG.SOA"));
  }
}

}  // namespace
}  // namespace zyl59::test
