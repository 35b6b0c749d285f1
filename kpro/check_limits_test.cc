// Files the compiler writes at the edges of its input that the checker must
// accept, and the corruptions next to them that it must still report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check.h"
#include "expected_layout.h"
#include "test_builder.h"

using namespace klayout;

namespace kpro {
namespace {

std::string Problems(const std::vector<Problem>& problems) {
  std::string out;
  for (const Problem& p : problems) out += std::to_string(p.offset) + ": " + p.message + "\n";
  return out;
}

// "EXTENSION =<a 60-character name>" opens a section but names nothing:
// the compiler writes no extension record and a name table holding only
// its closing entry.
TEST(CheckLimits, EmptyNameTableWithoutRecordsIsSound) {
  testing::Builder b;
  EXPECT_EQ(b.NameTable({}), 12u);
  std::string file = b.Finish();
  EXPECT_EQ(file.size(), 81u);
  EXPECT_EQ(Problems(CheckFile(file)), "");
}

// The most names the compiler keeps, here all of them for one record (the
// names of one EXTENSION line share its section's record).
TEST(CheckLimits, NameTableOfTheMostNamesIsSound) {
  testing::Builder b;
  uint32_t x = b.Extension();
  std::vector<testing::Builder::Name> names;
  for (uint32_t i = 0; i < kMaxNames; ++i) names.push_back({"N" + std::to_string(i), 0, x});
  b.NameTable(names);
  EXPECT_EQ(Problems(CheckFile(b.Finish())), "");
}

TEST(CheckLimits, NameTableWithNamesStillNeedsItsRecords) {
  testing::Builder b;
  uint32_t table = b.NameTable({{"C", 0, 12}});
  std::string problems = Problems(CheckFile(b.Finish()));
  EXPECT_NE(problems.find(std::to_string(table) + ": extension name table without extension records"),
            std::string::npos)
      << problems;
}

TEST(CheckLimits, SecondEmptyNameTableIsReported) {
  testing::Builder b;
  b.NameTable({});
  uint32_t second = b.NameTable({});
  std::string problems = Problems(CheckFile(b.Finish()));
  EXPECT_NE(problems.find(std::to_string(second) + ": second extension name table"), std::string::npos)
      << problems;
}

// BRACKETS=,\x0e\x01 as the compiler once wrote it: the items after the
// list's empty item begin with the tag of a global switch word, but its fill
// bytes are wrong: they are left with the list, not taken for a record, and
// reported as items no reader should meet (the compiler now ends a list at
// its first empty item).
TEST(CheckLimits, ItemsAfterAnEmptyItemThatFrameABadRecord) {
  testing::Builder b;
  b.U8(kTagBracketList).U8(0).Raw("\x0e\x01").U8(0).U8(0);
  EXPECT_EQ(Problems(CheckFile(b.Finish())), "13: bracket list has items after its ending empty item\n");
}

}  // namespace
}  // namespace kpro
