#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compile_text.h"
#include "feature_testing.h"
#include "formatting.h"
#include "hexdiff.h"
#include "profile_texts.h"
#include "requests.h"

namespace klsp {
namespace {

std::string Formatted(const std::string& text) {
  Document doc(text);
  return testing::ApplyEdits(text, Formatting(FeatureContext{doc, Encoding::kUtf16, "file:///p.def", nullptr}));
}

TEST(Formatting, WritesKeywordsInUpperCaseWithOneBlankAroundTheEquals) {
  struct Case {
    const char* input;
    const char* expected;
  } cases[] = {
      {"  insert   =   ON\n", "INSERT = ON\n"},
      {"insert =ON\n", "INSERT =ON\n"},        // a value against the '=' is one token: the '=' stays
      {"insert = ON\r\n", "INSERT = ON\r\n"},  // the line end as it was
      {"Insert= ON  /* comment\n", "INSERT = ON  /* comment\n"},  // the comment stays where it is
      {"key c-f  =  find\n", "KEY c-f  =  find\n"},               // a name before the '=': the rest as written
      {"colour   data = white on blue\n", "COLOUR   data = white on blue\n"},
      {"extension = c\nexpand_keyword = if\nexpand_replace = if (\\c)\n",
       "EXTENSION = c\nEXPAND_KEYWORD = if\nEXPAND_REPLACE = if (\\c)\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Formatted(c.input), c.expected) << c.input;
}

TEST(Formatting, LeavesALineWhoseMeaningCouldChange) {
  const char* unchanged[] = {
      "CMD_WINDOWSIZE=12\n",        // against the '=': dropped; with a blank it would not be
      "insert = ON \n",             // warned about: the trailing blank belongs to the value
      "STATUS = of\n",              // warned about
      "\tinsert = ON\n",            // a tab: the expansion depends on the column
      "wrap = off\n",               // reported (before any section)
      "unknown = 1\n",              // reported
      "* a comment line\n  \n",     // not a keyword line
  };
  for (const char* text : unchanged) EXPECT_EQ(Formatted(text), text) << text;
  EXPECT_EQ(Formatted("CMD_WINDOWSIZE=12\nbookmarks = 10\n"), "CMD_WINDOWSIZE=12\nBOOKMARKS = 10\n");
}

// Format, compile, compare with compiling the original: the same K.PRO and
// the same messages (columns aside), on every profile of the source tree.
TEST(Formatting, NeverChangesWhatAProfileOfTheTreeCompilesTo) {
  namespace fs = std::filesystem;
  std::vector<std::string> profiles;
  fs::path root(K_SOURCE_DIR);
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string path = entry.path().string();
    if (path.find("/build") != std::string::npos || path.find("/.git") != std::string::npos) continue;
    std::string text;
    if (entry.path().extension() == ".def" && testsupport::ReadFile(path, &text)) profiles.push_back(text);
    if (path.size() > 8 && path.compare(path.size() - 8, 8, "_test.cc") == 0 && testsupport::ReadFile(path, &text)) {
      for (std::string& t : ktest::ProfileTexts(text)) profiles.push_back(std::move(t));
    }
  }
  ASSERT_GT(profiles.size(), 100u);
  size_t changed = 0;
  for (const std::string& profile : profiles) {
    // The rules alone, without the check Formatting makes before it answers.
    Document doc(profile);
    FormatPlan plan = PlanFormatting(doc);
    if (plan.lines.empty()) continue;
    std::string formatted = FormattedText(doc, plan);
    ++changed;
    Compilation before = CompileText(profile), after = CompileText(formatted);
    EXPECT_TRUE(testsupport::BytesEqual(before.bytes, after.bytes)) << profile;
    EXPECT_TRUE(CompileAlike(before, after)) << profile;
  }
  EXPECT_GT(changed, 0u);
}

}  // namespace
}  // namespace klsp
