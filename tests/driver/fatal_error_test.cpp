#include <gtest/gtest.h>

#include "tests/support/kv4_runner.h"

namespace zyl59::test {
namespace {

TEST(FatalErrorTest, MissingFontIsInternalError258OnRow7) {
  Kv4Folder f;
  const auto r = f.run({}, "", {{"SYSTEMROOT", "/nonexistent"}});
  EXPECT_EQ(r.row(7), "Internal error 258");
  EXPECT_EQ(r.rows.at(6).substr(0, 19), "Internal error 258 ");
  EXPECT_EQ(r.row(25), "Press any key to continue");
  EXPECT_EQ(r.status, 255);
}

}  // namespace
}  // namespace zyl59::test
