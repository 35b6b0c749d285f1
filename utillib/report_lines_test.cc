/*
 * Compares number grouping, line layout and build stamps with exact expected strings. The build's
 * own stamp varies, so it is matched by pattern, and compared exactly only when K_BUILD_EPOCH is
 * defined.
 */
#include "report_lines.h"

#include <cstdint>
#include <regex>
#include <string>

#include <gtest/gtest.h>

namespace {

// Covers lengths on both sides of a comma, both signs, and INT64_MIN, whose magnitude does not fit
// in int64_t.
TEST(GroupedNumber, Forms) {
  const struct {
    int64_t n;
    const char* text;
  } kCases[] = {
      {0, "0"},
      {-5, "-5"},
      {999, "999"},
      {1000, "1,000"},
      {1001, "1,001"},
      {-1500, "-1,500"},
      {100000, "100,000"},
      {1000000, "1,000,000"},
      {1234567, "1,234,567"},
      {-999999, "-999,999"},
      {INT32_MAX, "2,147,483,647"},
      {INT32_MIN, "-2,147,483,648"},
      {INT64_MIN, "-9,223,372,036,854,775,808"},
  };
  for (const auto& c : kCases) EXPECT_EQ(report::GroupedNumber(c.n), c.text) << c.n;
}

TEST(ReportLines, ValuesStartInColumn36AndLinesStopAt199) {
  using report::NumberLine;
  using report::TextLine;
  EXPECT_EQ(TextLine("  EXE name:", "K.EXE"), "  EXE name:                        K.EXE");
  EXPECT_EQ(NumberLine("  Maximum line length:", 1000), "  Maximum line length:             1,000");
  EXPECT_EQ(NumberLine("  Global work memory (unused):", 65536, -12),
            "  Global work memory (unused):     65,536 (-12)");
  // An empty value still leaves the full 35 columns, trailing blanks included.
  EXPECT_EQ(TextLine("  Find string:", ""), "  Find string:                     ");

  const std::string value(300, 'v');
  const std::string line = TextLine("  PATH:", value);
  // A wrong length ends the test here, before the long strings are compared.
  ASSERT_EQ(line.size(), 199u);
  // The label has 7 characters, so 27 blanks fill the field and one more separates; 199 - 35
  // leaves 164 of the 300 v's.
  EXPECT_EQ(line, "  PATH:" + std::string(34 - 7 + 1, ' ') + std::string(199 - 35, 'v'));
  // A label longer than its field is kept whole; the value follows a blank.
  EXPECT_EQ(TextLine(std::string(40, 'L'), "x"), std::string(40, 'L') + " x");
}

TEST(BuildStamp, FixedForm) {
  EXPECT_EQ(report::FormatBuildStamp(984315252), "Mar 11 2001, 12:54:12");
  // A one-digit day gets a second blank before it, keeping the stamp's width constant.
  EXPECT_EQ(report::FormatBuildStamp(1767600189), "Jan  5 2026, 08:03:09");

  const std::string stamp = report::BuildStamp();
  EXPECT_TRUE(std::regex_match(stamp, std::regex("[A-Z][a-z]{2} [ 123][0-9] [0-9]{4}, "
                                                 "[0-2][0-9]:[0-5][0-9]:[0-6][0-9]")))
      << stamp;
#ifdef K_BUILD_EPOCH
  // A reproducible build carries the time it was given.
  EXPECT_EQ(stamp, report::FormatBuildStamp(K_BUILD_EPOCH));
#endif
}

}  // namespace
