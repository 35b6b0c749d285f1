// The report's fixed-size inputs filled to the last byte: the editor's text
// fields without a NUL, and the operating system's 50-byte answers.
#include <algorithm>
#include <cstring>
#include <string>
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

}  // namespace
