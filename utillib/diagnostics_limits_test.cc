// The report's fixed-size inputs filled to the last byte: the editor's text
// fields without a NUL, and the operating system's 50-byte answers.
#include <algorithm>
#include <cstring>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host.h"
#include "k2utils.h"

namespace {

std::string T(const std::string& label, const std::string& value) {
  return label + std::string(34 - label.size(), ' ') + " " + value;
}

bool Has(const std::vector<std::string>& report, const std::string& line) {
  return std::find(report.begin(), report.end(), line) != report.end();
}

// Each text field is read up to its own size: a field with no NUL gives
// all its characters and nothing of the field after it.
TEST(DiagnosticsLimits, FullTextFieldsOfTheEditorState) {
  khost::Host h;
  h.AddFile("a.c", {});
  EditorState* s = h.state();
  std::memset(s->exeName, 'N', sizeof s->exeName);
  std::memset(s->exeDate, 'D', sizeof s->exeDate);
  std::memset(s->helpFile, 'H', sizeof s->helpFile);
  std::memset(s->kpath, 'K', sizeof s->kpath);
  std::memset(s->rexxDll, 'R', sizeof s->rexxDll);
  ASSERT_EQ(h.Call(UTIL_DIAGNOSTICS), 1);
  const std::vector<std::string> report = h.Lines(h.FindFile(".KDIAG"));
  EXPECT_TRUE(Has(report, T("  EXE name:", std::string(32, 'N'))));
  EXPECT_TRUE(Has(report, T("  EXE date:", std::string(32, 'D'))));
  EXPECT_TRUE(Has(report, T("  Help file:", std::string(64, 'H'))));
  EXPECT_TRUE(Has(report, T("  KPATH:", std::string(160, 'K'))));
  bool rexx = false;
  for (const std::string& line : report) {
    if (line.find(std::string(16, 'R')) != std::string::npos) {
      rexx = true;
      EXPECT_EQ(line.find(std::string(17, 'R')), std::string::npos) << line;
    }
  }
  EXPECT_TRUE(rexx);
}

TEST(DiagnosticsLimits, OperatingSystemTextsFillTheirBuffers) {
  khost::Host h;
  h.AddFile("a.c", {});
  h.osName = std::string(60, 'o');     // the editor writes at most 49 and a NUL
  h.osVersion = std::string(60, 'v');
  ASSERT_EQ(h.Call(UTIL_DIAGNOSTICS), 1);
  const std::vector<std::string> report = h.Lines(h.FindFile(".KDIAG"));
  EXPECT_TRUE(Has(report, T("  Operating System:", std::string(49, 'o') + " version " + std::string(49, 'v'))));
}

std::vector<std::string> LinesStartingWith(const std::vector<std::string>& report, const std::string& label) {
  std::vector<std::string> found;
  for (const std::string& line : report) {
    if (line.rfind(label, 0) == 0) found.push_back(line);
  }
  return found;
}

// Undo chains whose count times element size, or whose sum, passes 64 bits
// (the editor's counts and sizes are unsigned 32-bit values): the figures
// stop at the largest 64-bit value, and every figure that fits is exact.
TEST(DiagnosticsLimits, MemoryFiguresPastSixtyFourBits) {
  const std::string kMax = "9,223,372,036,854,775,807";
  const struct {
    const char* name;
    std::vector<std::pair<uint32_t, uint32_t>> undo;  // count, element size
    int32_t counter;
    std::string undoFigure;
    std::string unaccounted;  // "" not checked
  } cases[] = {
      {"2^32 and the overhead: exact", {{65536, 65536}}, 0, "4,294,967,324", ""},
      {"2^62 and the overhead: exact", {{0x80000000u, 0x80000000u}}, 0, "4,611,686,018,427,387,932", ""},
      {"two blocks of 2^62 pass 2^63", {{0x80000000u, 0x80000000u}, {0x80000000u, 0x80000000u}}, 0, kMax,
       "-" + kMax},
      {"the largest product", {{UINT32_MAX, UINT32_MAX}}, 0, kMax, "-" + kMax},
      {"a negative counter less the largest figure", {{UINT32_MAX, UINT32_MAX}}, INT32_MIN, kMax,
       "-9,223,372,036,854,775,808"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    khost::Host h;
    FileRecord* f = h.AddFile("a.c", {"x"});
    std::vector<StackBlock> blocks(c.undo.size());
    for (size_t i = 0; i < blocks.size(); ++i) {
      blocks[i].count = c.undo[i].first;
      blocks[i].elementSize = c.undo[i].second;
      blocks[i].next = i + 1 < blocks.size() ? &blocks[i + 1] : nullptr;
    }
    f->undoBlocks = blocks.data();
    h.state()->memoryCounter = c.counter;
    ASSERT_EQ(h.Call(UTIL_DIAGNOSTICS), 1);
    const std::vector<std::string> report = h.Lines(h.FindFile(".KDIAG"));
    const std::string label = "    Undo stack memory:";
    EXPECT_TRUE(Has(LinesStartingWith(report, label), label + std::string(35 - label.size(), ' ') + c.undoFigure));
    if (!c.unaccounted.empty()) {
      const std::string balance = "  Memory unaccounted for:";
      EXPECT_EQ(LinesStartingWith(report, balance),
                std::vector<std::string>{balance + std::string(35 - balance.size(), ' ') + c.unaccounted});
    }
  }
}

}  // namespace
