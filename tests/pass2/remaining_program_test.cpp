// Whole programs with DATA, READ, RESTORE, INPUT, user functions, CHANGE and
// SWAP: the pre-optimizer listing of an in-process compile, and the real
// kv4 run to its compilation report with the optimized listing.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/compile_run.h"
#include "tests/support/kv4_runner.h"

namespace zyl59::test {
namespace {

// A fixture file of this test's folder, with CR LF line ends.
std::string fixture(const std::string& name) {
  return read_crlf_file(std::string(REMAINING_FIXTURES) + "/" + name);
}

struct Program {
  const char* name;
  const char* keys;  // entry point, register base, memory areas
};

const Program kPrograms[] = {
    {"READDATA", "\n\n\n\n"},
    {"FUNCSWAP", "\n\n\n\n"},
};

TEST(RemainingProgramTest, ListingBeforeTheOptimizer) {
  for (const Program& p : kPrograms) {
    const auto r = compile_in_process(fixture(std::string(p.name) + ".BAS"), p.keys);
    EXPECT_EQ(r.status, 0) << p.name << "\n" << r.screen;
    EXPECT_EQ(r.state.error_count, 0) << p.name;
    EXPECT_EQ(r.listing, fixture(std::string(p.name) + ".pre.SOA")) << p.name;
  }
}

TEST(RemainingProgramTest, OptimizedListingOfTheWholeRun) {
  for (const Program& p : kPrograms) {
    const auto r =
        compile_in_process(fixture(std::string(p.name) + ".BAS"), p.keys, "PROG", false);
    EXPECT_EQ(r.status, 0) << p.name << "\n" << r.screen;
    EXPECT_EQ(r.listing, fixture(std::string(p.name) + ".SOA")) << p.name;
  }
}

TEST(RemainingProgramTest, Kv4RunsToTheCompilationReport) {
  struct Report {
    const char* name;
    const char* steps;
    const char* partition;
    const char* warnings;  // lines after the partition, each with its line end
    const char* start;
  };
  const std::string indent(24, ' ');
  const Report reports[] = {
      {"READDATA", " Number of steps occupied     : 130",
       " Partition for data registers : 3 OP 17 with 720 steps available.", "",
       "RAD CMS SBR ADV E' [to initialize DATA]"},
      // Started at line 10, the program runs through the DIM of line 20
      // into the first function's RTN.
      {"FUNCSWAP", " Number of steps occupied     : 320",
       " Partition for data registers : 4 OP 17 with 640 steps available.",
       " WARNING: LINE 20 RUNS INTO DEF LINE 30 AND STOPS THERE !\n", "RAD CMS SBR DSZ"},
  };
  for (const Report& rep : reports) {
    Kv4Folder f;
    f.write(std::string(rep.name) + ".BAS", fixture(std::string(rep.name) + ".BAS"));
    const auto r = f.run({rep.name}, "\n\n\n\n");
    EXPECT_EQ(r.status, 0) << rep.name << "\n" << r.text();
    EXPECT_EQ(r.file(std::string(rep.name) + ".SOA"), fixture(std::string(rep.name) + ".SOA"))
        << rep.name;
    EXPECT_FALSE(r.has_file(std::string(rep.name) + ".OPT")) << rep.name;
    const std::string rule(62, '-');
    const std::string want = rule + "\n Program                      : " + rep.name + "\n" +
                             rep.steps + "\n" + rep.partition + "\n" + rep.warnings +
                             " For program execution: [PGM 01 if in 'ZENTRAMOLUXIA' mode]\n" +
                             indent + rep.start + "\n" + indent + "GTO A R/S\n" + rule;
    EXPECT_NE(r.text().find(want), std::string::npos) << rep.name << "\n" << r.text();
  }
}

}  // namespace
}  // namespace zyl59::test
