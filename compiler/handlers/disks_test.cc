// DISK, DISK_EA, DISK_LINEND and DISK_TABS: the disk table as a whole file.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compile_fixture.h"
#include "hexdiff.h"
#include "settings_testing.h"

namespace {

using namespace settings_testing;
using testing_kprofile::Compile;
using testing_kprofile::LineMessages;
using testsupport::BytesEqual;

struct Drive {
  char drive;
  uint32_t selected, flags;
};

// The disk table with these drives, the first record after the header.
Bytes DiskTable(const std::vector<Drive>& drives) {
  Bytes b;
  b.Header().U8(kTagDiskTable).U32(384);
  for (const Drive& d : drives) b.U8(d.drive).Zero(3).U32(d.selected).U32(d.flags);
  b.Zero(384 - 12 * drives.size());
  return b;
}

TEST(Disks, SelectionAndFlags) {
  struct Case {
    std::string lines;
    std::vector<Drive> drives;
  } const cases[] = {
      {"DISK = C,D\nDISK_LINEND = CRLF\n", {{'C', 1, 3}, {'D', 1, 3}}},
      {"DISK = C\nDISK_EA = OFF\nDISK = D\nDISK_TABS = ON\n", {{'C', 0, 16}, {'D', 1, 4}}},
      {"DISK = A: B:\n", {{'A', 1, 0}, {'B', 1, 0}}},          // the first character of each token
      {"disk = c\td;e\n", {{'C', 1, 0}, {'D', 1, 0}}},          // upper-cased; ';' is part of a token
      {"DISK = C\nDISK_TABS = ON\nDISK_EA = OFF\nDISK = D\nDISK = C\n", {{'C', 1, 20}, {'D', 0, 0}}},
      {"DISK = C C\n", {{'C', 1, 0}}},
      {"DISK = C\nDISK_TABS = ON\nDISK_TABS = ASIS\n", {{'C', 1, 0}}},
      {"DISK = C\nDISK_TABS = ON\nDISK_TABS = OFF\n", {{'C', 1, 0}}},
      {"DISK = C\nDISK_LINEND = CR\nDISK_LINEND = LF\n", {{'C', 1, 2}}},
      {"DISK = C\nDISK_TABS = ON\nDISK_EA = OFF\nDISK_LINEND = CRLF\nDISK_LINEND = ASIS\n", {{'C', 1, 20}}},
      {"DISK = C\nDISK_EA = OFF\nDISK_EA = on\n", {{'C', 1, 0}}},
      {"DISK = ,\n", {}},                                       // a table with no drives
      {"DISK = C\nDISK = ,\nDISK_EA = OFF\n", {{'C', 0, 0}}},   // nothing selected, nothing changed
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.lines);
    auto r = Compile(k.lines);
    EXPECT_EQ(LineMessages(r.messages), "");
    EXPECT_TRUE(BytesEqual(Finish(DiskTable(k.drives)), r.output));
  }
}

