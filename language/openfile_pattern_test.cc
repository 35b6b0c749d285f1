/*
 * Runs a table of patterns through the cutter and compares the three texts and both flags of each.
 * The rows cover escapes in sequence, a blank text, backslashes that are plain text, and patterns
 * with no escape.
 */
#include "openfile_pattern.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CutOpenFilePattern, Cases) {
  struct Case {
    std::string pattern, lead, second, third;
    bool rescan, blankSecond;
  } const cases[] = {
      {"#INCLUDE <\\F>", "#INCLUDE <", ">", "", false, false},
      {"COPY \\F", "COPY ", "", "", false, false},
      {"A\\RB\\CC\\FD", "A", "D", "B", true, false},  // a later \F gives the second text again
      {"\\F   ", "", "   ", "", false, true},
      {"X\\Y\\F", "X\\Y", "", "", false, false},      // a backslash before another letter is text
      {"X\\\\F.", "X\\", ".", "", false, false},
      {"END\\", "END\\", "", "", false, false},
      {"NONE", "NONE", "", "", false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.pattern);
    // The cut writes into this copy and the texts of t point into it, so it has to outlive the
    // checks.
    std::string buffer = k.pattern;
    OpenFilePattern t = CutOpenFilePattern(buffer.data());
    EXPECT_EQ(std::string(t.lead), k.lead);
    EXPECT_EQ(std::string(t.second), k.second);
    EXPECT_EQ(std::string(t.third), k.third);
    EXPECT_EQ(t.rescan, k.rescan);
    EXPECT_EQ(t.blankSecond, k.blankSecond);
  }
}

}  // namespace
