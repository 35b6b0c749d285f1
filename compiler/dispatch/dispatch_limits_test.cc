// The keyword buffer: the first word of a line is looked at through its
// first 80 characters only.
#include <gtest/gtest.h>

#include <string>

#include "compile_fixture.h"
#include "hexdiff.h"

namespace {

using testing_kprofile::Compile;
using testing_kprofile::LineMessages;

TEST(DispatchLimits, KeywordIsReadThroughItsFirst80Characters) {
  const std::string w80(80, 'W');
  struct Case {
    std::string line;
    std::string messages;
  } cases[] = {
      {w80 + " = 1", "Unrecognised keyword " + w80 + "\n"},
      {w80 + "XYZ = 1", "Unrecognised keyword " + w80 + "\n"},
      // A known keyword beyond the 80th character is not seen.
      {"  " + w80 + "INSERT = ON", "Unrecognised keyword " + w80 + "\n"},
  };
  for (const Case& t : cases) {
    auto r = Compile(t.line + "\n");
    EXPECT_EQ(r.status, 0) << t.line;
    EXPECT_EQ(LineMessages(r.messages), t.messages) << t.line;
    EXPECT_TRUE(testsupport::BytesEqual(Compile("").output, r.output)) << t.line;
  }
}

}  // namespace