TEST(Disks, Failures) {
  struct Case {
    std::string lines;
    std::vector<Drive> drives;
    bool table;
    std::string messages;
  } const cases[] = {
      {"DISK_TABS = ON\n", {}, false,
       "Disk specific Disk tabs setting definition line found before disk definition\n" +
           SyntaxError("disk tabs", "DISK_TABS = ON")},
      {"DISK_EA = OFF\n", {}, false,
       "Disk specific Disk EA setting definition line found before disk definition\n" +
           SyntaxError("disk EA", "DISK_EA = OFF")},
      {"DISK_LINEND = CR\n", {}, false,
       "Disk specific Disk linend character definition line found before disk definition\n" +
           SyntaxError("disk linend", "DISK_LINEND = CR")},
      {"DISK\n", {}, false, SyntaxError("disk", "DISK")},
      {"DISK C\n", {}, false, "Invalid format for disk information definition line\n" + SyntaxError("disk", "DISK C")},
      // DISK without a value leaves no table, so the scope check still fails.
      {"DISK =\nDISK_EA = ON\n", {}, false,
       SyntaxError("disk", "DISK =") + "Disk specific Disk EA setting definition line found before disk definition\n" +
           SyntaxError("disk EA", "DISK_EA = ON")},
      {"DISK = C\nDISK_EA = yes\n", {{'C', 1, 0}}, true,
       "Invalid Disk EA setting YES supplied\n" + SyntaxError("disk EA", "DISK_EA = yes")},
      {"DISK = C\nDISK_LINEND = UNIX\n", {{'C', 1, 0}}, true,
       "Invalid Disk Linend setting UNIX supplied\n" + SyntaxError("disk linend", "DISK_LINEND = UNIX")},
      {"DISK = C\nDISK_TABS = 8\n", {{'C', 1, 0}}, true,
       "Invalid Disk Tabs setting 8 supplied\n" + SyntaxError("disk tabs", "DISK_TABS = 8")},
      {"DISK = C\nDISK_TABS ON\n", {{'C', 1, 0}}, true,
       "Invalid format for Disk tabs setting definition line\n" + SyntaxError("disk tabs", "DISK_TABS ON")},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.lines);
    auto r = Compile(k.lines);
    EXPECT_EQ(LineMessages(r.messages), k.messages);
    EXPECT_TRUE(BytesEqual(Finish(k.table ? DiskTable(k.drives) : Bytes().Header()), r.output));
  }
}

TEST(Disks, ThirtyOneDrivesAtMost) {
  // 31 drives fill the table up to its end mark; a line that would add a
  // 32nd is refused whole: no drive added, the selection kept.
  std::string drives31, line31 = "DISK =";
  for (int i = 0; i < 31; ++i) drives31 += static_cast<char>('0' + i);
  for (char d : drives31) line31 += std::string(" ") + d;
  std::vector<Drive> table;
  for (char d : drives31) table.push_back({d, 1, d == '0' ? 16u : 0u});

  auto r = Compile("DISK = 0\nDISK_EA = OFF\n" + line31 + "\nDISK = 0 Z\nDISK = [\n");
  EXPECT_EQ(LineMessages(r.messages), "Too many disks defined, the limit is 31\n" + SyntaxError("disk", "DISK = 0 Z") +
                                          "Too many disks defined, the limit is 31\n" + SyntaxError("disk", "DISK = ["));
  EXPECT_TRUE(BytesEqual(Finish(DiskTable(table)), r.output));

  // Naming only drives the table has still works when it is full.
  r = Compile(line31 + "\nDISK = 5,7\nDISK_TABS = ON\n");
  EXPECT_EQ(LineMessages(r.messages), "");
  table.clear();
  for (char d : drives31) table.push_back({d, d == '5' || d == '7' ? 1u : 0u, d == '5' || d == '7' ? 4u : 0u});
  EXPECT_TRUE(BytesEqual(Finish(DiskTable(table)), r.output));

  // One line naming 32 drives before any table exists writes nothing.
  r = Compile(line31 + " Z\n");
  EXPECT_EQ(LineMessages(r.messages),
            "Too many disks defined, the limit is 31\n" + SyntaxError("disk", line31 + " Z"));
  EXPECT_TRUE(BytesEqual(Finish(Bytes().Header()), r.output));
}

TEST(Disks, OneTableWhereTheFirstDiskLineStands) {
  auto r = Compile("BRACKETS = ()\nDISK = C\nEXTENSION = C\nDISK = D\nDISK_LINEND = LF\n");
  EXPECT_EQ(LineMessages(r.messages), "");
  Bytes b;
  b.Header().U8(kTagBracketList).Raw(Bin("()\0\0", 4));  // 11-15
  b.U8(kTagDiskTable).Fill().U32(384);                 // tag at 16, size at 20
  b.U8('C').Zero(3).U32(0).U32(0).U8('D').Zero(3).U32(1).U32(2).Zero(384 - 24);
  EXPECT_TRUE(BytesEqual(FinishC(b, ExtRecord()), r.output));
}

}  // namespace
