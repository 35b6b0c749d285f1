/*
 * Checks tab expansion, uppercasing and comment removal. The last two change their argument in
 * place, so their tests work on writable copies, while expansion fills a separate buffer and
 * reports the length needed when the limit is too small.
 */
#include "kcommon.h"

#include <string>

#include <gtest/gtest.h>

#include "driver.h"

namespace {

struct ExpandCase {
  std::string source;
  size_t result;
  std::string expanded;  // when result is 0
};

// With the limit of 200, 192 characters and the margin of 8 just fit, and 193 need 201. The tab
// after 185 characters runs to 192, so four more and the margin make 204.
TEST(CommonExpandTabs, StopsEveryEightColumnsWithAMarginOfEight) {
  const ExpandCase cases[] = {
      {"abc\tx", 0, "abc     x"},
      {"12345678\tx", 0, "12345678        x"},
      {"\t", 0, "        "},
      {"a\t\tb", 0, "a               b"},
      {std::string(192, 'x'), 0, std::string(192, 'x')},
      {std::string(193, 'x'), 201, ""},
      // A tab in column 185 of a 190-character line: the room for the
      // expansion is checked with the margin at the tab.
      {std::string(185, 'x') + "\t" + std::string(4, 'y'), 204, ""},
      {std::string(180, 'x') + "\t" + "y", 0, std::string(180, 'x') + std::string(4, ' ') + "y"},
  };
  for (const ExpandCase& c : cases) {
    char out[256];
    size_t r = CommonExpandTabs(c.source.c_str(), out, 200);
    EXPECT_EQ(r, c.result) << c.source;
    if (c.result == 0) {
      EXPECT_EQ(std::string(out), c.expanded) << c.source;
    }
  }
}

TEST(UpperCase, OnlyAsciiLetters) {
  char text[] = "abz AZ 09_-{}\x82\xe9";
  UpperCase(text);
  EXPECT_STREQ(text, "ABZ AZ 09_-{}\x82\xe9");
}

// A space before the comment goes with it but a tab stays, and trailing spaces stay when there is
// no comment. An unclosed double quote protects nothing.
TEST(RemoveComment, DoubleQuotesProtectOnlyTheFirstPair) {
  const std::pair<std::string, std::string> cases[] = {
      {"KEY F1 = HELP /* help", "KEY F1 = HELP"},
      {"/* whole line", ""},
      {"A = \"x /* y\" z", "A = \"x /* y\" z"},
      {"A = \"x\" /* y \"z\"", "A = \"x\""},
      {"A = 'x /* y'", "A = 'x"},
      {"A = \"x /* no close", "A = \"x"},
      {"A = b   ", "A = b   "},
      {"A = b\t/*c", "A = b\t"},
      {"A = x/y/z", "A = x/y/z"},
      {"A = x/ /*y", "A = x/"},
      {"A = //*y", "A = /"},
      {"A = \"x\" y \"/* z\"", "A = \"x\" y \""},
      {"A = \"/*\"", "A = \"/*\""},
  };
  for (const auto& [in, out] : cases) {
    std::string line = in;
    RemoveComment(line.data());
    EXPECT_EQ(std::string(line.c_str()), out) << in;
  }
}

}  // namespace
