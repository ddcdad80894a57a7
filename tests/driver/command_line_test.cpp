/*
 * Drives the start-up steps against a MemoryRun. parse_command_line splits the command into a
 * source name, the /L and /P modes and a size switch. read_settings takes the source directory
 * from the first line of zyl59.ini, and read_header_lines counts the program's lead lines.
 * select_source builds the source, listing and stem paths, and create_listing is what finally
 * empties the listing. The tests also check which file numbers each step leaves open.
 */
#include "driver/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "driver/pass_loops.h"
#include "tests/support/memory_run.h"

namespace zyl59 {
namespace {

TEST(CommandLineTest, SourceNameAndSwitches) {
  struct Case {
    const char* command;
    const char* name;
    int rows;
    int line_mode;
    int page_mode;
  };
  // Names are upper-cased. "/LP" sets line mode but not page mode. An empty command gives no name,
  // 25 rows and both modes off.
  const Case cases[] = {
      {"PROG /L /P", "PROG", 25, kTrue, kFalse},
      {"PROG/P", "PRO", 25, kFalse, kTrue},  // the character before "/" is dropped
      {"/50", "", 50, kFalse, kFalse},
      {"/43 /25", "", 25, kFalse, kFalse},   // "/25" is tested first
      {"prog", "PROG", 25, kFalse, kFalse},
      {"prog /250", "PROG", 25, kFalse, kFalse},
      {"X /LP", "X", 25, kTrue, kFalse},
      {"A /P /43", "A", 43, kFalse, kTrue},
      {"", "", 25, kFalse, kFalse},
  };
  for (const auto& c : cases) {
    test::MemoryRun m;
    m.run().command_line = c.command;
    parse_command_line(m.run());
    EXPECT_EQ(m.state().source_path, c.name) << c.command;
    EXPECT_EQ(m.state().screen_rows, c.rows) << c.command;
    // The size must reach both the run state and the console, which is resized to match.
    EXPECT_EQ(m.con().rows(), c.rows) << c.command;
    EXPECT_EQ(m.state().line_mode, c.line_mode) << c.command;
    EXPECT_EQ(m.state().page_mode, c.page_mode) << c.command;
  }
}

TEST(CommandLineTest, SizeSwitchGoesToTheBuiltInFont) {
  test::MemoryRun m;
  m.run().command_line = "/43";
  parse_command_line(m.run());
  // size_rows records the row count passed to the backend's font switch.
  EXPECT_EQ(m.backend().size_rows(), 43);
  test::MemoryRun n;
  n.run().command_line = "PROG";
  parse_command_line(n.run());
  EXPECT_EQ(n.backend().size_rows(), 0);  // no switch: the start-up font stays
}

TEST(SettingsTest, SourceDirectoryFromTheFirstLine) {
  struct Case {
    const char* contents;
    const char* directory;
  };
  // Only the text after the first '=' counts, and the key is not checked, so "DIR=" works like
  // "SRC=". A trailing backslash is added unless the value already ends in a separator, so "A=B=C"
  // gives "B=C\". An empty first line gives just "\", even when the second line names a directory.
  const Case cases[] = {
      {"SRC=C:\\BASIC\r\nignored\r\n", "C:\\BASIC\\"},
      {"C:\\BASIC\\\r\n", "C:\\BASIC\\"},
      {"DIR=\r\n", "\\"},
      {"\r\nSRC=X\r\n", "\\"},
      {"SRC=/home/u/src/\n", "/home/u/src/"},
      {"A=B=C", "B=C\\"},
  };
  for (const auto& c : cases) {
    test::MemoryRun m;
    m.write_file("zyl59.ini", c.contents);
    read_settings(m.run());
    EXPECT_EQ(m.state().source_directory, c.directory) << c.contents;
    // File number 1 must be closed again after the settings are read.
    EXPECT_FALSE(m.run().files.is_open(1));
  }
}

// A missing settings file fails with 53 and an empty one with 62.
TEST(SettingsTest, MissingAndEmptySettingsFile) {
  test::MemoryRun m;
  try {
    read_settings(m.run());
    FAIL();
  } catch (const RuntimeFailure& f) {
    EXPECT_EQ(f.number, 53);
  }
  m.write_file("zyl59.ini", "");
  try {
    read_settings(m.run());
    FAIL();
  } catch (const RuntimeFailure& f) {
    EXPECT_EQ(f.number, 62);
  }
}

TEST(HeaderLinesTest, LinesUpToTheFirstBlankLineAtMostFive) {
  struct Case {
    const char* source;
    int count;
  };
  // A line of blanks ends the header like an empty one, the count stops at 5, and a blank first
  // line gives 0.
  const Case cases[] = {
      {"\r\n10 REM A\r\n", 0},
      {"1 REM A\r\n2 REM B\r\n3 REM C", 3},
      {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n", 5},
      {"1 REM A\r\n   \r\n3 REM C\r\n", 1},
      {"", 0},
  };
  for (const auto& c : cases) {
    test::MemoryRun m;
    m.write_file("P.BAS", c.source);
    m.state().source_path = "P.BAS";
    read_header_lines(m.run());
    EXPECT_EQ(m.state().header_line_count, c.count) << c.source;
    EXPECT_FALSE(m.run().files.is_open(1));
  }
  // The table keeps each header line without its CR LF.
  test::MemoryRun m;
  m.write_file("P.BAS", "1 REM A\r\n2 REM B\r\n\r\n10 END\r\n");
  m.state().source_path = "P.BAS";
  read_header_lines(m.run());
  EXPECT_EQ(m.state().HeaderLineTable(1), "1 REM A");
  EXPECT_EQ(m.state().HeaderLineTable(2), "2 REM B");
}

TEST(SelectSourceTest, ExtensionRule) {
  struct Case {
    const char* name;
    const char* source;
    const char* listing;
    const char* stem;
  };
  // A name without .BAS gets .BAS appended, and one ending in .BAS is kept. PROG.TXT becomes
  // PROG.TXT.BAS. A.BAS.X is opened as named, yet its stem is cut at .BAS, giving A.SOA.
  const Case cases[] = {
      {"PROG", "D\\PROG.BAS", "D\\PROG.SOA", "D\\PROG"},
      {"PROG.BAS", "D\\PROG.BAS", "D\\PROG.SOA", "D\\PROG"},
      {"PROG.TXT", "D\\PROG.TXT.BAS", "D\\PROG.TXT.SOA", "D\\PROG.TXT"},
      {"A.BAS.X", "D\\A.BAS.X", "D\\A.SOA", "D\\A"},
  };
  for (const auto& c : cases) {
    test::MemoryRun m;
    std::filesystem::create_directories(m.folder() / "D");
    // Skipping the two characters "D\" leaves the file name to create inside folder D.
    const std::string file = c.source + 2;
    m.write_file("D/" + file, "10 END\r\n");
    m.state().source_directory = "D\\";
    m.state().source_path = c.name;
    select_source(m.run());
    EXPECT_EQ(m.state().program_name, c.name);
    EXPECT_EQ(m.state().source_path, c.source);
    EXPECT_EQ(m.state().listing_path, c.listing);
    EXPECT_EQ(m.state().listing_stem, c.stem);
    EXPECT_TRUE(m.run().files.is_open(1));
    // The listing is made when pass two begins.
    EXPECT_FALSE(m.run().files.is_open(2));
    m.run().files.close_all();
  }
}

// The .BAS cut looks only at the file name, so "OLD.BASE\" stays whole and the listing goes into
// that folder.
TEST(SelectSourceTest, ABasInTheSourceDirectoryDoesNotCutThePath) {
  test::MemoryRun m;
  std::filesystem::create_directories(m.folder() / "OLD.BASE");
  m.write_file("OLD.BASE/PROG.BAS", "10 END\r\n");
  m.state().source_directory = "OLD.BASE\\";
  m.state().source_path = "PROG";
  select_source(m.run());
  EXPECT_EQ(m.state().source_path, "OLD.BASE\\PROG.BAS");
  EXPECT_EQ(m.state().listing_path, "OLD.BASE\\PROG.SOA");
  EXPECT_EQ(m.state().listing_stem, "OLD.BASE\\PROG");
  create_listing(m.run());
  m.run().files.close_all();
  EXPECT_TRUE(std::filesystem::exists(m.folder() / "OLD.BASE" / "PROG.SOA"));
  EXPECT_FALSE(std::filesystem::exists(m.folder() / "OLD.SOA"));
}

// Choosing the source leaves the listing of an earlier run as it is; pass
// two creates the new one empty, and a run that ends before keeps the old.
TEST(SelectSourceTest, TheListingIsCreatedEmptyWhenPassTwoBegins) {
  test::MemoryRun m;
  m.write_file("PROG.BAS", "10 END\r\n");
  m.write_file("PROG.SOA", "old listing");
  m.state().source_directory = "";
  m.state().source_path = "PROG";
  select_source(m.run());
  // select_source alone neither sets the flag nor touches the old listing.
  EXPECT_EQ(m.state().listing_created_flag, kFalse);
  EXPECT_EQ(m.read_file("PROG.SOA"), "old listing");
  create_listing(m.run());
  m.run().files.close_all();
  EXPECT_EQ(m.state().listing_created_flag, kTrue);
  EXPECT_EQ(m.read_file("PROG.SOA"), "");
}

}  // namespace
}  // namespace zyl59
